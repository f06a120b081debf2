#include "challenge/Stylist.h"

#include <algorithm>
#include <vector>

namespace challenge {

uint64_t Dice::next() {
    // splitmix64: small, fast and the same everywhere.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Dice::unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

namespace {

bool goesWithAll(std::string_view family) { return family == "neutrals" || family == "metallics"; }

// The colourful families the clothes of `look` mix, with `extra` put on in `category`.
int familiesWith(const model::Look& look, int category, int item) {
    model::Look next = look;
    next.wear(category, item);
    std::vector<std::string_view> seen;
    for (int c = 1; c <= catalogue::kOutfits; ++c) {
        if (c == 4 || !next.item(c)) continue;
        const std::string_view f = familyOf(next, c);
        if (!goesWithAll(f) && std::find(seen.begin(), seen.end(), f) == seen.end()) seen.push_back(f);
    }
    return int(seen.size());
}

// The categories a stylist fills after the outfit, with how much a skilled one wants each (0..1).
struct Want {
    int category;
    double want;
};
constexpr Want kWants[] = {{6, 1.0},  {4, 1.0},  {12, 0.9}, {5, 0.8},  {19, 0.7}, {14, 0.7}, {17, 0.7},
                           {16, 0.6}, {13, 0.6}, {7, 0.5},  {8, 0.5},  {9, 0.4},  {20, 0.5}, {11, 0.5},
                           {15, 0.4}, {18, 0.4}};

} // namespace

model::Look dressFor(const Brief& brief, const Stylist& stylist, const MayWear& mayWear, Dice& dice) {
    const double skill = std::clamp(stylist.skill, 0.0, 1.0);
    // Each piece gets a taste value once, so the stylist's choices agree with each other.
    std::vector<double> taste(size_t((catalogue::kCategories + 1) * catalogue::kItemSlots), 0.0);
    auto at = [](int c, int i) { return size_t(c * catalogue::kItemSlots + i); };
    for (int c = 1; c <= catalogue::kCategories; ++c)
        for (int i = 1; i <= (catalogue::isItemCategory(c) ? catalogue::kItemCount[c] : 0); ++i) {
            const catalogue::StyleSet s = catalogue::stylesOf(c, i);
            taste[at(c, i)] = skill * 2.0 * ((s & brief.theme) ? 1 : 0) + 0.6 * ((s & stylist.favourite) ? 1 : 0) +
                              (1.0 - skill) * 3.0 * dice.unit();
        }
    // The best piece of a category she may wear; a skilled stylist passes over a third colour family.
    auto best = [&](const model::Look& look, int c) {
        int pick = 0;
        double top = -1;
        const bool minds = dice.unit() < skill;
        for (int i = 1; i <= catalogue::kItemCount[c]; ++i) {
            if (!mayWear(c, i)) continue;
            double v = taste[at(c, i)];
            if (minds && catalogue::isOutfitCategory(c) && familiesWith(look, c, i) > 2) v -= 2;
            if (v > top) top = v, pick = i;
        }
        return pick;
    };

    model::Look look;
    int outfit = 1;
    double outfitTop = -1;
    for (int c = 1; c <= 3; ++c)
        for (int i = 1; i <= catalogue::kItemCount[c]; ++i)
            if (mayWear(c, i) && taste[at(c, i)] > outfitTop) outfitTop = taste[at(c, i)], outfit = c;
    look.wear(outfit, best(look, outfit));
    for (const Want& w : kWants)
        if (dice.unit() < 0.25 + 0.75 * skill * w.want) look.wear(w.category, best(look, w.category));
    // The dress code last, trying her favourite pieces first; an unskilled stylist may forget it.
    if (dice.unit() < 0.3 + 0.7 * skill) {
        const auto dressed = meetCode(brief, look, mayWear, [&](int c, int i) { return -taste[at(c, i)]; });
        if (dressed) look = *dressed;
    }
    return look;
}

} // namespace challenge
