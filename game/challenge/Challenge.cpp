/*
 * Lets a challenge end once: the clock running out in tick() and an accepted submit() both go
 * through end(), and the show kept there stops any second staging.
 */
#include "challenge/Challenge.h"

#include <algorithm>

#include "challenge/Stylist.h"

namespace challenge {

double Challenge::secondsLeft() const { return std::max(0.0, double(brief_->seconds) - elapsed_); }

const Show* Challenge::tick(double seconds, const model::Look& look) {
    if (show_) return nullptr;
    elapsed_ += std::max(0.0, seconds);
    if (elapsed_ < brief_->seconds) return nullptr;
    // A long step can overshoot the limit, so elapsed() is pinned to it before the show is staged.
    elapsed_ = brief_->seconds;
    return &end(look);
}

Challenge::Submitted Challenge::submit(const model::Look& look) {
    if (show_) return {&*show_, {}};
    auto missing = unmet(look, *brief_);
    if (!missing.empty()) return {nullptr, std::move(missing)};
    return {&end(look), {}};
}

const Show& Challenge::end(const model::Look& look) {
    show_ = stageShow(*brief_, look, seed_);
    return *show_;
}

uint64_t showSeed(int brief, int64_t nowMillis) {
    // One millisecond moves the mix by 1000003, so small brief numbers never land on a
    // neighbouring moment's value.
    Dice mix(uint64_t(nowMillis) * 1000003u + uint64_t(brief));
    return mix.next();
}

std::string refusalText(const std::vector<Requirement>& missing) {
    std::string out = "The dress code still asks for ";
    for (size_t k = 0; k < missing.size(); ++k) {
        if (k > 0) out += k + 1 == missing.size() ? " and " : ", ";
        out += describe(missing[k]);
    }
    return out;
}

} // namespace challenge
