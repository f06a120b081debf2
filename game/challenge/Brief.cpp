/*
 * Holds the fixed list of style briefs and decides whether a look meets a brief's dress code.
 * meets judges a single requirement, and unmet and the search both rest on it, so a new kind of
 * requirement has to be taught to meets and describe. meetCode gathers the pieces that may be
 * worn, orders them by rank and lets meetFrom try them depth-first, taking back a choice that
 * leads nowhere. The list and the colour table in familyOf are built on first use and stay
 * unchanged after that.
 */
#include "challenge/Brief.h"

#include <algorithm>
#include <array>
#include <utility>

#include "model/Palette.h"

namespace challenge {

using catalogue::StyleSet;
using namespace catalogue; // the style bits, for the table
using R = Requirement;

const std::vector<Brief>& briefs() {
    // Kept for the program's life, so pointers and views into it stay valid. Ids run 1 to 35 in
    // order. The optional last number is the seconds on the clock: only 7 (180) and 29 (240) set
    // it, the others get the default 300. A family name must match what palette::familyName
    // returns, or the brief could never be met; brief 32 has an empty code and admits every look.
    static const std::vector<Brief> all = {
        {1, "First Day at the Office", "Smart enough for the boardroom, easy enough for the coffee run.", Office | Formal,
         {R::ofStyle("office"), R::ofCategory(6)}},
        {2, "Beach Bonfire", "Sand between the toes and a glow after sunset.", Beach | Boho, {R::ofStyle("beach"), R::ofCategory(19)}},
        {3, "Gala Night", "The red carpet is out, and so are the gowns.", Formal | Party,
         {R::ofCategory(3), R::ofCategory(17), R::ofStyle("formal")}},
        {4, "Winter Market", "Hot cider, fairy lights and a cold wind.", Winter | Casual, {R::ofCategory(8), R::ofCategory(9)}},
        {5, "Garden Party", "Roses in bloom and tea on the lawn.", Romantic | Vintage, {R::ofStyle("romantic"), R::ofCategory(5)}},
        {6, "Rock Concert", "Front row, loud and proud.", Goth | Street, {R::ofStyle("goth")}},
        {7, "Morning Run", "Five kilometres before breakfast.", Sporty | Casual, {R::ofStyle("sporty"), R::ofCategory(6)}, 180},
        {8, "Festival Weekend", "Three days of music in a field.", Boho | Party, {R::ofStyle("boho"), R::ofCategory(18)}},
        {9, "Vintage Fair", "Old records, older dresses.", Vintage | Romantic, {R::ofStyle("vintage"), R::ofCategory(1)}},
        {10, "Birthday Bash", "Balloons, cake, and all eyes on you.", Party, {R::ofStyle("party"), R::ofCategory(15)}},
        {11, "Date Night", "Candlelight for two.", Romantic | Formal, {R::ofCategory(12), R::ofStyle("romantic")}},
        {12, "City Stroll", "Window shopping from one end of town to the other.", Street | Casual,
         {R::ofStyle("street"), R::ofCategory(5)}},
        {13, "Job Interview", "First impressions count.", Office | Formal, {R::ofStyle("office"), R::ofCategory(7)}},
        {14, "Ski Lodge", "Fresh snow outside, a fire inside.", Winter | Sporty, {R::ofStyle("winter"), R::ofCategory(8)}},
        {15, "Blue Monday", "Beat the week's blues by wearing them.", Casual | Office, {R::ofFamily("blues")}},
        {16, "Pretty in Pink", "Every shade from blush to fuchsia.", Romantic | Party, {R::ofFamily("pinks"), R::ofCategory(16)}},
        {17, "Gothic Ball", "Velvet, lace and a touch of midnight.", Goth | Formal, {R::ofCategory(3), R::ofStyle("goth")}},
        {18, "Picnic in the Park", "A basket, a blanket and sunshine.", Casual | Boho, {R::ofCategory(5), R::ofStyle("casual")}},
        {19, "Museum Opening", "Art on the walls and on the guests.", Vintage | Formal, {R::ofCategory(17), R::ofStyle("formal")}},
        {20, "Pool Party", "Cannonballs optional.", Beach | Party, {R::ofStyle("beach"), R::ofCategory(18)}},
        {21, "Rainy Day", "Puddles, a good book and a warm jacket.", Casual | Winter, {R::ofCategory(8)}},
        {22, "Prom Queen", "The last dance of the year.", Formal | Romantic | Party,
         {R::ofCategory(3), R::ofCategory(19), R::ofCategory(15)}},
        {23, "Street Style Shoot", "The photographers are waiting on the corner.", Street,
         {R::ofStyle("street"), R::ofCategory(6), R::ofCategory(18)}},
        {24, "Tea with Grandma", "Her best china and your best manners.", Vintage | Romantic,
         {R::ofStyle("vintage"), R::ofCategory(9)}},
        {25, "Autumn Walk", "Crunchy leaves and a low sun.", Boho | Casual, {R::ofCategory(9), R::ofStyle("boho")}},
        {26, "Golden Hour", "Shine like the last light of the day.", Party | Beach, {R::ofFamily("yellows"), R::ofCategory(17)}},
        {27, "Green Thumb", "A plant shop opens on the high street.", Boho | Casual, {R::ofFamily("greens")}},
        {28, "Wedding Guest", "Elegant, but never upstaging the bride.", Formal | Romantic,
         {R::ofCategory(4), R::ofCategory(19), R::ofStyle("formal")}},
        {29, "Karaoke Night", "One song, full volume.", Party | Street, {R::ofCategory(12), R::ofStyle("party")}, 240},
        {30, "Gym to Brunch", "Straight from the class to the cafe.", Sporty | Casual, {R::ofStyle("sporty")}},
        {31, "Purple Reign", "Royal shades from lilac to plum.", Party | Goth, {R::ofFamily("purples")}},
        {32, "Free Style", "No rules tonight: show us who you are.", Party | Street | Boho, {}},
        {33, "Red Alert", "One bold red piece at least.", Party | Vintage, {R::ofFamily("reds")}},
        {34, "Snow Day", "Build a snowman, then warm up inside.", Winter, {R::ofStyle("winter"), R::ofCategory(9)}},
        {35, "Board Meeting", "Numbers, charts and a power look.", Office,
         {R::ofStyle("office"), R::ofCategory(8), R::ofCategory(5)}},
    };
    return all;
}

const Brief* findBrief(int id) {
    const auto& all = briefs();
    const auto it = std::find_if(all.begin(), all.end(), [id](const Brief& b) { return b.id == id; });
    return it == all.end() ? nullptr : &*it;
}

std::string_view pieceName(int category) {
    static constexpr const char* names[catalogue::kCategories + 1] = {
        "",       "dress",     "top and skirt", "gown",      "hairstyle", "handbag", "shoes",  "belt",     "jacket",
        "scarf",  "background", "eye colour",   "lipstick",  "eye shadow", "lashes", "eye sparkle", "blush", "necklace",
        "glasses", "earrings",  "brows"};
    return category >= 0 && category <= catalogue::kCategories ? names[category] : "";
}

// Expects a category from 1 to 20. Without an article go 6, 11 to 16 and 18 to 20, so 6 gives
// "shoes" and 17 "a necklace". A plain "a" is enough because no name that takes an article begins
// with a vowel.
std::string withArticle(int category) {
    const std::string name(pieceName(category));
    // Pairs and make-up are counted without "a".
    const bool uncounted = category == 6 || (category >= 11 && category != 17);
    return uncounted ? name : "a " + name;
}

namespace {

// One shared style bit in any slot is enough. All categories are looked at here, eye colour and
// brows included, unlike in wearsFamily.
bool wearsStyle(const model::Look& look, StyleSet style) {
    for (int c = 1; c <= catalogue::kCategories; ++c)
        if (catalogue::stylesOf(c, look.item(c)) & style) return true;
    return false;
}

// Eye colour and brows are her own features, not something she wears.
bool isWornColour(int c) { return catalogue::isItemCategory(c) && c != 11 && c != 20; }

bool wearsFamily(const model::Look& look, std::string_view family) {
    for (int c = 1; c <= catalogue::kCategories; ++c)
        if (isWornColour(c) && look.item(c) != 0 && familyOf(look, c) == family) return true;
    return false;
}

// Whether item `item` of `category` alone meets the requirement.
bool pieceMeets(int category, int item, const Requirement& r) {
    model::Look one;
    one.wear(category, item);
    return meets(one, r);
}

// upTo is a count: meetFrom passes k + 1 to test requirements 0 to k, the one just dealt with
// among them.
bool meetsAll(const model::Look& look, const std::vector<Requirement>& code, size_t upTo) {
    for (size_t k = 0; k < upTo; ++k)
        if (!meets(look, code[k])) return false;
    return true;
}

// Requirements before k are met on entry. For brief 3 and an empty start, level 0 puts on a gown,
// level 1 a necklace, and level 2 adds nothing if one of them is formal already. When no formal
// piece fits, the nullopt sends level 1 on to its next necklace, and later level 0 to its next
// gown. There is one level per requirement, so a code of three can cost up to the cube of the
// number of pieces.
std::optional<model::Look> meetFrom(const std::vector<Requirement>& code, size_t k, const model::Look& look,
                                    const std::vector<std::pair<int, int>>& pieces) {
    if (k == code.size()) return look;
    if (meets(look, code[k])) return meetFrom(code, k + 1, look, pieces);
    for (const auto& [c, i] : pieces) {
        if (!pieceMeets(c, i, code[k])) continue;
        // A copy for each try: a failed branch leaves look as it was for the next piece.
        model::Look next = look;
        next.wear(c, i);
        // An exclusive outfit may have taken off what met an earlier requirement.
        if (!meetsAll(next, code, k + 1)) continue;
        if (auto done = meetFrom(code, k + 1, next, pieces)) return done;
    }
    return std::nullopt;
}

} // namespace

// Item 0 is an empty slot. category is read for Kind::Category only, name for the two others,
// there as a family name or as a style turned into bits.
bool meets(const model::Look& look, const Requirement& r) {
    switch (r.kind) {
    case Requirement::Kind::Category: return look.item(r.category) != 0;
    case Requirement::Kind::Family: return wearsFamily(look, r.name);
    case Requirement::Kind::Style: return wearsStyle(look, catalogue::styleNamed(r.name));
    }
    return false;
}

std::vector<Requirement> unmet(const model::Look& look, const Brief& brief) {
    std::vector<Requirement> out;
    for (const Requirement& r : brief.code)
        if (!meets(look, r)) out.push_back(r);
    return out;
}

std::string describe(const Requirement& r) {
    switch (r.kind) {
    case Requirement::Kind::Category: return withArticle(r.category);
    case Requirement::Kind::Family: return "something in " + std::string(r.name);
    case Requirement::Kind::Style: {
        const std::string name(r.name);
        // Gives "an office piece" but "a boho piece". Only lower-case vowels are looked for, as
        // the styles in the briefs are written in lower case.
        const bool vowel = !name.empty() && std::string_view("aeiou").find(name[0]) != std::string_view::npos;
        return (vowel ? "an " : "a ") + name + " piece";
    }
    }
    return {};
}

std::string_view familyOf(int category, int item, int swatch) {
    // This check has to stay ahead of the lookup below, where category and item are used as array
    // indexes.
    if (item <= 0 || item >= catalogue::kItemSlots || !catalogue::isItemCategory(category)) return "";
    // An item's own family is found by colour distance: worked out once, as the judges ask often.
    static const auto own = [] {
        std::array<std::array<palette::Family, catalogue::kItemSlots>, catalogue::kCategories + 1> t{};
        for (int c = 1; c <= catalogue::kCategories; ++c)
            for (int i = 1; i < catalogue::kItemSlots; ++i) t[size_t(c)][size_t(i)] = palette::wornFamily(c, i, 0);
        return t;
    }();
    const palette::Family f = swatch > 0 ? palette::wornFamily(category, item, swatch) : own[size_t(category)][size_t(item)];
    // A piece with no nameable family gives an empty string and so meets none of the briefs'
    // colour requirements.
    return f == palette::Family::Own ? "" : palette::familyName(f);
}

std::string_view familyOf(const model::Look& look, int category) {
    return familyOf(category, look.item(category), look.colour(category));
}

// mayWear must hold a function, since it is called for every candidate; rank may be empty. An
// empty code returns start untouched without asking either.
std::optional<model::Look> meetCode(const Brief& brief, const model::Look& start, const MayWear& mayWear, const Rank& rank) {
    if (brief.code.empty()) return start;
    std::vector<std::pair<double, std::pair<int, int>>> ranked;
    for (int c = 1; c <= catalogue::kCategories; ++c)
        for (int i = 1; i <= (catalogue::isItemCategory(c) ? catalogue::kItemCount[c] : 0); ++i)
            if (mayWear(c, i)) ranked.push_back({rank ? rank(c, i) : 0.0, {c, i}});
    // rank is asked once per piece, before the sort, and must not return NaN, which would break
    // the ordering. The sort is stable, so ties stay in category and item order: ranks 2 for (1,
    // 1), 0 for (1, 2) and 0 for (2, 1) give (1, 2), (2, 1), (1, 1).
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<int, int>> pieces;
    pieces.reserve(ranked.size());
    for (const auto& r : ranked) pieces.push_back(r.second);
    return meetFrom(brief.code, 0, start, pieces);
}

} // namespace challenge
