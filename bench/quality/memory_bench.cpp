// Memory of the game in play. The peak figures reset the process's high-water mark first, so each is the
// peak of its own game: a whole single-player game (level screen, the room, an outfit, preview, submit,
// the board, continue) and a whole battle. The round trips go level screen, dressing room, its back
// button, the loading screen and a new level screen, 100 times: the resident size after the last must
// not have grown beyond the size after the tenth (the first ones fill the caches).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "render/sdl/SdlRenderer.h"
#include "support/battle_flow.h"
#include "support/memory.h"

using namespace battleflow;

namespace {

using benchmemory::resetPeak;
using benchmemory::statusMB;

// From the level screen into a single-player room with its info popup closed.
std::string enterSingle(GameHarness& h) {
    h.wait(3.4);
    if (!h.tappic("LS_Level_1.png")) return "no single-player button";
    if (!waitForScene(h, "PlayArea", 6)) return "the single-player button did not open the room";
    PlayArea* p = room(h);
    if (!p) return "no room";
    // The info popup's close button is ready about 3 s in; the panels follow it in.
    h.wait(3);
    const auto b = p->infoCloseButton->worldBoundingBox();
    h.tap(b.midX(), b.midY());
    h.wait(4);
    return {};
}

std::string playSingle(GameHarness& h) {
    if (auto e = enterSingle(h); !e.empty()) return e;
    PlayArea* p = room(h);
    if (!tapWhenReady(h, "DressupPenalThumb_1_1.png", 10)) return "no outfit thumbnail";
    if (!tapWhenReady(h, "PlayAreaSubPenalThumb_1_1.png", 5)) return "no item in the outfit strip";
    if (!tapWhenReady(h, "Preview_Button.png", 5)) return "no preview button";
    if (!waitFor(h, [&] { return p->submitButton->isVisible() && !isTouchLocked(p->bgSprite); }, 6, 6))
        return "no submit button";
    const auto b = p->submitButton->worldBoundingBox();
    h.tap(b.midX(), b.midY());
    if (!waitFor(h, [&] { return p->continueButton->isVisible() && !isTouchLocked(p->bgSprite); }, 10, 6))
        return "the score board offered no continue";
    h.wait(2);
    const auto c = p->continueButton->worldBoundingBox();
    h.tap(c.midX(), c.midY());
    if (!waitForScene(h, "LoadingScreen", 3)) return "continue did not leave the room";
    return {};
}

// Runs one game from a fresh level screen with the high-water mark reset just before it. Drawn, every
// sixth frame goes through the software renderer at the device's full size, so that every picture the
// game shows is decoded and uploaded as a window would have it (headless runs decode none).
template <class Play>
void peakOf(benchmark::State& state, Play play, bool drawn = false) {
    std::string failed;
    double peak = 0, rss = 0;
    for (auto _ : state) {
        HarnessOptions o = fromLevelScreen(7);
        if (drawn) o.device = {1080, 2340};
        auto h = std::make_unique<GameHarness>(o);
        h->launch();
        std::unique_ptr<stage::SoftwareCanvas> canvas;
        stage::DrawList list;
        uint64_t frame = 0;
        if (drawn) {
            canvas = std::make_unique<stage::SoftwareCanvas>(1080, 2340);
            // Kept for the whole game like a window's renderer: it holds the only copy of a picture.
            canvas->backend().setReleasesPixels(true);
            h->driver()->setAfterFrame([&] {
                if (++frame % 6) return;
                stage::Director::get().buildDrawList(list);
                canvas->draw(list, stage::Director::get().visibleSize());
            });
        }
        resetPeak();
        failed = play(*h);
        if (drawn) h->driver()->setAfterFrame(nullptr);
        peak = statusMB("VmHWM");
        rss = statusMB("VmRSS");
    }
    if (!failed.empty()) state.SkipWithError(failed.c_str());
    state.counters["peak_rss_MB"] = peak;
    state.counters["rss_MB"] = rss;
}

} // namespace

static void BM_PeakMemorySingleGame(benchmark::State& state) { peakOf(state, playSingle); }
BENCHMARK(BM_PeakMemorySingleGame)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_PeakMemoryWholeBattle(benchmark::State& state) {
    peakOf(state, [](GameHarness& h) { return playBattle(h, true); });
}
BENCHMARK(BM_PeakMemoryWholeBattle)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_PeakMemorySingleGameDrawn(benchmark::State& state) { peakOf(state, playSingle, true); }
BENCHMARK(BM_PeakMemorySingleGameDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_PeakMemoryWholeBattleDrawn(benchmark::State& state) {
    peakOf(state, [](GameHarness& h) { return playBattle(h, true); }, true);
}
BENCHMARK(BM_PeakMemoryWholeBattleDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_DressingRoomRoundTrips(benchmark::State& state) {
    std::string failed;
    double after10 = 0, after100 = 0;
    for (auto _ : state) {
        auto h = std::make_unique<GameHarness>(fromLevelScreen(7));
        h->launch();
        for (int trip = 1; trip <= 100 && failed.empty(); ++trip) {
            failed = enterSingle(*h);
            PlayArea* p = room(*h);
            if (failed.empty() && p) {
                waitFor(*h, [&] { return !isTouchLocked(p->bgSprite); }, 3);
                const auto b = p->backButton->worldBoundingBox();
                h->tap(b.midX(), b.midY());
                if (!waitForScene(*h, "LoadingScreen", 3)) failed = "the back button did not leave the room";
                else if (!waitForScene(*h, "LevelScreen", 6)) failed = "the loading screen did not end";
            }
            if (trip == 10) after10 = statusMB("VmRSS");
            if (trip == 100) after100 = statusMB("VmRSS");
        }
        h.reset();
    }
    if (!failed.empty()) state.SkipWithError(failed.c_str());
    state.counters["rss_after_10_MB"] = after10;
    state.counters["rss_after_100_MB"] = after100;
    state.counters["growth_MB"] = after100 - after10;
}
BENCHMARK(BM_DressingRoomRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
