#pragma once
// A show: the player's look and four rivals' looks walk, five judges give each one stars and a
// reason, the looks are placed, and the player's place may win a ribbon. The rivals are dressed from
// the show's seed, so the same seed and the same look give the same show.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "challenge/Brief.h"
#include "challenge/Judges.h"
#include "challenge/Ribbon.h"
#include "model/Look.h"

namespace challenge {


struct ShowLook {
    std::string who;    // "player" or a rival's name
    model::Look look;
    double stars = 0;   // the judges' mean less the dress code's cost
    int place = 0;      // 1..5
    int unmet = 0;      // requirements of the dress code not met
};

struct JudgeCard {
    std::string_view name;
    Taste taste;
    std::vector<int> stars;            // one per look, in walking order
    std::vector<std::string> reasons;  // one per look
};

struct Show {
    int brief = 0;
    std::vector<ShowLook> looks;   // in walking order; the player walks last
    std::vector<JudgeCard> judges;
    Ribbon ribbon = Ribbon::None;  // the player's

    const ShowLook& player() const { return looks.back(); }
};

inline constexpr std::string_view kPlayer = "player";

// Dresses the rivals with `seed`, then judges and places every look.
Show stageShow(const Brief& brief, const model::Look& player, uint64_t seed);
// Judges and places looks already dressed (`who` and `look` of each set, the player last).
void judgeShow(const Brief& brief, Show& show);

} // namespace challenge
