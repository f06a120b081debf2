/*
 * Range-checks a saved look and converts it to and from the model's look, carrying items, colours,
 * skin and background only.
 */
#include "looks/Look.h"

#include <ctime>

#include "model/ItemCatalogue.h"
#include "model/Palette.h"

namespace looks {

// isShowable walks the catalogue's item counts up to kCategories, so the two must agree.
static_assert(kCategories == catalogue::kCategories);

std::string lookDate(int64_t savedMs) {
    std::time_t t = std::time_t(savedMs / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

bool isShowable(const Look& look) {
    for (int c = 1; c <= kCategories; ++c) {
        const int l = look.items[c];
        if (l < 0 || l > catalogue::kItemCount[c]) return false;  // category 10 holds no item: 0 only
        if (!palette::isSwatch(look.colours[c])) return false;
    }
    if (!palette::isSkinTone(look.skin)) return false;
    // Categories 1 to 3 exclude one another: items 5, 0, 2 there count two, and the look is
    // refused.
    int exclusive = 0;
    for (int c = 1; c <= 3; ++c) exclusive += look.items[c] != 0;
    return exclusive <= 1 && look.background >= 1 && look.background <= catalogue::kBackgrounds &&
           (!look.score || (*look.score >= 0 && *look.score <= 10)) &&
           (!look.stars || (*look.stars >= 0 && *look.stars <= 5)) && (!look.brief || *look.brief >= 0);
}

model::Look wornLook(const Look& look) {
    model::Look worn = model::Look::fromItems(look.items.data(), look.background);
    // A category that is empty after fromItems gets no colour, whatever swatch was saved for it.
    for (int c = 1; c <= kCategories; ++c)
        if (worn.item(c) != 0) worn.setColour(c, look.colours[c]);
    worn.setSkin(look.skin);
    return worn;
}

// The id, mode, score and show results already in `look` stay as they were.
void setWorn(Look& look, const model::Look& worn) {
    worn.toItems(look.items.data());
    worn.toColours(look.colours.data());
    look.skin = worn.skin();
    look.background = worn.background();
}

} // namespace looks
