#include "Window.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "AudioDevice.h"
#include "Desktop.h"
#include "FrameStats.h"
#include "Letterbox.h"
#include "Screenshot.h"
#include "SdlHandles.h"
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

// Sleeps to the engine's frame interval. A frame that ran late moves the schedule instead of being
// caught up with a burst of short frames.
class FramePacer {
public:
    void wait(double intervalSeconds) {
        auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(intervalSeconds));
        deadline_ += interval;
        auto now = Clock::now();
        if (deadline_ < now - interval) deadline_ = now;
        if (deadline_ > now)
            SDL_Delay((Uint32)std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - now).count());
    }

private:
    Clock::time_point deadline_ = Clock::now();
};

// The game in an open window: SDL's events become touches and keys (event translation), each frame
// steps and draws the game (frame), and the loop sleeps to the frame interval (pacing). Every key the
// desktop adds is handled in onKey; where things sit in the window is decided in layout().
class GameWindow {
public:
    GameWindow(const WindowOptions& opt, std::string dataDir, SDL_Window* window, SDL_Renderer* sdl, Desktop& desk)
        : opt_(opt), dataDir_(std::move(dataDir)), window_(window), sdl_(sdl), desk_(desk), renderer_(sdl) {}

    int run();

private:
    bool ended() const { return stage::Director::get().hasEnded() || desk_.quitRequested(); }

    // ---- event translation
    void handle(const SDL_Event& e);
    void onWindowEvent(const SDL_WindowEvent& e);
    void onMouseDown(const SDL_MouseButtonEvent& e);
    void onMouseMove(const SDL_MouseMotionEvent& e);
    void onMouseUp(const SDL_MouseButtonEvent& e);
    void onKey(const SDL_KeyboardEvent& e);
    void enterBackground();
    void leaveBackground();
    void saveScreenshot();

    // ---- frame
    void frame();
    void reportFrameTime(double ms);

    // ---- where things sit in the output (pixels)
    Letterbox layout() const;
    stage::Vec2 toDevice(int windowX, int windowY, bool* inside) const;
    stage::Vec2 toWorld(stage::Vec2 devicePx) const { return stage::Director::get().view()->pixelToWorld(devicePx); }

    const WindowOptions& opt_;
    std::string dataDir_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    Desktop& desk_;
    stage::SdlRenderer renderer_;
    stage::DrawList list_;
    FramePacer pacer_;

    FrameStats stats_, recent_;
    Clock::time_point last_ = Clock::now(), lastReport_ = Clock::now();
    int frames_ = 0;

    GameApp* app_ = nullptr;
    bool background_ = false;
    bool mouseDown_ = false;
    bool overlayTouch_ = false;  // whether the touch in progress belongs to the overlays or the game
    bool backTaken_ = false;     // a back press that closed an overlay keeps its release
};

int GameWindow::run() {
    auto& director = stage::Director::get();
    // The window is the engine's view: the device frame in pixels.
    director.setView(std::make_unique<stage::View>("Lookbook", opt_.device));
    GameApp app;
    app_ = &app;
    app.applicationDidFinishLaunching();
    announceSettingsStore(); // a store that keeps nothing is said over the first screen

    while (!ended()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (ended()) break;
        if (background_) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        frame();
        if (opt_.maxFrames > 0 && frames_ >= opt_.maxFrames) break;
        pacer_.wait(director.animationInterval());
    }
    if (opt_.frameStats) {
        std::printf("frame-stats: total %s\n", stats_.summary().c_str());
        std::fflush(stdout);
    }
    settingsStore().flush();
    app_ = nullptr;
    return 0;
}

// ---- event translation

void GameWindow::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        desk_.requestQuit();
        break;
    case SDL_WINDOWEVENT:
        onWindowEvent(e.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
        onMouseDown(e.button);
        break;
    case SDL_MOUSEMOTION:
        onMouseMove(e.motion);
        break;
    case SDL_MOUSEBUTTONUP:
        onMouseUp(e.button);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        onKey(e.key);
        break;
    default:
        break;
    }
}

void GameWindow::onWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) leaveBackground();
        break;
    default:
        break;
    }
}

void GameWindow::enterBackground() {
    if (background_) return;
    background_ = true;
    app_->applicationDidEnterBackground();
}

void GameWindow::leaveBackground() {
    if (!background_) return;
    background_ = false;
    app_->applicationWillEnterForeground();
    last_ = Clock::now();  // the time away is not game time
}

void GameWindow::onMouseDown(const SDL_MouseButtonEvent& e) {
    if (e.button != SDL_BUTTON_LEFT || mouseDown_) return;
    bool inside = false;
    stage::Vec2 px = toDevice(e.x, e.y, &inside);
    if (!inside) return;
    mouseDown_ = true;
    overlayTouch_ = desk_.overlays().touchDown(0, toWorld(px));
    if (!overlayTouch_) stage::Director::get().touchDownPixels(0, px);
}

void GameWindow::onMouseMove(const SDL_MouseMotionEvent& e) {
    if (!mouseDown_) return;
    stage::Vec2 px = toDevice(e.x, e.y, nullptr);
    if (overlayTouch_)
        desk_.overlays().touchMove(0, toWorld(px));
    else
        stage::Director::get().touchMovePixels(0, px);
}

void GameWindow::onMouseUp(const SDL_MouseButtonEvent& e) {
    if (e.button != SDL_BUTTON_LEFT || !mouseDown_) return;
    mouseDown_ = false;
    stage::Vec2 px = toDevice(e.x, e.y, nullptr);
    if (overlayTouch_)
        desk_.overlays().touchUp(0, toWorld(px));
    else
        stage::Director::get().touchUpPixels(0, px);
}

// Every key of the window. The desktop's own keys come first; what is left goes to the game as its
// back key or as some other key.
void GameWindow::onKey(const SDL_KeyboardEvent& e) {
    if (e.repeat) return;
    bool down = e.type == SDL_KEYDOWN;
    SDL_Keycode k = e.keysym.sym;
    if (k == SDLK_F12) {
        if (down) saveScreenshot();
        return;
    }
    bool back = k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
    // A back press that closed an overlay is the overlay's, release included.
    if (back && down && backToOverlays(desk_.overlays())) {
        backTaken_ = true;
        return;
    }
    if (back && !down && backTaken_) {
        backTaken_ = false;
        return;
    }
    stage::KeyCode code = back ? stage::KeyCode::Back : stage::KeyCode::Other;
    if (down)
        stage::Director::get().keyDown(code);
    else
        stage::Director::get().keyUp(code);
}

void GameWindow::saveScreenshot() {
    std::string path = screenshotPath(dataDir_);
    stage::Image img = captureFrame(&desk_.overlays());
    if (!img.empty() && stage::writePng(path, img)) {
        std::printf("screenshot saved to %s\n", path.c_str());
        std::fflush(stdout);
        showToast(desk_.overlays(), "Screenshot saved");
    } else {
        std::fprintf(stderr, "lookbook: could not save a screenshot to %s\n", path.c_str());
    }
}

// ---- frame

void GameWindow::frame() {
    auto& director = stage::Director::get();
    auto start = Clock::now();
    // Real time, capped so that a stall (a dragged window, a debugger) does not jump the game.
    double dt = std::min(0.1, std::chrono::duration<double>(start - last_).count());
    last_ = start;
    desk_.overlays().ensureTicking();
    director.step((float)dt);
    buildFrame(list_, &desk_.overlays());

    Letterbox lb = layout();
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 24, 18, 30, 255);
    SDL_RenderClear(sdl_);
    // The device's screen is black where the game draws nothing; the bars around it are not.
    SDL_Rect screen{lb.x, lb.y, lb.w, lb.h};
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderFillRect(sdl_, &screen);
    renderer_.setOutputRect(screen);
    renderer_.render(list_, director.visibleSize());
    SDL_RenderPresent(sdl_);
    ++frames_;
    reportFrameTime(msSince(start));
}

void GameWindow::reportFrameTime(double ms) {
    if (!opt_.frameStats) return;
    stats_.add(ms);
    recent_.add(ms);
    if (std::chrono::duration<double>(Clock::now() - lastReport_).count() >= 5) {
        std::printf("frame-stats: last 5 s %s\n", recent_.summary().c_str());
        std::fflush(stdout);
        recent_.clear();
        lastReport_ = Clock::now();
    }
}

// ---- layout

// The device frame in the output's pixels (which on a HiDPI screen are more than the window's points).
Letterbox GameWindow::layout() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    return fitDevice(opt_.device, ow, oh);
}

stage::Vec2 GameWindow::toDevice(int x, int y, bool* inside) const {
    int ow, oh, ww, wh;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    float fx = ww > 0 ? (float)ow / ww : 1, fy = wh > 0 ? (float)oh / wh : 1;
    return outputToDevice(layout(), opt_.device, {x * fx, y * fy}, inside);
}

// The video drivers that show a window to someone: the display the environment names, then the
// console's. SDL would otherwise fall back to drawing off screen, and the game would run unseen.
// An SDL_VIDEODRIVER of the player's own choosing wins over this.
bool chooseVideoDrivers() {
    std::string drivers;
    auto add = [&](const char* name) { drivers += (drivers.empty() ? "" : ",") + std::string(name); };
    auto set = [](const char* var) {
        const char* v = std::getenv(var);
        return v && *v;
    };
    if (set("SDL_VIDEODRIVER")) return true;
    if (set("DISPLAY")) add("x11");
    if (set("WAYLAND_DISPLAY")) add("wayland");
    if (drivers.empty()) return false;
    add("KMSDRM");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return true;
}

void noDisplay(const char* why) {
    std::fprintf(stderr,
                 "lookbook: no display to open a window on (%s); './run demo' shows every screen as pictures, "
                 "'lookbook --headless --script FILE' plays without a window\n",
                 why);
}

RendererHandle createRenderer(SDL_Window* window) {
    RendererHandle r(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!r) r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    return r;
}

} // namespace

int runWindow(const WindowOptions& opt) {
    if (!chooseVideoDrivers()) {
        noDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return 1;
    }
    SdlSession sdlSession(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdlSession.ok()) {
        noDisplay(SDL_GetError());
        return 1;
    }
    std::string dataDir = opt.dataDir.empty() ? defaultDataDir() : opt.dataDir;
    if (!makeFolders(dataDir)) {
        std::fprintf(stderr, "lookbook: cannot create the data folder %s\n", dataDir.c_str());
        return 1;
    }

    auto& director = stage::Director::get();
    director.textures().setSearchPath({opt.contentDir});
    setSettingsStore(stage::SqliteStore::open(storePathIn(dataDir)));
    quietAudioLibraries();
    director.setAudio(std::make_shared<stage::MixerAudio>());
    setAnalytics(std::make_shared<JsonLinesAnalytics>(dataDir + "/analytics.jsonl"));

    DesktopOptions dopt;
    dopt.offline = opt.offline;
    dopt.storeUrl = appSettings().storeUrl;
    Desktop desk(dopt);
    desk.install();
    if (settingsStore().status() == stage::StoreStatus::Locked) {
        // No window yet to draw the host's message in: the system's own box, and the terminal.
        const std::string text = settingsStore().statusText();
        std::fprintf(stderr, "lookbook: %s\n", text.c_str());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lookbook", text.c_str(), nullptr);
        return 1;
    }

    int winW, winH;
    initialWindowSize(opt.device, &winW, &winH);
    WindowHandle window(SDL_CreateWindow("Lookbook", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        std::fprintf(stderr, "lookbook: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetWindowMinimumSize(window.get(), 120, 200);
    RendererHandle sdl = createRenderer(window.get());
    if (!sdl) {
        std::fprintf(stderr, "lookbook: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl.get(), &info);
    if (opt.frameStats) std::printf("renderer: %s\n", info.name);

    return GameWindow(opt, dataDir, window.get(), sdl.get(), desk).run();
}

} // namespace desktop
