#pragma once
// The five judges of a show, each with one taste, each giving a look 1 to 5 stars and one short
// reason that is true of that look. A judge reads only the look, the brief and the other looks of the
// show, so the same show is always judged the same.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "challenge/Brief.h"
#include "model/Look.h"

namespace challenge {

enum class Taste {
    Theme,     // how many pieces carry the brief's styles; names a missed dress code
    Harmony,   // how few colour families the clothes mix
    Complete,  // an outfit, shoes, hair, an accessory and make-up
    Daring,    // bold extras and a mix of styles
    Fresh,     // pieces no other look of the show wears
};

struct Judge {
    std::string_view name;
    Taste taste;
};
inline constexpr std::array<Judge, 5> kJudges = {{
    {"Mara", Taste::Theme},
    {"Lio", Taste::Harmony},
    {"Pia", Taste::Complete},
    {"Dax", Taste::Daring},
    {"Noor", Taste::Fresh},
}};

struct Verdict {
    int stars = 1;  // 1..5
    std::string reason;
};

// What the judges measure, kept apart so that a reason can be checked against its look.
struct Measures {
    int pieces = 0;          // pieces worn (every item category but the background)
    int onTheme = 0;         // of them, carrying one of the brief's styles
    int colourFamilies = 0;  // colourful families among the clothes (neutrals and metallics go with all)
    int clothes = 0;         // clothes worn (outfits, bag, shoes, belt, jacket, scarf)
    std::vector<std::string> missing;  // what a complete look still needs, most needed first
    int boldExtras = 0;      // jacket, scarf, eye shadow, eye sparkle, glasses
    int styles = 0;          // distinct styles across the pieces
    int shared = 0;          // pieces another look of the show also wears
    int firstShared = 0;     // the category of the first of them (0: none)
};

// `show` holds every look of the show; `self` is the judged one's index in it.
Measures measure(const model::Look& look, const Brief& brief, const std::vector<model::Look>& show, size_t self);
Verdict judge(Taste taste, const Measures& m, const model::Look& look, const Brief& brief);

// A look's stars from its judges' stars: their mean less one star for each unmet requirement, never
// below 0, to one decimal.
double overallStars(const std::vector<int>& judgesStars, int unmetRequirements);

} // namespace challenge
