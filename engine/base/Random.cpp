// xoshiro256** seeded through splitmix64: small, fast, and the same sequence on every platform, which a
// standard-library distribution does not promise.
#include "Random.h"

#include <random>

namespace stage {
namespace {

struct Engine {
    uint64_t s[4];
    Engine() {
        std::random_device rd;
        seed((uint64_t(rd()) << 32) ^ rd());
    }
    static uint64_t splitmix(uint64_t& x) {
        uint64_t z = (x += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    void seed(uint64_t v) {
        for (auto& w : s) w = splitmix(v);
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next() {
        const uint64_t result = rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Engine& engine() {
    static Engine e;
    return e;
}

} // namespace

void seedRandom(uint64_t seed) { engine().seed(seed); }

uint64_t randomBits() { return engine().next(); }

int randomInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const uint64_t range = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
    // Rejecting the short top slice keeps every value equally likely.
    const uint64_t threshold = (0 - range) % range;
    uint64_t x;
    do x = engine().next();
    while (x < threshold);
    return int(int64_t(lo) + int64_t(x % range));
}

float random01() { return float(engine().next() >> 40) * (1.0f / 16777216.0f); }

float randomMinus1To1() { return random01() * 2.0f - 1.0f; }

} // namespace stage
