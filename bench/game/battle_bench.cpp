// A whole battle headless: the level screen's battle button to the score board, about 150 s of
// simulated time with the player waiting for the opponent. Target: 100 ms or less of real time.
#include <benchmark/benchmark.h>

#include "support/battle_flow.h"

namespace {

void WholeBattle(benchmark::State& state) {
    uint64_t seed = 1;
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<GameHarness>(battleflow::fromLevelScreen(seed++));
        h->launch();
        const double start = h->time();
        state.ResumeTiming();
        const std::string failed = battleflow::playBattle(*h, true);
        h->wait(30);  // the board stays up a while before the player leaves
        state.PauseTiming();
        if (!failed.empty()) state.SkipWithError(failed.c_str());
        simulated = h->time() - start;
        h.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = simulated;
}
BENCHMARK(WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
