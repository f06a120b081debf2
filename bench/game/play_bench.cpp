// The dressing room: building it (about 1,500 nodes, every item strip) from the level screen's choice to
// its first frame, as a true first entry in a fresh process (the target) and again in a warm one. The
// level screen empties the picture cache when it is built, so every picture's size is read from its
// header; pixels decode on first draw, which a headless frame does not do. Beside it, a whole
// single-player game, reporting the peak resident memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "automation/Harness.h"
#include "play/PlayArea.h"
#include "screens/LevelScreen.h"
#include "support/child.h"

using namespace stage;

namespace {

size_t countNodes(const Node* n) {
    size_t k = 1;
    for (const auto& c : n->children()) k += countNodes(c.get());
    return k;
}

std::unique_ptr<GameHarness> levelScreen() {
    HarnessOptions o;
    o.firstScene = [] { return LevelScreen::createScene(); };
    auto h = std::make_unique<GameHarness>(o);
    h->launch();
    h->wait(1);
    return h;
}

// Cold: as on the first entry of a run, no picture's header has been read yet (setting the search path
// forgets them; the level screen's purges keep them). Warm: a later entry in the same run.
void buildRoom(benchmark::State& state, bool cold) {
    auto h = levelScreen();
    size_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Back to a light scene, the old room gone, so that each round starts where the level screen is.
        Director::get().replaceScene(LevelScreen::createScene());
        h->frames(2);
        if (cold) Director::get().textures().setSearchPath(Director::get().textures().searchPath());
        state.ResumeTiming();
        Playsingal = true;
        Director::get().replaceScene(PlayArea::createScene());
        h->frames(1);
        DrawList list;
        Director::get().buildDrawList(list);
        benchmark::DoNotOptimize(list.commands().size());
        state.PauseTiming();
        nodes = countNodes(h->scene());
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(nodes);
}

// A single-player dressing room entered as a player enters it: the first info popup closed, the panels in.
struct Room {
    std::unique_ptr<GameHarness> h;
    PlayArea* p = nullptr;
    void tap(const Node* n) {
        const Rect b = n->worldBoundingBox();
        h->tap(b.midX(), b.midY());
    }
};

Room enterRoom() {
    HarnessOptions o;
    o.firstScene = [] {
        Playsingal = true;
        return PlayArea::createScene();
    };
    Room r;
    r.h = std::make_unique<GameHarness>(o);
    r.h->launch();
    r.h->wait(3);
    r.p = dynamic_cast<PlayArea*>(r.h->scene()->children().front().get());
    r.tap(r.p->infoCloseButton);
    r.h->wait(4);
    return r;
}

} // namespace

// A true first entry: the room built in a process that has built nothing before (its code, its heap, the
// pictures' headers and the fonts all cold), in a child started afresh from this program's file for each
// measurement. The child runs the benchmark below alone and writes its figure down a pipe.
constexpr const char* kFirstRoomChild = "LOOKBOOK_BENCH_FIRST_ROOM_FD";

static void firstRoomInChild(benchmark::State& state) {
    const int fd = std::atoi(std::getenv(kFirstRoomChild));
    for (auto _ : state) {
        auto h = levelScreen();
        const auto start = std::chrono::steady_clock::now();
        Playsingal = true;
        Director::get().replaceScene(PlayArea::createScene());
        h->frames(1);
        DrawList list;
        Director::get().buildDrawList(list);
        benchmark::DoNotOptimize(list.commands().size());
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const std::string line = (h->sceneName() == "PlayArea" ? std::to_string(ms) : std::string("no room")) + "\n";
        if (write(fd, line.data(), line.size()) < 0) std::perror("first room");
    }
}
[[maybe_unused]] static const auto* firstRoomChild =
    std::getenv(kFirstRoomChild) ? benchmark::RegisterBenchmark("BM_FirstRoomEntryChild", firstRoomInChild)->Iterations(1) : nullptr;

// Median of seven children, each a fresh process.
static void BM_PlayAreaFirstEntryFreshProcess(benchmark::State& state) {
    std::vector<double> times;
    std::string failed;
    for (auto _ : state) {
        for (int k = 0; k < 7 && failed.empty(); ++k) {
            testsupport::Child child([](int fd) {
                setenv(kFirstRoomChild, std::to_string(fd).c_str(), 1);
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, STDOUT_FILENO);
                execl("/proc/self/exe", "bench_game", "--benchmark_filter=^BM_FirstRoomEntryChild/", (char*)nullptr);
                std::perror("exec");
            });
            std::string out;
            char buf[64];
            for (ssize_t n; (n = read(child.reports(), buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
            const int status = child.reap();
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty() || out.rfind("no room", 0) == 0)
                failed = "the child did not build the room: " + out;
            else
                times.push_back(std::atof(out.c_str()));
        }
        std::sort(times.begin(), times.end());
        state.SetIterationTime(times.empty() ? 0 : times[times.size() / 2] / 1000);
    }
    if (!failed.empty()) state.SkipWithError(failed.c_str());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["max_ms"] = times.back();
        state.counters["min_ms"] = times.front();
    }
}
BENCHMARK(BM_PlayAreaFirstEntryFreshProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_PlayAreaBuildCold(benchmark::State& state) { buildRoom(state, true); }
BENCHMARK(BM_PlayAreaBuildCold)->Unit(benchmark::kMillisecond);
static void BM_PlayAreaBuild(benchmark::State& state) { buildRoom(state, false); }
BENCHMARK(BM_PlayAreaBuild)->Unit(benchmark::kMillisecond);

// One single-player game as a player plays it: the info popup, two categories of each row with an item
// each, a bought item, the background changed, submit, the board, continue. Peak memory is the process's.
static void BM_PlayAreaFullGame(benchmark::State& state) {
    for (auto _ : state) {
        Room r = enterRoom();
        GameHarness& h = *r.h;
        PlayArea* p = r.p;
        auto tap = [&](const Node* n) { r.tap(n); };
        for (int c : {1, 4, 6, 12, 15}) {
            if ((c > 10) != (p->currentRow == 2)) {
                tap(p->rowHeads[p->currentRow]);
                h.wait(3.5);
            }
            tap(p->mainThumbs[p->currentRow][c > 10 ? c - 10 : c]);
            h.wait(2.1);
            tap(p->itemThumbs[c][c == 6 ? 6 : 3]);
            h.wait(1);
        }
        tap(p->mainThumbs[1][10]);
        h.wait(2.1);
        tap(p->previewButton);
        h.wait(3.4);
        tap(p->submitButton);
        h.wait(4.5);
        tap(p->continueButton);
        h.wait(1);
        benchmark::DoNotOptimize(h.sceneName());
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_rss_MB"] = double(ru.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PlayAreaFullGame)->Unit(benchmark::kMillisecond)->Iterations(3);

// A tap on a main thumbnail: the routing purges the picture caches before each of the eleven thumbnail
// tests; the frames that follow re-read the headers of the pictures asked for again, while the pictures
// on screen stay with their nodes. Timed: the tap and the two seconds of frames of its row animation.
static void BM_PlayAreaThumbnailTap(benchmark::State& state) {
    Room r = enterRoom();
    int k = 0;
    for (auto _ : state) {
        // Alternate two categories so that every tap opens one.
        const int c = 4 + (k++ % 2);
        r.tap(r.p->mainThumbs[1][c]);
        r.h->wait(2.1);
        DrawList list;
        Director::get().buildDrawList(list);
        benchmark::DoNotOptimize(list.commands().size());
    }
}
BENCHMARK(BM_PlayAreaThumbnailTap)->Unit(benchmark::kMillisecond);
