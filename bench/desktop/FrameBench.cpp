// Frame time of the busiest scene there is, the dressing room in battle mode (opponent, countdown,
// both characters), at a 1080 x 2340 device. Each iteration is one frame: the game's update of 1/60 s
// and the draw. Median and 99th percentile are reported as counters (milliseconds).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <set>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Desktop.h"
#include "FrameStats.h"
#include "frontend/Letterbox.h"
#include "frontend/Screenshot.h"
#include "automation/Harness.h"
#include "battle/Battle_Connecting.h"
#include "challenge/Runway.h"
#include "challenge/Show.h"
#include "screens/LevelScreen.h"
#include "render/sdl/SdlRenderer.h"
#include "scene/Sprite.h"
#include "support/battle_flow.h"
#include "support/side_by_side.h"
#include "support/memory.h"
#include "support/program.h"

namespace {

using Clock = std::chrono::steady_clock;
const stage::Size kDevice{1080, 2340};

// The game in battle mode, past the connecting screen and the dressing room's entry. With `eachFrame`, as
// the program's window plays it: the screens decode the next one's pictures ahead, and every frame of
// the way is handed to `eachFrame` (to be drawn) after the game's step.
struct BusyGame {
    desktop::Desktop desk;
    std::unique_ptr<GameHarness> h;
    explicit BusyGame(const std::function<void(BusyGame&)>& eachFrame = {}) : desk(options()) {
        HarnessOptions o;
        o.device = kDevice;
        o.host = desk.host();
        o.firstScene = [] { return Battle_Connecting::createScene(); };
        h = std::make_unique<GameHarness>(o);
        desk.install();
        if (eachFrame) stage::Director::get().textures().setDecodeAhead(true);
        h->launch();
        if (eachFrame) {
            h->driver()->setBeforeFrame([this] { stepStart = Clock::now(); });
            h->driver()->setAfterFrame([this, eachFrame] {
                lastStepMs = std::chrono::duration<double, std::milli>(Clock::now() - stepStart).count();
                eachFrame(*this);
            });
        }
        h->wait(8);
        h->driver()->setBeforeFrame(nullptr);
        h->driver()->setAfterFrame(nullptr);
    }
    Clock::time_point stepStart;
    double lastStepMs = 0;  // the last frame's step, while handed to eachFrame
    static desktop::DesktopOptions options() {
        desktop::DesktopOptions d;
        d.opener.clear();
        d.networkCheck = [] { return true; };
        return d;
    }
    void update() { h->driver()->stepFrame(); }
};

void report(benchmark::State& state, const desktop::FrameStats& s, const std::string& scene) {
    state.counters["median_ms"] = s.median();
    state.counters["p90_ms"] = s.percentile(90);
    state.counters["p99_ms"] = s.p99();
    state.counters["max_ms"] = s.max();
    state.SetLabel(scene);
}

// The room drawn every frame through a software canvas of the device's size, as a window's renderer
// draws it: one copy of each picture, the renderer's.
struct SoftwareRoom {
    BusyGame game;
    stage::SoftwareCanvas canvas{(int)kDevice.width, (int)kDevice.height};
    stage::DrawList list;
    SoftwareRoom() {
        if (canvas.ok()) canvas.backend().setReleasesPixels(true);
    }
    // The game's step, `beforeDraw`, the draw list and the draw.
    void frame(const std::function<void()>& beforeDraw = {}) {
        game.update();
        if (beforeDraw) beforeDraw();
        frontend::buildFrame(list, &game.desk.overlays());
        canvas.draw(list, stage::Director::get().visibleSize());
    }
};

void BM_FrameSoftwareRenderer(benchmark::State& state) {
    SoftwareRoom room;
    if (!room.canvas.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    desktop::FrameStats stats;
    for (auto _ : state) {
        auto t0 = Clock::now();
        room.frame();
        stats.add(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    report(state, stats, room.game.h->sceneName());
}

// Sets (or clears) the colour transform of every sprite under `n`.
void recolourAll(stage::Node& n, const std::optional<stage::ColorMatrix>& m) {
    if (auto* sprite = dynamic_cast<stage::Sprite*>(&n)) sprite->setColorTransform(m);
    for (const auto& c : n.children()) recolourAll(*c, m);
}

// The same room with every picture recoloured against none, in alternating blocks
// (support/side_by_side.h). Both sides walk the scene setting the transforms, so the walk cancels out; a
// recoloured texture is made at its first draw and kept while it is drawn.
void BM_RecolouredRoomAgainstPlain(benchmark::State& state) {
    SoftwareRoom room;
    if (!room.canvas.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    const stage::ColorMatrix swatch = stage::ColorMatrix::hueToSwatch({220, 60, 90}, {40, 90, 200});
    auto frame = [&](const std::optional<stage::ColorMatrix>& m) {
        room.frame([&] {
            if (stage::Scene* scene = stage::Director::get().runningScene()) recolourAll(*scene, m);
        });
    };
    frame(swatch);
    size_t recoloured = 0;
    for (const auto& c : room.list.commands()) recoloured += c.recolour ? 1 : 0;
    sidebyside::measure(state, [&] { frame(swatch); }, [&] { frame(std::nullopt); });
    state.counters["recoloured_commands"] = double(recoloured);
    state.counters["textures_MB"] = double(room.canvas.backend().textureBytes()) / (1 << 20);
}

double msBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Where one window frame's time went: the game's step, the pictures decoded ahead taken and uploaded,
// the draw list, the renderer (with the pictures it decodes and uploads at their first draw) and the
// present; and how many pictures were uploaded ahead and at the draw.
struct FrameParts {
    double step = 0, upload = 0, build = 0, render = 0, present = 0;
    size_t aheadUploads = 0, drawUploads = 0;
};

// An X server for the window benchmark when there is no display (the tests' own, which picks a free
// display number itself).
struct XServer {
    std::unique_ptr<program::XServer> own;
    // Tall enough for a window of the whole device frame, or a given screen.
    explicit XServer(const char* screen = "2400x2400x24") {
        if (std::getenv("DISPLAY")) return;
        own = std::make_unique<program::XServer>(screen);
        if (own->up()) setenv("DISPLAY", own->display().c_str(), 1);
    }
    ~XServer() {
        if (own) unsetenv("DISPLAY");
    }
};

// The window the program opens on a 1920 x 1080 desktop (the device frame fitted to 90 % of it), or one of
// the whole device frame.
SDL_Point windowSize(bool full) {
    if (full) return {(int)kDevice.width, (int)kDevice.height};
    float s = std::min({1920 * 0.9f / kDevice.width, 1080 * 0.9f / kDevice.height, 1.0f});
    return {(int)(kDevice.width * s), (int)(kDevice.height * s)};
}

// A real window and its renderer under the X server; ok() is false (with a reason) when there is none.
struct BenchWindow {
    XServer x;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::string error, name;
    explicit BenchWindow(SDL_Point size) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = "no display: " + std::string(SDL_GetError());
            return;
        }
        window = SDL_CreateWindow("Lookbook bench", 0, 0, size.x, size.y, 0);
        sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
        if (!sdl && window) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!sdl) {
            error = "no window renderer";
            return;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl, &info);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdl, &ow, &oh);
        name = std::string(info.name) + " window " + std::to_string(ow) + " x " + std::to_string(oh);
    }
    ~BenchWindow() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return sdl != nullptr; }
    // One frame as the program's window draws it: events, pictures decoded ahead, the draw; where its
    // time went into `parts` when given.
    void draw(stage::SdlRenderer& renderer, stage::DrawList& list, desktop::Desktop& desk, FrameParts* parts = nullptr) {
        FrameParts p;
        auto t = Clock::now();
        auto lap = [&t](double* into) {
            auto now = Clock::now();
            *into = msBetween(t, now);
            t = now;
        };
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        p.aheadUploads = renderer.uploadAhead(stage::Director::get().textures(), size_t(8) << 20);
        lap(&p.upload);
        frontend::buildFrame(list, &desk.overlays());
        lap(&p.build);
        int ow, oh;
        SDL_GetRendererOutputSize(sdl, &ow, &oh);
        frontend::Letterbox lb = frontend::fitDevice(kDevice, ow, oh);
        SDL_SetRenderDrawColor(sdl, 24, 18, 30, 255);
        SDL_RenderClear(sdl);
        renderer.setOutputRect({lb.x, lb.y, lb.w, lb.h});
        renderer.render(list, stage::Director::get().visibleSize());
        p.drawUploads = renderer.lastFrame().uploads;
        lap(&p.render);
        SDL_RenderPresent(sdl);
        lap(&p.present);
        if (parts) {
            p.step = parts->step;
            *parts = p;
        }
    }
};

// Frame time of the busy dressing room in a window: arg 0 the fitted window, 1 the whole device frame. The
// game comes to the room through the connecting screen drawn in the window, as the program plays it; the
// room's first frame there (its pictures decoded ahead by the connecting screen and uploaded in slices
// over the frames before) is reported apart from the steady frames.
void BM_FrameWindow(benchmark::State& state) {
    BenchWindow w(windowSize(state.range(0) == 1));
    if (!w.ok()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    stage::SdlRenderer renderer(w.sdl);
    stage::DrawList list;
    double first = -1;
    BusyGame game([&](BusyGame& g) {
        // The step went just before; the frame is timed from the draw on, and the step's share added.
        const auto t0 = Clock::now();
        FrameParts parts;
        w.draw(renderer, list, g.desk, &parts);
        if (first < 0 && g.h->sceneName() == "PlayArea") first = msBetween(t0, Clock::now()) + g.lastStepMs;
    });
    desktop::FrameStats stats;
    for (auto _ : state) {
        auto t0 = Clock::now();
        game.update();
        w.draw(renderer, list, game.desk);
        stats.add(msBetween(t0, Clock::now()));
    }
    stage::Director::get().textures().setDecodeAhead(false);
    report(state, stats, game.h->sceneName() + ", " + w.name);
    state.counters["first_ms"] = first;
    state.counters["textures_MB"] = double(renderer.textureBytes()) / (1 << 20);
}

// A game for a window benchmark that starts on the level screen.
HarnessOptions onLevelScreen(desktop::Desktop& desk) {
    HarnessOptions o;
    o.device = kDevice;
    o.host = desk.host();
    o.firstScene = [] { return LevelScreen::createScene(); };
    return o;
}

// Frame times of a whole challenge show in the window (the five looks walking the runway under its
// lights, the judges' cards and the podium), the show pushed over the level screen as the atelier does.
void BM_WindowShow(benchmark::State& state) {
    BenchWindow w(windowSize(false));
    if (!w.ok()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    desktop::FrameStats stats;
    std::string failed;
    for (auto _ : state) {
        desktop::Desktop desk(BusyGame::options());
        GameHarness h(onLevelScreen(desk));
        desk.install();
        // As the program's window: pictures decoded ahead, at the window's size.
        auto& textures = stage::Director::get().textures();
        textures.setDecodeAhead(true);
        const SDL_Point size = windowSize(false);
        textures.setAheadFit(std::max(size.x, size.y));
        h.launch();
        stage::SdlRenderer renderer(w.sdl);
        stage::DrawList list;
        auto frame = [&] {
            h.driver()->stepFrame();
            w.draw(renderer, list, desk);
        };
        for (int i = 0; i < 60; ++i) frame();
        const challenge::Brief& brief = *challenge::findBrief(8);
        model::Look player;
        for (auto [c, i] : {std::pair{1, 4}, {4, 2}, {6, 2}, {18, 1}, {12, 3}}) player.wear(c, i);
        stage::Director::get().pushScene(challenge::Runway::createScene(challenge::stageShow(brief, player, 7)));
        const int frames = int((challenge::Runway::walkSeconds() + challenge::Runway::verdictSeconds() + 2) * 60);
        // The scene change's own frame apart: the show's frames from its first.
        frame();
        for (int i = 0; i < frames; ++i) {
            auto a = Clock::now();
            frame();
            stats.add(msBetween(a, Clock::now()));
        }
        auto* runway = dynamic_cast<challenge::Runway*>(h.scene()->children().front().get());
        if (!runway || runway->phase() != challenge::Runway::Phase::Podium) failed = "the show did not reach its podium";
    }
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    report(state, stats, "the show, " + w.name);
}

// The longest frame while the dressing room opens from the level screen (the three seconds after the tap
// on the single-player button, the room's build and first draw among them), in a window: arg 0 as BM_FrameWindow; arg 1 whether the level screen decodes the
// room's pictures ahead, as the program does (1), or not (0, every picture decoded in the room's first
// frame), measured side by side.
void BM_DressingRoomOpens(benchmark::State& state) {
    BenchWindow w(windowSize(state.range(0) == 1));
    if (!w.ok()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    desktop::FrameStats stats;
    FrameParts longest;
    std::string failed;
    for (auto _ : state) {
        desktop::Desktop desk(BusyGame::options());
        GameHarness h(onLevelScreen(desk));
        desk.install();
        auto& textures = stage::Director::get().textures();
        textures.setDecodeAhead(state.range(1) == 1);
        h.launch();
        stage::SdlRenderer renderer(w.sdl);
        stage::DrawList list;
        auto frame = [&](FrameParts* parts) {
            auto a = Clock::now();
            h.driver()->stepFrame();
            if (parts) parts->step = msBetween(a, Clock::now());
            w.draw(renderer, list, desk, parts);
        };
        // The level screen plays its entry (its buttons are ready after about 3.4 s).
        for (int i = 0; i < 210; ++i) frame(nullptr);
        if (!h.tappic("LS_Level_1.png")) {
            failed = "no single-player button";
            break;
        }
        // The button's press feedback runs, then the room is built and drawn.
        for (int i = 0; i < 180; ++i) {
            FrameParts parts;
            auto a = Clock::now();
            frame(&parts);
            const double ms = msBetween(a, Clock::now());
            if (ms > stats.max()) longest = parts;
            stats.add(ms);
        }
        if (h.sceneName() != "PlayArea") {
            failed = "the single-player button did not open the dressing room";
            break;
        }
        textures.setDecodeAhead(false);
    }
    if (!failed.empty()) state.SkipWithError(failed.c_str());
    report(state, stats, "level screen to dressing room, " + w.name);
    // The longest frame taken apart.
    state.counters["longest_step_ms"] = longest.step;
    state.counters["longest_upload_ms"] = longest.upload;
    state.counters["longest_list_ms"] = longest.build;
    state.counters["longest_render_ms"] = longest.render;
    state.counters["longest_present_ms"] = longest.present;
    state.counters["longest_uploads_ahead"] = double(longest.aheadUploads);
    state.counters["longest_uploads_at_draw"] = double(longest.drawUploads);
}

// Where the run is: the running scene, or the room's battle view and score board, which open inside it.
std::string screenOf(GameHarness& h) {
    if (PlayArea* p = battleflow::room(h)) {
        if (p->state().scoreOpen) return "score board";
        if (p->state().battleResultOpen) return "battle view";
    }
    return h.sceneName();
}

// The longest frame of a whole run in a window, as a player plays it: the publisher screen, the main
// screen, the level screen, a single game to its score board, the loading screen back, and a battle
// through the connecting screen, the dressing room, the battle view and its score board, out to the level
// screen again. Every frame is the game's step, the pictures decoded ahead taken and uploaded, the draw and
// the present, as the program's window does them. The run's first frame is the start-up's (its own row
// measures the program's), so it is reported apart; the longest of the others is the figure, labelled
// with the screen it was on, and each screen's longest is a counter of its own. Arg 1: pictures decoded
// ahead as the program does (1) or not at all (0, every picture decoded at its first draw), side by side.
void BM_WindowRun(benchmark::State& state) {
    BenchWindow w(windowSize(false));
    if (!w.ok()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    std::string failed, longestScreen;
    std::map<std::string, double> longestOn;
    desktop::FrameStats stats;
    FrameParts longest;
    double first = -1;
    size_t drawUploads = 0, decodedAtDraw = 0, decodedAtFirst = 0;
    for (auto _ : state) {
        desktop::DesktopOptions d = BusyGame::options();
        // No interstitials: the run is the same whatever the ad timer says.
        d.networkCheck = [] { return false; };
        desktop::Desktop desk(d);
        HarnessOptions o;
        o.device = kDevice;
        o.host = desk.host();
        GameHarness h(o);
        desk.install();
        auto& textures = stage::Director::get().textures();
        textures.setDecodeAhead(state.range(0) == 1);
        // As the program's window: the first screen's pictures decoded while the launch goes on, at the
        // window's size.
        const SDL_Point size = windowSize(false);
        textures.setAheadFit(std::max(size.x, size.y));
        textures.prefetch(GameApp::firstScenePictures());
        stage::SdlRenderer renderer(w.sdl);
        stage::DrawList list;
        Clock::time_point start;
        FrameParts parts;
        h.launch();
        h.driver()->setBeforeFrame([&] { start = Clock::now(); });
        h.driver()->setAfterFrame([&] {
            parts.step = msBetween(start, Clock::now());
            {
                // The pictures this frame's draw will decode (not decoded, not held by the renderer):
                // counted outside the frame's time.
                const auto a = Clock::now();
                stage::DrawList look;
                stage::Director::get().buildDrawList(look);
                std::set<const stage::Texture*> seen;
                for (const auto& c : look.commands())
                    if (c.texture && !c.texture->path().empty() && !c.texture->isDecoded() &&
                        !c.texture->isReleased() && seen.insert(c.texture.get()).second)
                        ++(first < 0 ? decodedAtFirst : decodedAtDraw);
                start += Clock::now() - a;
            }
            w.draw(renderer, list, desk, &parts);
            const double ms = msBetween(start, Clock::now());
            if (first < 0) {
                first = ms;
                return;
            }
            const std::string screen = screenOf(h);
            double& on = longestOn[screen];
            on = std::max(on, ms);
            if (ms > stats.max()) {
                longest = parts;
                longestScreen = screen;
            }
            stats.add(ms);
            drawUploads += parts.drawUploads;
        });
        auto step = [&](bool ok, const char* what) {
            if (!ok && failed.empty()) failed = what;
            return ok;
        };
        // The publisher screen counts to 100 and its play button flies in (about 8.5 s).
        h.wait(9.5);
        step(h.tappic("play_button_lumivo.png"), "no play button on the publisher screen") &&
            step(battleflow::waitForScene(h, "MainScreen", 1), "the publisher screen did not open the main screen");
        if (failed.empty()) {
            h.wait(3);
            step(h.tappic("MS_Play.png"), "no play button on the main screen") &&
                step(battleflow::waitForScene(h, "LevelScreen", 2), "the main screen did not open the level screen");
        }
        if (failed.empty()) {
            h.wait(3.4);
            step(h.tappic("LS_Level_1.png"), "no single-player button") &&
                step(battleflow::waitForScene(h, "PlayArea", 3), "the single-player button did not open the room");
        }
        if (failed.empty()) {
            h.wait(3);
            step(h.tappic("InfoCloseBtn.png"), "no info popup in the room");
            h.wait(4);
            step(h.tappic("DressupPenalThumb_1_1.png"), "no outfit category");
            h.wait(2.1);
            step(h.tappic("PlayAreaSubPenalThumb_1_1.png"), "no outfit in the strip");
            h.wait(1);
            step(h.tappic("Preview_Button.png"), "no preview button");
            h.wait(3.5);
            step(h.tappic("SubmitLookBtn.png"), "no submit button");
            PlayArea* p = battleflow::room(h);
            step(p && battleflow::waitFor(h, [&] { return p->continueButton->isVisible(); }, 8),
                 "the score board never offered to go on");
            h.wait(0.5);
            step(h.tappic("ScoreContinueBtn.png"), "no continue button on the score board") &&
                step(battleflow::waitForScene(h, "LevelScreen", 8), "the score board did not lead back");
        }
        if (failed.empty()) step(battleflow::playBattle(h, false).empty(), "the battle did not go as a player's");
        if (failed.empty()) {
            PlayArea* p = battleflow::room(h);
            step(battleflow::waitFor(h, [&] { return p->continueButton->isVisible(); }, 5),
                 "the battle's score board never offered to go on");
            h.wait(0.5);
            step(h.tappic("ScoreContinueBtn.png"), "no continue button on the battle's score board") &&
                step(battleflow::waitForScene(h, "LevelScreen", 8), "the battle's score board did not lead back");
            h.wait(1);
        }
        h.driver()->setBeforeFrame(nullptr);
        h.driver()->setAfterFrame(nullptr);
        textures.setDecodeAhead(false);
    }
    if (!failed.empty()) state.SkipWithError(failed.c_str());
    report(state, stats, "on " + longestScreen + ", " + w.name);
    state.counters["first_frame_ms"] = first;
    for (const auto& [screen, ms] : longestOn) {
        std::string key = "max_" + screen + "_ms";
        for (char& c : key)
            if (c == ' ') c = '_';
        state.counters[key] = ms;
    }
    state.counters["uploads_at_draw"] = double(drawUploads);
    state.counters["pictures_decoded_at_draw"] = double(decodedAtDraw);
    // The run's first frame is the start-up's, reported apart (the program decodes these while its window
    // is made; here the run starts at once).
    state.counters["pictures_decoded_at_first_frame"] = double(decodedAtFirst);
    state.counters["longest_step_ms"] = longest.step;
    state.counters["longest_upload_ms"] = longest.upload;
    state.counters["longest_list_ms"] = longest.build;
    state.counters["longest_render_ms"] = longest.render;
    state.counters["longest_present_ms"] = longest.present;
    state.counters["longest_uploads_at_draw"] = double(longest.drawUploads);
}

// ---- start-up: the real program from its exec to its first present

// Nanoseconds on the monotonic clock, which the program's first-present line is on too.
long long monotonicNs() {
    return (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Runs `argv` with `env` added, and returns the milliseconds from just before its exec to the moment it
// printed as "first-present: monotonic_ns=N" (negative when it printed none); its line into `line`.
double msToFirstPresent(const std::vector<std::string>& argv, const std::vector<std::string>& env, std::string* line) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const long long start = monotonicNs();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const size_t at = text.find("first-present: monotonic_ns=");
    if (at == std::string::npos) return -1;
    *line = text.substr(at, text.find('\n', at) - at);
    return double(std::atoll(text.c_str() + at + 28) - start) / 1e6;
}

std::string besideThisProgram(const std::string& name) {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return name;
    std::string dir(self, size_t(n));
    return dir.substr(0, dir.rfind('/') + 1) + name;
}

// The floor of a window's first frame, run as this program with --first-present-floor: the video
// system, a window, the GL renderer and one picture drawn and presented (the shaders compiled for it),
// nothing of the game.
int firstPresentFloor() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    const SDL_Point size = windowSize(false);
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, size.x, size.y, 0);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!r) return 1;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
    std::vector<uint32_t> pixels(64 * 64, 0x80ff8040u);
    SDL_UpdateTexture(t, nullptr, pixels.data(), 64 * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderClear(r);
    SDL_Rect to{10, 10, 300, 300};
    SDL_RenderCopy(r, t, nullptr, &to);
    SDL_RenderPresent(r);
    std::printf("first-present: monotonic_ns=%lld\n", monotonicNs());
    std::fflush(stdout);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Milliseconds from the exec of the real program to its first presented frame, in a window under the
// X server: arg 0 warm (a data folder and the GL shader cache from an earlier start), 1 cold (a fresh data
// folder, so the store is made and the first launch's defaults written, and an empty shader cache; the
// files the program reads are in the system's cache either way). Each start is measured against the
// floor started the same way just before it (this program's --first-present-floor); the median of
// each, and the median of what the program takes beyond its floor, are counters.
void BM_FirstPresent(benchmark::State& state) {
    XServer x("1920x1080x24");  // the program opens its window at 90 % of a common desktop
    const bool cold = state.range(0) == 1;
    const std::string program = besideThisProgram("lookbook"), self = besideThisProgram("bench_desktop");
    const std::string root = "/tmp/lookbook-first-present-" + std::to_string(getpid());
    mkdir(root.c_str(), 0700);
    int run = 0;
    std::vector<double> totals, floors, beyond;
    std::string failed, lastLine;
    auto env = [&](const std::string& cache) {
        return std::vector<std::string>{"LOOKBOOK_FIRST_PRESENT=1", "MESA_SHADER_CACHE_DIR=" + cache,
                                        "XDG_STATE_HOME=" + root + "/state", "DISPLAY=" + std::string(std::getenv("DISPLAY"))};
    };
    // Warm starts share a data folder and a shader cache, made by one start before the measured ones.
    const std::string warmData = root + "/warm-data", warmCache = root + "/warm-cache";
    std::string line;
    if (!cold) msToFirstPresent({program, "--data-dir", warmData}, env(warmCache), &line);
    if (!cold) msToFirstPresent({self, "--first-present-floor"}, env(warmCache + "-floor"), &line);
    for (auto _ : state) {
        ++run;
        const std::string data = cold ? root + "/data-" + std::to_string(run) : warmData;
        const std::string cache = cold ? root + "/cache-" + std::to_string(run) : warmCache;
        const double floor = msToFirstPresent({self, "--first-present-floor"}, env(cache + "-floor"), &line);
        const double total = msToFirstPresent({program, "--data-dir", data}, env(cache), &lastLine);
        if (floor < 0 || total < 0) {
            failed = floor < 0 ? "the floor program presented nothing" : "the program printed no first present";
            break;
        }
        floors.push_back(floor);
        totals.push_back(total);
        beyond.push_back(total - floor);
        state.SetIterationTime(total / 1000);
    }
    std::system(("rm -rf '" + root + "'").c_str());
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["median_ms"] = median(totals);
    state.counters["max_ms"] = *std::max_element(totals.begin(), totals.end());
    state.counters["floor_median_ms"] = median(floors);
    state.counters["beyond_floor_median_ms"] = median(beyond);
    // Where the program's last start went, as it printed it (from runWindow's start).
    state.SetLabel(std::string(cold ? "cold" : "warm") + "; " + lastLine.substr(lastLine.find(' ', 20) + 1));
}

// The process's peak resident size after every benchmark above (registered last): the busy room drawn in
// windows of both sizes and the room opened twice, every picture shown decoded and uploaded.
void BM_WindowProcessPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.counters["peak_rss_MB"] = benchmemory::statusMB("VmHWM");
}

// Memory of a real window run: from the level screen into a battle (its button, the connecting screen,
// the room) and back by the room's back button and the loading screen, 100 times, four frames a second
// drawn in the window, so that every picture shown is decoded and uploaded as the program has it. Peak:
// the process's high-water mark over the run (reset at its start, so registered after the row above);
// growth: the resident size after the 100th trip against the 10th (the first ones fill the caches).
void BM_WindowBattleRoundTrips(benchmark::State& state) {
    BenchWindow w(windowSize(false));
    if (!w.ok()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    std::string failed;
    double after10 = 0, after100 = 0, peak = 0;
    size_t textures = 0;
    for (auto _ : state) {
        desktop::Desktop desk(BusyGame::options());
        HarnessOptions o = battleflow::fromLevelScreen(7);
        o.device = kDevice;
        GameHarness h(o);
        h.launch();
        stage::SdlRenderer renderer(w.sdl);
        stage::DrawList list;
        uint64_t frame = 0;
        h.driver()->setAfterFrame([&] {
            if (++frame % 15 == 0) w.draw(renderer, list, desk);
        });
        benchmemory::resetPeak();
        for (int trip = 1; trip <= 100 && failed.empty(); ++trip) {
            h.wait(3.4);  // the battle button takes taps once its first pulse has ended
            if (!h.tappic("LS_Level_2.png")) failed = "no battle button on the level screen";
            else if (!battleflow::waitForScene(h, "PlayArea", 12)) failed = "the battle button did not open the room";
            PlayArea* p = failed.empty() ? battleflow::room(h) : nullptr;
            if (p) {
                battleflow::waitFor(h, [&] { return !isTouchLocked(p->bgSprite); }, 6);
                h.wait(1);
                const auto b = p->backButton->worldBoundingBox();
                h.tap(b.midX(), b.midY());
                if (!battleflow::waitForScene(h, "LevelScreen", 10)) failed = "the back button did not lead to the level screen";
            } else if (failed.empty()) {
                failed = "no room";
            }
            if (trip == 10) after10 = benchmemory::statusMB("VmRSS");
            if (trip == 100) after100 = benchmemory::statusMB("VmRSS");
        }
        peak = benchmemory::statusMB("VmHWM");
        textures = renderer.textureBytes();
        h.driver()->setAfterFrame(nullptr);
    }
    if (!failed.empty()) state.SkipWithError(failed.c_str());
    state.counters["peak_rss_MB"] = peak;
    state.counters["rss_after_10_MB"] = after10;
    state.counters["rss_after_100_MB"] = after100;
    state.counters["growth_MB"] = after100 - after10;
    state.counters["textures_MB"] = double(textures) / (1 << 20);
    state.SetLabel(w.name);
}

} // namespace

BENCHMARK(BM_FrameSoftwareRenderer)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_FrameWindow)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_DressingRoomOpens)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->ArgNames({"full", "ahead"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_WindowShow)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WindowRun)->Arg(1)->Arg(0)->ArgName("ahead")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstPresent)->Arg(0)->Arg(1)->ArgName("cold")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_WindowProcessPeakMemory)->Iterations(1);
BENCHMARK(BM_WindowBattleRoundTrips)->Unit(benchmark::kSecond)->Iterations(1);
// After the process's peak memory (its recoloured copies are not the window's); 8 pairs of 50-frame blocks.
BENCHMARK(BM_RecolouredRoomAgainstPlain)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--first-present-floor") return firstPresentFloor();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
