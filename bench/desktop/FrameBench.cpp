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
#include <memory>
#include <string>
#include <thread>

#include "Desktop.h"
#include "FrameStats.h"
#include "Letterbox.h"
#include "Screenshot.h"
#include "automation/Harness.h"
#include "battle/Battle_Connecting.h"
#include "render/sdl/SdlRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;
const stage::Size kDevice{1080, 2340};

// The game in battle mode, past the connecting screen and the dressing room's entry.
struct BusyGame {
    desktop::Desktop desk;
    std::unique_ptr<GameHarness> h;
    BusyGame() : desk(options()) {
        HarnessOptions o;
        o.device = kDevice;
        o.host = desk.host();
        o.firstScene = [] { return Battle_Connecting::createScene(); };
        h = std::make_unique<GameHarness>(o);
        desk.install();
        h->launch();
        h->wait(8);
    }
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

void BM_FrameSoftwareRenderer(benchmark::State& state) {
    BusyGame game;
    stage::SoftwareCanvas canvas((int)kDevice.width, (int)kDevice.height);
    if (!canvas.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    stage::DrawList list;
    desktop::FrameStats stats;
    for (auto _ : state) {
        auto t0 = Clock::now();
        game.update();
        desktop::buildFrame(list, &game.desk.overlays());
        canvas.draw(list, stage::Director::get().visibleSize());
        stats.add(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    report(state, stats, game.h->sceneName());
}

// An X server for the window benchmark when there is no display.
struct XServer {
    pid_t pid = -1;
    XServer() {
        if (std::getenv("DISPLAY")) return;
        int n = 150 + getpid() % 300;
        struct stat st;
        while (stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) == 0) ++n;
        std::string display = ":" + std::to_string(n);
        pid = fork();
        if (pid == 0) {
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", (char*)nullptr);
            _exit(127);
        }
        for (int i = 0; i < 100 && stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        setenv("DISPLAY", display.c_str(), 1);
    }
    ~XServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            unsetenv("DISPLAY");
        }
    }
};

void BM_FrameWindow(benchmark::State& state) {
    XServer x;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(("no display: " + std::string(SDL_GetError())).c_str());
        return;
    }
    BusyGame game;
    // The window the program opens: the device frame fitted to 90 % of the desktop.
    SDL_Rect usable{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &usable);
    float s = std::min({usable.w * 0.9f / kDevice.width, usable.h * 0.9f / kDevice.height, 1.0f});
    SDL_Window* window = SDL_CreateWindow("Lookbook bench", 0, 0, (int)(kDevice.width * s), (int)(kDevice.height * s), 0);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!sdl && window) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        state.SkipWithError("no window renderer");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    {
        stage::SdlRenderer renderer(sdl);
        stage::DrawList list;
        desktop::FrameStats stats;
        for (auto _ : state) {
            auto t0 = Clock::now();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            game.update();
            desktop::buildFrame(list, &game.desk.overlays());
            int ow, oh;
            SDL_GetRendererOutputSize(sdl, &ow, &oh);
            desktop::Letterbox lb = desktop::fitDevice(kDevice, ow, oh);
            SDL_SetRenderDrawColor(sdl, 24, 18, 30, 255);
            SDL_RenderClear(sdl);
            renderer.setOutputRect({lb.x, lb.y, lb.w, lb.h});
            renderer.render(list, stage::Director::get().visibleSize());
            SDL_RenderPresent(sdl);
            stats.add(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdl, &ow, &oh);
        report(state, stats, game.h->sceneName() + ", " + info.name + " window " + std::to_string(ow) + "x" + std::to_string(oh));
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

BENCHMARK(BM_FrameSoftwareRenderer)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_FrameWindow)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_MAIN();
