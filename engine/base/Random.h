#pragma once
// One shared, seedable random engine for the whole program, so that a seed replays a game exactly.
#include <cstdint>

namespace stage {

void seedRandom(uint64_t seed);
// Uniform integer in [lo, hi], both ends included (lo > hi is swapped).
int randomInt(int lo, int hi);
// Uniform float in [0, 1).
float random01();
// Uniform float in [-1, 1).
float randomMinus1To1();
// Raw 64-bit draw (for code that needs its own distribution).
uint64_t randomBits();

} // namespace stage
