#pragma once
// Briefs: what a style challenge asks for. A brief has a title, one line, a theme (the styles its
// judge looks for) and a dress code of up to three requirements a look must meet to enter: a piece of
// a category, a piece of a colour family, or a piece of a style. Plain data and rules: no scene, no
// store.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ItemStyles.h"
#include "model/Look.h"

namespace challenge {

struct Requirement {
    enum class Kind { Category, Family, Style };
    Kind kind = Kind::Category;
    int category = 0;           // Kind::Category: 1..20
    std::string_view name;      // Kind::Family: a colour family ("blues"); Kind::Style: a style ("boho")

    static constexpr Requirement ofCategory(int c) { return {Kind::Category, c, {}}; }
    static constexpr Requirement ofFamily(std::string_view f) { return {Kind::Family, 0, f}; }
    static constexpr Requirement ofStyle(std::string_view s) { return {Kind::Style, 0, s}; }
    bool operator==(const Requirement&) const = default;
};

inline constexpr int kMaxRequirements = 3;
inline constexpr int kDefaultSeconds = 300;

struct Brief {
    int id = 0;
    std::string_view title, text;
    catalogue::StyleSet theme = 0;   // the styles the theme judge looks for
    std::vector<Requirement> code;   // zero to three
    int seconds = kDefaultSeconds;
};

// Every brief, by id from 1.
const std::vector<Brief>& briefs();
// The brief with id `id`, or null.
const Brief* findBrief(int id);

// The colour family of item `item` of `category` coloured with `swatch` (0: its own colours), as the
// swatches name it ("blues"); empty for no item.
std::string_view familyOf(int category, int item, int swatch = 0);
// The colour family of the piece worn in `category` (empty when nothing is worn there).
std::string_view familyOf(const model::Look& look, int category);

// Whether the look meets one requirement.
bool meets(const model::Look& look, const Requirement& r);
// The requirements of the brief's code the look does not meet, in the code's order.
std::vector<Requirement> unmet(const model::Look& look, const Brief& brief);
// A requirement as the player reads it: "shoes", "something in blues", "a boho piece".
std::string describe(const Requirement& r);
// A piece of a category as a sentence names it: "dress", "shoes", "lipstick"; and with its article
// where it takes one: "a dress", "shoes".
std::string_view pieceName(int category);
std::string withArticle(int category);

// Whether item `item` of `category` may be worn (the closet's rule, or the whole catalogue's).
using MayWear = std::function<bool(int category, int item)>;
// The order a stylist tries pieces in: lower first.
using Rank = std::function<double(int category, int item)>;

// A look that meets the whole code of `brief`, built on `start` by putting on pieces `mayWear` allows,
// tried in `rank`'s order (empty: the catalogue's order); null when no such look exists. A piece of
// `start` comes off only where a requirement's piece takes its place.
std::optional<model::Look> meetCode(const Brief& brief, const model::Look& start, const MayWear& mayWear,
                                    const Rank& rank = {});

} // namespace challenge
