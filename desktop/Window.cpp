#include "Window.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "Desktop.h"
#include "FrameStats.h"
#include "Letterbox.h"
#include "Screenshot.h"
#include "UserFiles.h"
#include "app/GameApp.h"
#include "app/GameState.h"
#include "media/sdl/MixerAudio.h"
#include "platform/Analytics.h"
#include "platform/Settings.h"
#include "render/sdl/SdlRenderer.h"

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Window size for the device frame: as large as fits 90 % of the usable desktop, never above 1:1.
void initialWindowSize(stage::Size device, int* w, int* h) {
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    float s = std::min({usable.w * 0.9f / device.width, usable.h * 0.9f / device.height, 1.0f});
    *w = std::max(120, (int)(device.width * s));
    *h = std::max(200, (int)(device.height * s));
}

// The back key closes the topmost modal overlay the way its own button would; a locked one (an
// interstitial in its first seconds) swallows it.
bool backToOverlays(Overlays& overlays) {
    auto names = overlays.openNames();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        Overlay* o = overlays.find(*it);
        if (!o || !o->modal) continue;
        for (const char* b : {"close", "stay", "ok"})
            if (overlays.press(*it, b)) return true;
        return true;
    }
    return false;
}

std::string screenshotPath(const std::string& dataDir) {
    std::string dir = dataDir + "/screenshots";
    makeFolders(dir);
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char name[64];
    std::strftime(name, sizeof name, "lookbook-%Y%m%d-%H%M%S", &tm);
    std::string base = dir + "/" + name;
    std::string path = base + ".png";
    for (int i = 2; SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb"); ++i) {
        SDL_RWclose(f);
        path = base + "-" + std::to_string(i) + ".png";
    }
    return path;
}

} // namespace

int runWindow(const WindowOptions& opt) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "lookbook: cannot open a window: %s\n", SDL_GetError());
        std::fprintf(stderr, "Without a display, './run demo' shows every screen as pictures.\n");
        return 1;
    }
    std::string dataDir = opt.dataDir.empty() ? defaultDataDir() : opt.dataDir;
    if (!makeFolders(dataDir)) {
        std::fprintf(stderr, "lookbook: cannot create the data folder %s\n", dataDir.c_str());
        SDL_Quit();
        return 1;
    }

    auto& director = stage::Director::get();
    director.textures().setSearchPath({opt.contentDir});
    setSettingsStore(stage::SqliteStore::open(storePathIn(dataDir)));
    director.setAudio(std::make_shared<stage::MixerAudio>());
    setAnalytics(std::make_shared<JsonLinesAnalytics>(dataDir + "/analytics.jsonl"));

    DesktopOptions dopt;
    dopt.offline = opt.offline;
    dopt.storeUrl = appSettings().storeUrl;
    Desktop desk(dopt);
    desk.install();

    int winW, winH;
    initialWindowSize(opt.device, &winW, &winH);
    SDL_Window* window = SDL_CreateWindow("Lookbook", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "lookbook: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 120, 200);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        std::fprintf(stderr, "lookbook: no renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    if (opt.frameStats) std::printf("renderer: %s\n", info.name);

    {
        stage::SdlRenderer renderer(sdl);
        // The window is the engine's view: the device frame in pixels.
        director.setView(std::make_unique<stage::View>("Lookbook", opt.device));
        GameApp app;
        app.applicationDidFinishLaunching();

        stage::DrawList list;
        FrameStats stats, recent;
        bool background = false;
        bool mouseDown = false;
        bool backTaken = false;
        auto last = Clock::now();
        auto lastReport = Clock::now();
        auto deadline = Clock::now();
        int frames = 0;

        auto toDevice = [&](int x, int y, bool* inside) {
            int ow, oh, ww, wh;
            SDL_GetRendererOutputSize(sdl, &ow, &oh);
            SDL_GetWindowSize(window, &ww, &wh);
            float fx = ww > 0 ? (float)ow / ww : 1, fy = wh > 0 ? (float)oh / wh : 1;
            Letterbox lb = fitDevice(opt.device, ow, oh);
            return outputToDevice(lb, opt.device, {x * fx, y * fy}, inside);
        };
        auto toWorld = [&](stage::Vec2 px) { return director.view()->pixelToWorld(px); };
        // Which of the two a touch belongs to, decided when it starts.
        bool overlayTouch = false;

        while (!director.hasEnded() && !desk.quitRequested()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                case SDL_QUIT:
                    desk.requestQuit();
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                        if (!background) {
                            background = true;
                            app.applicationDidEnterBackground();
                        }
                    } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                               e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        if (background && !(SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)) {
                            background = false;
                            app.applicationWillEnterForeground();
                            last = Clock::now();
                        }
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN: {
                    if (e.button.button != SDL_BUTTON_LEFT || mouseDown) break;
                    bool inside = false;
                    stage::Vec2 px = toDevice(e.button.x, e.button.y, &inside);
                    if (!inside) break;
                    mouseDown = true;
                    overlayTouch = desk.overlays().touchDown(0, toWorld(px));
                    if (!overlayTouch) director.touchDownPixels(0, px);
                    break;
                }
                case SDL_MOUSEMOTION: {
                    if (!mouseDown) break;
                    stage::Vec2 px = toDevice(e.motion.x, e.motion.y, nullptr);
                    if (overlayTouch)
                        desk.overlays().touchMove(0, toWorld(px));
                    else
                        director.touchMovePixels(0, px);
                    break;
                }
                case SDL_MOUSEBUTTONUP: {
                    if (e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
                    mouseDown = false;
                    stage::Vec2 px = toDevice(e.button.x, e.button.y, nullptr);
                    if (overlayTouch)
                        desk.overlays().touchUp(0, toWorld(px));
                    else
                        director.touchUpPixels(0, px);
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    if (e.key.repeat) break;
                    bool down = e.type == SDL_KEYDOWN;
                    SDL_Keycode k = e.key.keysym.sym;
                    if (k == SDLK_F12) {
                        if (!down) break;
                        std::string path = screenshotPath(dataDir);
                        stage::Image img = captureFrame(&desk.overlays());
                        if (!img.empty() && stage::writePng(path, img)) {
                            std::printf("screenshot saved to %s\n", path.c_str());
                            std::fflush(stdout);
                            showToast(desk.overlays(), "Screenshot saved");
                        } else {
                            std::fprintf(stderr, "lookbook: could not save a screenshot to %s\n", path.c_str());
                        }
                        break;
                    }
                    bool back = k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
                    // A back press that closed an overlay is the overlay's, release included.
                    if (back && down && backToOverlays(desk.overlays())) {
                        backTaken = true;
                        break;
                    }
                    if (back && !down && backTaken) {
                        backTaken = false;
                        break;
                    }
                    stage::KeyCode code = back ? stage::KeyCode::Back : stage::KeyCode::Other;
                    if (down)
                        director.keyDown(code);
                    else
                        director.keyUp(code);
                    break;
                }
                default:
                    break;
                }
            }
            if (director.hasEnded() || desk.quitRequested()) break;
            if (background) {
                SDL_WaitEventTimeout(nullptr, 100);
                continue;
            }

            auto start = Clock::now();
            // Real time, capped so that a stall (a dragged window, a debugger) does not jump the game.
            double dt = std::min(0.1, std::chrono::duration<double>(start - last).count());
            last = start;
            desk.overlays().ensureTicking();
            director.step((float)dt);
            buildFrame(list, &desk.overlays());

            int ow, oh;
            SDL_GetRendererOutputSize(sdl, &ow, &oh);
            Letterbox lb = fitDevice(opt.device, ow, oh);
            SDL_SetRenderTarget(sdl, nullptr);
            SDL_RenderSetClipRect(sdl, nullptr);
            SDL_SetRenderDrawColor(sdl, 24, 18, 30, 255);
            SDL_RenderClear(sdl);
            // The device's screen is black where the game draws nothing; the bars around it are not.
            SDL_Rect screen{lb.x, lb.y, lb.w, lb.h};
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderFillRect(sdl, &screen);
            renderer.setOutputRect(screen);
            renderer.render(list, director.visibleSize());
            SDL_RenderPresent(sdl);
            double ms = msSince(start);
            ++frames;
            if (opt.frameStats) {
                stats.add(ms);
                recent.add(ms);
                if (std::chrono::duration<double>(Clock::now() - lastReport).count() >= 5) {
                    std::printf("frame-stats: last 5 s %s\n", recent.summary().c_str());
                    std::fflush(stdout);
                    recent.clear();
                    lastReport = Clock::now();
                }
            }
            if (opt.maxFrames > 0 && frames >= opt.maxFrames) break;

            // Frame pacing at the engine's frame interval.
            auto interval = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(director.animationInterval()));
            deadline += interval;
            auto now = Clock::now();
            if (deadline < now - interval) deadline = now;  // fell behind: do not try to catch up
            if (deadline > now) SDL_Delay((Uint32)std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
        }
        if (opt.frameStats) {
            std::printf("frame-stats: total %s\n", stats.summary().c_str());
            std::fflush(stdout);
        }
        settingsStore().flush();
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace desktop
