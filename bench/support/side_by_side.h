#pragma once
// Two loops measured side by side, in alternating blocks inside one benchmark.
//
// This machine's load comes and goes within seconds (builds on the other cores, a busy neighbour on a
// shared core slows dense code more than a bare loop), so two benchmarks run one after the other can each
// meet a different machine: the same binary measured 2.3 and 3.7 times its bare loop in two runs. Blocks
// of a few milliseconds, alternating, meet the same machine. Both sides are timed alike (the same clock,
// the same block length, each going first in every other pair); the figure is the median over the pairs
// of the first side's time per frame against the second's, and the benchmark's own time is the first
// side's per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace sidebyside {

constexpr int kBlockFrames = 50;

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Counters: times_bare (the ratio), engine_us and bare_us (the medians per frame).
template <class Engine, class Bare>
void measure(benchmark::State& state, Engine&& engine, Bare&& bare) {
    using Clock = std::chrono::steady_clock;
    auto block = [](auto& frame) {
        const auto start = Clock::now();
        for (int i = 0; i < kBlockFrames; ++i) frame();
        return std::chrono::duration<double>(Clock::now() - start).count() / kBlockFrames;
    };
    std::vector<double> engineTimes, bareTimes, ratios;
    bool engineFirst = true;
    for (auto _ : state) {
        double e, b;
        if (engineFirst) {
            e = block(engine);
            b = block(bare);
        } else {
            b = block(bare);
            e = block(engine);
        }
        engineFirst = !engineFirst;
        state.SetIterationTime(e);
        engineTimes.push_back(e);
        bareTimes.push_back(b);
        ratios.push_back(e / b);
    }
    state.counters["times_bare"] = median(ratios);
    state.counters["engine_us"] = median(engineTimes) * 1e6;
    state.counters["bare_us"] = median(bareTimes) * 1e6;
    char label[96];
    std::snprintf(label, sizeof label, "side by side: %.1f us against %.1f us per frame, medians of %zu blocks",
                  median(engineTimes) * 1e6, median(bareTimes) * 1e6, ratios.size());
    state.SetLabel(label);
}

} // namespace sidebyside
