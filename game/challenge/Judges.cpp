/*
 * Turns a look into counts and the counts into stars with a reason. measure() walks the categories
 * once and gathers all the tallies; judge() then reads the ones its taste needs, and the Theme
 * taste alone goes back to the look and the brief for the dress code. In judge() the tests run
 * from the best result down, so each one relies on those above it having failed. overallStars()
 * works on the stars alone.
 */
#include "challenge/Judges.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace challenge {

namespace {

// Category 4 is the hairstyle (see the missing list in measure()), so hair colour never counts
// against Harmony.
bool isClothes(int c) { return catalogue::isOutfitCategory(c) && c != 4; }
bool isBoldExtra(int c) { return c == 8 || c == 9 || c == 13 || c == 15 || c == 18; }
bool isAccessory(int c) { return c == 5 || c == 7 || c == 8 || c == 9 || c == 17 || c == 18 || c == 19; }
bool isMakeup(int c) { return c >= 12 && c <= 16; }
bool goesWithAll(std::string_view family) { return family == "neutrals" || family == "metallics"; }

std::string firstStyleName(catalogue::StyleSet set) {
    for (int i = 0; i < catalogue::kStyleCount; ++i)
        if (set & catalogue::styleBit(i)) return catalogue::kStyleNames[i];
    return "style";
}

std::string count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

} // namespace

Measures measure(const model::Look& look, const Brief& brief, const std::vector<model::Look>& show, size_t self) {
    Measures m;
    std::vector<std::string_view> families;
    catalogue::StyleSet styles = 0;
    bool outfit = false, accessory = false, makeup = false;
    for (int c = 1; c <= catalogue::kCategories; ++c) {
        const int item = look.item(c);
        if (item == 0 || !catalogue::isItemCategory(c)) continue;
        ++m.pieces;
        const catalogue::StyleSet s = catalogue::stylesOf(c, item);
        styles |= s;
        // One style in common is enough, however many others the piece carries.
        if (s & brief.theme) ++m.onTheme;
        if (isClothes(c)) {
            ++m.clothes;
            const std::string_view f = familyOf(look, c);
            // A family is counted once and neutrals and metallics not at all: a red dress, red
            // shoes and a black bag of the neutrals make one family.
            if (!goesWithAll(f) && std::find(families.begin(), families.end(), f) == families.end()) families.push_back(f);
        }
        outfit |= catalogue::isExclusiveOutfit(c);
        accessory |= isAccessory(c);
        makeup |= isMakeup(c);
        if (isBoldExtra(c)) ++m.boldExtras;
        for (size_t o = 0; o < show.size(); ++o) {
            if (o == self || show[o].item(c) != item) continue;
            ++m.shared;
            if (!m.firstShared) m.firstShared = c;
            // The first match settles it: a piece worn by three rivals still adds one, so shared
            // can never exceed pieces, which the Fresh taste relies on.
            break;
        }
    }
    m.colourFamilies = int(families.size());
    for (int i = 0; i < catalogue::kStyleCount; ++i) m.styles += (styles & catalogue::styleBit(i)) ? 1 : 0;
    // The order matters, as judge() names only the first entry.
    if (!outfit) m.missing.push_back("an outfit");
    if (!look.item(6)) m.missing.push_back("shoes");
    if (!look.item(4)) m.missing.push_back("a hairstyle");
    if (!accessory) m.missing.push_back("an accessory");
    if (!makeup) m.missing.push_back("some make-up");
    return m;
}

Verdict judge(Taste taste, const Measures& m, const model::Look& look, const Brief& brief) {
    // Must come first: the Theme share below divides by pieces.
    if (m.pieces == 0) return {1, "Nothing on to judge"};
    switch (taste) {
    case Taste::Theme: {
        const auto missed = unmet(look, brief);
        const double share = double(m.onTheme) / m.pieces;
        // Both the count and the share must be reached. With 5 of 8 pieces on theme the share is
        // 0.625, short of 0.7, so it gets 4 stars; 3 of 7 is 0.43 and drops to 3.
        int stars = m.onTheme >= 5 && share >= 0.7 ? 5 : m.onTheme >= 3 && share >= 0.5 ? 4 : m.onTheme >= 2 ? 3 : m.onTheme == 1 ? 2 : 1;
        // A cap, not a fixed mark: a look worth 1 star keeps its 1.
        if (!missed.empty()) return {std::min(stars, 2), "Missed the dress code: " + describe(missed.front())};
        if (stars == 5) return {5, "Spot on for the theme"};
        if (stars == 4) return {4, "Fits the theme well"};
        if (stars == 3) return {3, "Only partly on theme"};
        return {stars, "Needs more " + firstStyleName(brief.theme)};
    }
    case Taste::Harmony:
        if (m.clothes == 0) return {1, "No clothes, no colours"};
        if (m.clothes == 1) return {3, "One piece, one colour"};
        switch (m.colourFamilies) {
        // No families means every garment is neutral or metallic, which counts as harmony.
        case 0:
        case 1: return {5, "The colours work together"};
        case 2: return {4, "Two colours, nicely paired"};
        case 3: return {3, "Three colours compete"};
        case 4: return {2, "A little busy in colour"};
        default: return {1, "Too many colours at once"};
        }
    case Taste::Complete:
        if (m.missing.empty()) return {5, "Head to toe, nothing missing"};
        // All five can be missing when only some other piece is worn; the floor turns that 0 into
        // 1.
        return {std::max(1, 5 - int(m.missing.size())), "Needs " + m.missing.front()};
    case Taste::Daring: {
        // Three bold extras with seven styles score 3 + 2 = 5, the top mark.
        const int score = m.boldExtras + (m.styles >= 7 ? 2 : m.styles >= 5 ? 1 : 0);
        if (score >= 5) return {5, "Daring: " + count(m.styles, "style", "styles") + " and bold extras"};
        // With fewer than five styles the score comes from the extras alone, so the reason must
        // not praise a mix.
        if (score >= 3) return {4, m.styles >= 5 ? "A brave mix of " + count(m.styles, "style", "styles") : "Bold extras pay off"};
        if (score == 2) return {3, "A bold touch or two"};
        if (score == 1) return {2, "Plays it safe"};
        return {1, "Nothing daring here"};
    }
    case Taste::Fresh:
        if (m.shared == 0) return {5, "Nobody else wore any of it"};
        if (m.shared == 1) return {4, "Another look wore the same " + std::string(pieceName(m.firstShared))};
        // Doubling avoids a rounded half: 3 of 6 shared passes, 3 of 5 does not.
        if (m.shared * 2 <= m.pieces) return {3, count(m.shared, "piece", "pieces") + " seen on other looks"};
        if (m.shared < m.pieces) return {2, "Most of it seen on other looks"};
        return {1, "Nothing new on the runway"};
    }
    return {1, ""};
}

double overallStars(const std::vector<int>& judgesStars, int unmetRequirements) {
    if (judgesStars.empty()) return 0;
    const double mean = std::accumulate(judgesStars.begin(), judgesStars.end(), 0.0) / double(judgesStars.size());
    // The floor comes after the deduction: a mean of 3.6 with one requirement unmet gives 2.6,
    // while 1.2 with two unmet gives 0.
    return std::round(std::max(0.0, mean - unmetRequirements) * 10) / 10;
}

} // namespace challenge
