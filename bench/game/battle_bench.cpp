// A whole battle headless: the level screen's battle button to the score board, about 150 s of
// simulated time with the player waiting for the opponent. Reported as real time and as simulated seconds
// per second of the process's CPU time (what the engine and the game cost to play, whatever the load).
#include <benchmark/benchmark.h>

#include <ctime>

#include "support/battle_flow.h"

namespace {

void WholeBattle(benchmark::State& state) {
    uint64_t seed = 1;
    double simulated = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<GameHarness>(battleflow::fromLevelScreen(seed++));
        h->launch();
        const double start = h->time();
        state.ResumeTiming();
        const std::clock_t c0 = std::clock();
        const std::string failed = battleflow::playBattle(*h, true);
        h->wait(30);  // the board stays up a while before the player leaves
        cpu += double(std::clock() - c0) / CLOCKS_PER_SEC;
        state.PauseTiming();
        if (!failed.empty()) state.SkipWithError(failed.c_str());
        simulated += h->time() - start;
        h.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = simulated / double(state.iterations());
    state.counters["simulated_per_cpu_s"] = cpu > 0 ? simulated / cpu : 0;
}
BENCHMARK(WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
