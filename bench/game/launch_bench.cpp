// The launch sequence from a fresh process state to the first scene shown: on a first launch (empty
// store, the 600 dress-up keys written) and on a later one; beside them the cost of one fsync on the same
// disk, which is what every flushed write pays at least once. Targets: first launch 50 ms or less, later
// launch 10 ms or less.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "automation/Harness.h"
#include "platform/Settings.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
using testsupport::TempDir;

// Timed from the store's opening to the first scene shown; closing the game is not part of it.
void launchOnce(benchmark::State& state, const fs::path& dir) {
    HarnessOptions o;
    o.dataDir = dir.string();
    auto h = std::make_unique<GameHarness>(o);
    h->launch();
    benchmark::DoNotOptimize(h->scene());
    state.PauseTiming();
    h.reset();
    state.ResumeTiming();
}
} // namespace

static void BM_FirstLaunch(benchmark::State& state) {
    TempDir temp("lookbook-bench-first");
    fs::path base = temp.path();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::path dir = base / std::to_string(n++);
        fs::create_directories(dir);
        state.ResumeTiming();
        launchOnce(state, dir);
    }
}
BENCHMARK(BM_FirstLaunch)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LaterLaunch(benchmark::State& state) {
    TempDir temp("lookbook-bench-later");
    fs::path dir = temp.path();
    {
        HarnessOptions o;
        o.dataDir = dir.string();
        GameHarness(o).launch();
    }
    for (auto _ : state)
        launchOnce(state, dir);
}
BENCHMARK(BM_LaterLaunch)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_OneFsync(benchmark::State& state) {
    TempDir temp("lookbook-bench-fsync");
    fs::path dir = temp.path();
    int fd = ::open((dir / "probe").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    char block[4096] = {};
    for (auto _ : state) {
        if (::pwrite(fd, block, sizeof block, 0) < 0) state.SkipWithError("write failed");
        ::fsync(fd);
    }
    ::close(fd);
}
BENCHMARK(BM_OneFsync)->Unit(benchmark::kMillisecond)->UseRealTime();
