// The dressing room: building it (about 1,500 nodes, every item strip) from the level screen's choice to
// its first frame. The level screen empties the picture cache when it is built, so the room always
// starts cold: every picture's size is read from its header; pixels decode on first draw, which a
// headless frame does not do. Target: 15 ms or less. Beside it, a whole single-player game, reporting
// the peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "automation/Harness.h"
#include "play/PlayArea.h"
#include "screens/LevelScreen.h"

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
