// The pack must be made in 60 s or less on two cores and take 80 MB or less on disk; the counters
// report the seconds and megabytes of a whole run. The single-item benchmarks show where the time goes.

#include "Generator.h"
#include "Pack.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace contentgen;

namespace {

// Times the content generator at two scales: whole packs written to a temporary folder, and single
// pictures or sounds made in memory. The whole-pack benchmarks share one routine and differ only
// in thread count; the single-item ones look their item up by name before the timed loop, so only
// the making is measured. Counters hold the last iteration's result.
void wholePack(benchmark::State& state, int threads) {
    const testsupport::TempDir temp("lookbook-pack-bench");
    const fs::path out = fs::path(temp.path()) / "pack";
    GenerateReport r;
    for (auto _ : state) {
        // Each iteration must start without a pack, or files left by the previous one could change
        // the work measured.
        fs::remove_all(out);
        r = generatePack({out, threads, "", false});
    }
    state.counters["seconds"] = r.seconds;
    // Decimal megabytes: 80,000,000 bytes reads as 80.
    state.counters["MB"] = double(r.bytes) / 1e6;
    state.counters["files"] = double(r.files);
    state.counters["threads"] = threads;
}

void BM_WholePackTwoThreads(benchmark::State& state) { wholePack(state, 2); }
// hardware_concurrency() may return 0 when the count is unknown; the max turns that into one
// thread.
void BM_WholePackAllCores(benchmark::State& state) { wholePack(state, int(std::max(1u, std::thread::hardware_concurrency()))); }

void BM_Picture(benchmark::State& state, const char* name) {
    const Picture* p = findPicture(name);
    size_t bytes = 0;
    for (auto _ : state) bytes = paintPicture(*p).bytes.size();
    state.counters["KB"] = double(bytes) / 1e3;
}

void BM_Sound(benchmark::State& state, const char* name) {
    Job job;
    // The match is copied out, so the job outlives the list it came from.
    for (Job& j : soundJobs()) {
        if (j.name == name) job = j;
    }
    size_t bytes = 0;
    for (auto _ : state) bytes = job.make().bytes.size();
    state.counters["KB"] = double(bytes) / 1e3;
}

} // namespace

// Real time, because CPU time would by default count the main thread only and miss work done on
// others.
BENCHMARK(BM_WholePackTwoThreads)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_WholePackAllCores)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Picture, character, "PlayAreaCharcter.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, gown, "DressupItem_3_21.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, background, "PlayAreaBg_5.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, thumbnail, "PlayAreaSubPenalThumb_3_21.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sound, music, "BGMusic.mp3")->Unit(benchmark::kMillisecond);
