/*
 * Applies the dressing rules to a look and keeps its history as whole looks. Each edit checks its
 * input, alters a copy and hands that to change(), which records the old look; a refused edit
 * leaves the look and both histories untouched. undo() and redo() pass looks between the two lists
 * through step(). Closet answers what may be worn.
 */
#include "atelier/Restyle.h"

#include "model/Palette.h"
#include "stage.h"

namespace atelier {

using catalogue::isItemCategory;
using catalogue::kCategories;
using catalogue::kItemCount;

namespace {
// Enough steps back for any sitting; the oldest go first.
constexpr size_t kMaxUndo = 200;
} // namespace

// The category is tested first because it indexes kItemCount. Item 0, nothing, is owned in any
// item category, so taking a piece off is not refused.
bool Closet::owns(int c, int item) const {
    if (!isItemCategory(c) || item < 0 || item > kItemCount[c]) return false;
    return item == 0 || wardrobe_.owns(c, item);
}

// With five items of which 2 and 4 are owned, the result is 2, 4, 1, 3, 5. A category without
// items gives an empty list.
std::vector<int> Closet::items(int c) const {
    std::vector<int> owned, locked;
    if (!isItemCategory(c)) return owned;
    for (int l = 1; l <= kItemCount[c]; ++l) (owns(c, l) ? owned : locked).push_back(l);
    owned.insert(owned.end(), locked.begin(), locked.end());
    return owned;
}

std::string pieceName(int c, int item) {
    const char* kind = catalogue::isOutfitCategory(c) ? catalogue::kOutfitKinds[c]
                       : catalogue::isMakeupCategory(c) ? catalogue::kMakeupKinds[c - catalogue::kBackgroundCategory]
                                                        : "";
    return stage::format("item %d of category %d (%s)", item, c, kind);
}

bool Restyle::wear(int c, int item, const Closet& closet, std::string* why) {
    if (!isItemCategory(c)) {
        *why = c == catalogue::kBackgroundCategory
                   ? "category 10 is the background, which the atelier keeps as it is"
                   : stage::format("there is no category %d: pieces are in categories 1 to 9 and 11 to 20", c);
        return false;
    }
    if (item < 0 || item > kItemCount[c]) {
        *why = stage::format("category %d has items 1 to %d (0 takes the piece off)", c, kItemCount[c]);
        return false;
    }
    if (!closet.owns(c, item)) {
        *why = pieceName(c, item) + " is not in the closet: unlock it in the dressing room";
        return false;
    }
    model::Look next = look_;
    next.wear(c, item);
    change(next);
    return true;
}

bool Restyle::colour(int c, int swatch, std::string* why) {
    if (!palette::isSwatch(swatch)) {
        *why = stage::format("there is no swatch %d: swatches are 0 to %d", swatch, palette::kSwatchCount - 1);
        return false;
    }
    if (!isItemCategory(c) || look_.item(c) == 0) {
        *why = isItemCategory(c) ? stage::format("nothing is worn in category %d to colour", c)
                                 : stage::format("there is no category %d: pieces are in categories 1 to 9 and 11 to 20", c);
        return false;
    }
    model::Look next = look_;
    next.setColour(c, swatch);
    change(next);
    return true;
}

bool Restyle::cycleColour(int c, std::string* why) {
    // The remainder brings the last swatch back to 0; colour() does the refusing when nothing is
    // worn.
    return colour(c, (look_.colour(c) + 1) % palette::kSwatchCount, why);
}

bool Restyle::skin(int tone, std::string* why) {
    if (!palette::isSkinTone(tone)) {
        *why = stage::format("there is no skin tone %d: tones are 0 to %d", tone, palette::kSkinToneCount - 1);
        return false;
    }
    model::Look next = look_;
    next.setSkin(tone);
    change(next);
    return true;
}

void Restyle::takeAllOff() {
    model::Look next = look_;
    for (int c = 1; c <= kCategories; ++c) next.wear(c, 0);
    change(next);
}

void Restyle::randomise(const Closet& closet) {
    auto pick = [&](int c) {
        std::vector<int> owned;
        for (int l : closet.items(c))
            if (closet.owns(c, l)) owned.push_back(l);
        // An empty list must not reach draw(), whose range would be 0 to -1; 0 leaves the category
        // bare.
        return owned.empty() ? 0 : owned[size_t(draw(0, int(owned.size()) - 1))];
    };
    model::Look next = look_;
    for (int c = 1; c <= kCategories; ++c) next.wear(c, 0);
    const int outfit = draw(1, 3);
    next.wear(outfit, pick(outfit));
    next.wear(4, pick(4));
    for (int c = 5; c <= kCategories; ++c)
        if (isItemCategory(c) && draw(1, 2) == 1) next.wear(c, pick(c));
    // Colours are drawn after all the dressing, so they go to the pieces still on at the end.
    for (int c = 1; c <= kCategories; ++c)
        if (next.item(c) != 0) next.setColour(c, draw(1, 2) == 1 ? 0 : draw(1, palette::kSwatchCount - 1));
    change(next);
}

// An equal look adds no step and keeps the redo list. A real change clears redo, and the 201st
// undo entry pushes out the oldest.
void Restyle::change(const model::Look& next) {
    if (next == look_) return;
    undo_.push_back(look_);
    if (undo_.size() > kMaxUndo) undo_.erase(undo_.begin());
    redo_.clear();
    look_ = next;
}

// Going back from B to A puts B on the redo side. One look moves across per step, so both lists
// together stay within kMaxUndo.
bool Restyle::step(std::vector<model::Look>& from, std::vector<model::Look>& to) {
    if (from.empty()) return false;
    to.push_back(look_);
    look_ = from.back();
    from.pop_back();
    return true;
}

} // namespace atelier
