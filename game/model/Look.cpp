/*
 * Holds a look as two parallel arrays, items and swatches, indexed by category. Items enter
 * through wear(), which empties the rival outfit slots. That is why exclusiveOutfit() can stop at
 * the first filled slot of 1 to 3.
 */
#include "model/Look.h"

#include "model/Palette.h"

namespace model {

using catalogue::isExclusiveOutfit;

Look Look::fromItems(const int* items, int background) {
    Look look;
    for (int c = 1; c <= catalogue::kCategories; ++c) look.wear(c, items[c]);
    look.background_ = background;
    return look;
}

void Look::wear(int category, int item) {
    if (!inRange(category)) return;
    // Item 0 must skip the clearing: fromItems() passes empty slots too, so with items 5, 0, 0 in
    // categories 1 to 3 the zeros would otherwise strip outfit 1 again.
    if (isExclusiveOutfit(category) && item != 0)
        for (int d = 1; d <= 3; ++d)
            if (d != category) items_[d] = 0, colours_[d] = 0;
    items_[category] = item;
    if (item == 0) colours_[category] = 0;
}

void Look::setColour(int category, int swatch) {
    if (inRange(category) && palette::isSwatch(swatch)) colours_[category] = swatch;
}

void Look::setSkin(int tone) {
    if (palette::isSkinTone(tone)) skin_ = tone;
}

int Look::exclusiveOutfit() const {
    for (int d = 1; d <= 3; ++d)
        if (items_[d] != 0) return d;
    return 0;
}

int Look::shownExclusiveOutfit() const {
    const int worn = exclusiveOutfit();
    return worn ? worn : 1;
}

bool Look::showsOverlay(int category) const {
    // The category test comes first because it keeps the index inside the array.
    return isExclusiveOutfit(category) && items_[category] != 0 && catalogue::outfitHasOverlay(category, items_[category]);
}

void Look::toItems(int* items) const {
    for (int c = 1; c <= catalogue::kCategories; ++c) items[c] = items_[c];
}

void Look::toColours(int* colours) const {
    for (int c = 1; c <= catalogue::kCategories; ++c) colours[c] = colours_[c];
}

} // namespace model
