#pragma once
// The simulated stylist who dresses a look for a brief: the rivals of a show are dressed by her, each
// with a skill and a favourite style. A skilled stylist keeps to the theme, fills the look from head to
// toe, keeps to two colour families and meets the dress code; an unskilled one picks more by chance.
#include <cstdint>
#include <string_view>

#include "challenge/Brief.h"
#include "model/Look.h"

namespace challenge {

// A small seeded generator of the challenge's own, so that a show depends only on its seed.
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double unit();  // [0, 1)

private:
    uint64_t state_;
};

struct Stylist {
    double skill = 1;                    // 0..1
    catalogue::StyleSet favourite = 0;   // a style she reaches for whatever the brief
};

// A look for `brief` from the pieces `mayWear` allows.
model::Look dressFor(const Brief& brief, const Stylist& stylist, const MayWear& mayWear, Dice& dice);

struct Rival {
    std::string_view name;
    Stylist stylist;
};
inline constexpr Rival kRivals[4] = {
    {"Ivy", {0.8, catalogue::Formal}},
    {"Suki", {0.65, catalogue::Street}},
    {"Rosa", {0.5, catalogue::Boho}},
    {"Jade", {0.35, catalogue::Party}},
};

} // namespace challenge
