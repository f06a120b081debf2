#pragma once
// A challenge under way: a brief, its clock and, once it ends, its show. Submitting before the time is
// up is refused while the look misses a requirement of the dress code; when the clock runs out the
// look goes as it is, and each requirement it misses costs a star. Time comes in through tick(), so
// the clock is the scene's: it stops with the game.
#include <cstdint>
#include <optional>
#include <vector>

#include "challenge/Brief.h"
#include "challenge/Show.h"
#include "model/Look.h"

namespace challenge {

class Challenge {
public:
    Challenge(const Brief& brief, uint64_t seed) : brief_(&brief), seed_(seed) {}

    const Brief& brief() const { return *brief_; }
    double elapsed() const { return elapsed_; }
    // Seconds left on the clock, 0 once it has run out.
    double secondsLeft() const;
    bool ended() const { return show_.has_value(); }
    const std::optional<Show>& show() const { return show_; }

    // Moves the clock on by `seconds`; when it runs out the look goes on the runway as it is, and the
    // show is returned (once).
    const Show* tick(double seconds, const model::Look& look);

    struct Submitted {
        const Show* show = nullptr;       // the show, when the look went
        std::vector<Requirement> missing;  // otherwise what the dress code still asks for
    };
    // Ends the challenge now when the look meets the dress code; refused (nothing changes) otherwise.
    // After the end it returns the show already run.
    Submitted submit(const model::Look& look);

private:
    const Show& end(const model::Look& look);

    const Brief* brief_;
    uint64_t seed_;
    double elapsed_ = 0;
    std::optional<Show> show_;
};

// The seed of a show's rivals: from the brief and the wall clock at its start, so that a replay (the same
// clock, the same moves) has the same show and the game's own random draws are left alone.
uint64_t showSeed(int brief, int64_t nowMillis);

// The words of a refusal: "The dress code still asks for shoes and a boho piece".
std::string refusalText(const std::vector<Requirement>& missing);

} // namespace challenge
