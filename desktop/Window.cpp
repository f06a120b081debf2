#include "Window.h"

#include <SDL.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "AudioDevice.h"
#include "CardExport.h"
#include "Desktop.h"
#include "FrameStats.h"
#include "SdlHandles.h"
#include "UserFiles.h"
#include "WindowManager.h"
#include "WindowPlacement.h"
#include "frontend/Letterbox.h"
#include "frontend/Screenshot.h"
#include "frontend/Shell.h"
#include "frontend/Tray.h"
#include "app/GameApp.h"
#include "app/GameState.h"
#include "media/sdl/MixerAudio.h"
#include "platform/Analytics.h"
#include "platform/DataFolder.h"
#include "platform/Settings.h"
#include "render/sdl/SdlRenderer.h"

namespace desktop {

using namespace frontend;

namespace {

using Clock = std::chrono::steady_clock;

// Pictures decoded ahead taken over and uploaded per frame: about one full-screen picture (at least one).
constexpr size_t kAheadBytesPerFrame = size_t(8) << 20;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// With LOOKBOOK_FIRST_PRESENT set the program prints when its first frame was presented (the monotonic
// clock, so that whoever started it can subtract the moment of its exec) and where the time went since
// runWindow began, then quits: a tool for measuring start-up, out of the player's way.
struct StartupClock {
    bool on = std::getenv("LOOKBOOK_FIRST_PRESENT") != nullptr;
    Clock::time_point start = Clock::now(), lap = start;
    std::string parts;
    void mark(const char* what) {
        if (!on) return;
        const auto now = Clock::now();
        char buf[64];
        std::snprintf(buf, sizeof buf, " %s_ms=%.1f", what, std::chrono::duration<double, std::milli>(now - lap).count());
        parts += buf;
        lap = now;
    }
    void presented() {
        mark("frame");
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
        std::printf("first-present: monotonic_ns=%lld%s\n", (long long)ns, parts.c_str());
        std::fflush(stdout);
    }
};
StartupClock& startupClock() {
    static StartupClock c;
    return c;
}

// Window size for the device frame: as large as fits 90 % of the usable desktop, never above 1:1, with
// the side panel's column beside it when that fits too.
void initialWindowSize(stage::Size device, int* w, int* h) {
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    float s = std::min({usable.w * 0.9f / device.width, usable.h * 0.9f / device.height, 1.0f});
    *w = std::max(kMinWindowWidth, (int)(device.width * s));
    *h = std::max(kMinWindowHeight, (int)(device.height * s));
    const float unit = std::min(column::kLargestUnit, *h / column::kHeight);
    const int columnW = (int)std::ceil(column::kWidth * unit);
    if (unit >= column::kNarrowestUnit && *w + columnW <= usable.w * 0.95f) *w += columnW;
}

std::vector<Rect4> usableDisplays() {
    std::vector<Rect4> out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

// The program's icon from the content pack (drawn there at several sizes; a window carries one).
void setWindowIcon(SDL_Window* window, const std::string& contentDir) {
    stage::Image img;
    if (!stage::decodePng(contentDir + "/lookbook-icon-64.png", &img)) return;
    SurfaceHandle icon(SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32, img.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (icon) SDL_SetWindowIcon(window, icon.get());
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
    // A name is taken by whatever stands there (looked at, never opened: it may be a FIFO).
    struct stat st {};
    for (int i = 2; ::lstat(path.c_str(), &st) == 0; ++i) path = base + "-" + std::to_string(i) + ".png";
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

// The game in an open window: SDL's events become points of the output and keys for the shell (event
// translation), each frame steps and draws the game (frame), and the loop sleeps to the frame interval
// (pacing). The shell lays out the frame, the panel and the tray and routes input among them; the
// window keeps what only it can do: full screen, pause, screenshots into the data folder.
class GameWindow {
public:
    GameWindow(const WindowOptions& opt, std::string dataDir, SDL_Window* window, SDL_Renderer* sdl, Desktop& desk)
        : opt_(opt), dataDir_(std::move(dataDir)), window_(window), sdl_(sdl), desk_(desk), renderer_(sdl),
          shell_(opt.device, desk.overlays(), desk.tray(), dataDir_,
                 {[this] { saveScreenshot(); }, [this] { toggleFullscreen(); },
                  [this] { setPaused(PauseKey, !(paused_ & PauseKey)); },
                  [this] {
                      if (background_ && !(paused_ & Minimised)) draw();
                  },
                  exportToPictures()}) {
        rememberWindowedPlace();
    }
    void restoreTo(Rect4 windowed) { windowed_ = windowed; }
    // Full screen from the start (the window opened at its windowed place).
    void startFullscreen() { setFullscreen(true); }
    // The window's place as it should open next time.
    WindowPlacement placement() {
        if (!fullscreen_) rememberWindowedPlace();
        return {windowed_, fullscreen_};
    }

    int run();

private:
    bool ended() const { return stage::Director::get().hasEnded() || desk_.quitRequested(); }

    // ---- event translation
    void handle(const SDL_Event& e);
    void onWindowEvent(const SDL_WindowEvent& e);
    void onMouseDown(const SDL_MouseButtonEvent& e);
    void onMouseMove(const SDL_MouseMotionEvent& e);
    void onMouseUp(const SDL_MouseButtonEvent& e);
    void onWheel(const SDL_MouseWheelEvent& e);
    void onKey(const SDL_KeyboardEvent& e);
    void saveScreenshot();

    // ---- window behaviour
    // The game runs while none of these holds, and is in the phone's background otherwise.
    enum Pause : unsigned { Minimised = 1, Unfocused = 2, PauseKey = 4 };
    void setPaused(Pause why, bool on);
    void toggleFullscreen();
    void setFullscreen(bool on);
    void rememberWindowedPlace();

    // ---- frame
    void frame();
    void draw();
    void reportFrameTime(double ms);

    // ---- window points to the output's pixels (more than the window's points on a HiDPI screen)
    stage::Vec2 toOutput(int windowX, int windowY);

    const WindowOptions& opt_;
    std::string dataDir_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    Desktop& desk_;
    stage::SdlRenderer renderer_;
    Shell shell_;
    FramePacer pacer_;

    FrameStats stats_, recent_;
    Clock::time_point last_ = Clock::now(), lastReport_ = Clock::now();
    int frames_ = 0;

    GameApp* app_ = nullptr;
    unsigned paused_ = 0;  // Pause reasons
    bool background_ = false;
    bool fullscreen_ = false;
    bool ownFullscreen_ = false;  // filling the screen by itself (no window manager to ask)
    Rect4 windowed_;  // the window's place when not full screen
};

int GameWindow::run() {
    auto& director = stage::Director::get();
    // The window is the engine's view: the device frame in pixels.
    director.setView(std::make_unique<stage::View>("Lookbook", opt_.device));
    GameApp app;
    app_ = &app;
    app.applicationDidFinishLaunching();
    announceSettingsStore(); // a store that keeps nothing is said over the first screen
    startupClock().mark("launch");

    while (!ended()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (ended()) break;
        if (background_) {
            if (SDL_WaitEventTimeout(nullptr, 100)) last_ = Clock::now();
            continue;
        }
        frame();
        if (frames_ == 1 && startupClock().on) {
            startupClock().presented();
            break;
        }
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
    case SDL_MOUSEWHEEL:
        onWheel(e.wheel);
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
        setPaused(Minimised, true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) setPaused(Minimised, false);
        // A paused game is not drawn each frame; what the window shows is drawn again when it is uncovered.
        if (background_ && !(paused_ & Minimised)) draw();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!opt_.keepRunningUnfocused) setPaused(Unfocused, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        setPaused(Unfocused, false);
        break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (!fullscreen_) rememberWindowedPlace();
        if (background_ && !(paused_ & Minimised)) draw();
        break;
    default:
        break;
    }
}

// Paused as a phone's game in the background: the game hears of the first reason and of the last one
// going, the time away is not game time, and a note says why where the window can be seen.
void GameWindow::setPaused(Pause why, bool on) {
    paused_ = on ? paused_ | why : paused_ & ~why;
    bool background = paused_ != 0;
    if (paused_ & (PauseKey | Unfocused))
        showNote(desk_.overlays(), overlay::kPausedNote, paused_ & PauseKey ? "Paused: P to play on" : "Paused");
    else
        desk_.tray().close(overlay::kPausedNote);
    if (background != background_) {
        background_ = background;
        shell_.setPaused(background);
        if (background) {
            app_->applicationDidEnterBackground();
        } else {
            app_->applicationWillEnterForeground();
            last_ = Clock::now();
        }
    }
    if (background_ && !(paused_ & Minimised)) draw();
}

void GameWindow::onMouseDown(const SDL_MouseButtonEvent& e) {
    if (e.button == SDL_BUTTON_LEFT) shell_.pointerDown(toOutput(e.x, e.y));
}

void GameWindow::onMouseMove(const SDL_MouseMotionEvent& e) { shell_.pointerMove(toOutput(e.x, e.y)); }

void GameWindow::onMouseUp(const SDL_MouseButtonEvent& e) {
    if (e.button == SDL_BUTTON_LEFT) shell_.pointerUp(toOutput(e.x, e.y));
}

void GameWindow::onWheel(const SDL_MouseWheelEvent& e) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    const float flip = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    const float nx = e.preciseX != 0 ? e.preciseX : (float)e.x, ny = e.preciseY != 0 ? e.preciseY : (float)e.y;
    shell_.wheel(toOutput(x, y), {nx * flip, ny * flip});
}

// Every key of the window goes through the shell, which gives the window's own (F11, F12, P) back as
// actions.
void GameWindow::onKey(const SDL_KeyboardEvent& e) {
    if (!e.repeat) shell_.key(e.keysym.sym, e.keysym.mod, e.type == SDL_KEYDOWN);
}

// Full screen on the desktop's own resolution: the frame fills the screen's height in real pixels,
// with bars beside it, drawn sharp at that size rather than stretched from a smaller one. The window
// manager is asked for it; without one the window fills its display itself, so that the window and
// what is laid out in it always agree.
void GameWindow::toggleFullscreen() { setFullscreen(!fullscreen_); }

void GameWindow::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (on) rememberWindowedPlace();
    if (on && !windowManagerGrantsFullScreen(window_)) {
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) {
            std::fprintf(stderr, "lookbook: cannot switch full screen: %s\n", SDL_GetError());
            return;
        }
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
        fullscreen_ = ownFullscreen_ = true;
        return;
    }
    if (!on && ownFullscreen_) {
        ownFullscreen_ = fullscreen_ = false;
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        return;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "lookbook: cannot switch full screen: %s\n", SDL_GetError());
        return;
    }
    fullscreen_ = on;
    if (!on) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

void GameWindow::rememberWindowedPlace() {
    if (ownFullscreen_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED))) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
}

void GameWindow::saveScreenshot() {
    std::string path = screenshotPath(dataDir_);
    stage::Image img = captureFrame(&desk_.overlays());
    if (!img.empty() && stage::writePng(path, img)) {
        // A notice like the log's: standard output stays for what the command line asks for.
        std::fprintf(stderr, "screenshot saved to %s\n", path.c_str());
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
    // Pictures decoded ahead for the next screen reach the GPU a bounded slice per frame.
    renderer_.uploadAhead(director.textures(), kAheadBytesPerFrame);
    draw();
    ++frames_;
    reportFrameTime(msSince(start));
}

// Draws what the game and the overlays show now (also while paused, without stepping).
void GameWindow::draw() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    shell_.setOutput(ow, oh);
    shell_.draw(renderer_);
    SDL_RenderPresent(sdl_);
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

stage::Vec2 GameWindow::toOutput(int x, int y) {
    int ow, oh, ww, wh;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    shell_.setOutput(ow, oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    const float fx = ww > 0 ? (float)ow / ww : 1, fy = wh > 0 ? (float)oh / wh : 1;
    return {x * fx, y * fy};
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
                 "lookbook: no display to open a window on (%s); 'lookbook --storyboard DIR' writes every screen "
                 "as pictures, 'lookbook --headless --script FILE' plays without a window\n",
                 why);
}

// Joins a start-up thread on every way out.
struct Joined {
    std::thread& t;
    ~Joined() {
        if (t.joinable()) t.join();
    }
};

RendererHandle createRenderer(SDL_Window* window) {
    RendererHandle r(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!r) r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    return r;
}

} // namespace

int runWindow(const WindowOptions& opt) {
    startupClock();
    if (!chooseVideoDrivers()) {
        noDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return 1;
    }
    std::string dataDir = opt.dataDir.empty() ? defaultDataDir() : opt.dataDir;
    if (!makeFolders(dataDir)) {
        std::fprintf(stderr, "lookbook: cannot create the data folder %s\n", dataDir.c_str());
        return 1;
    }
    // Before anything of the folder is read: a second copy would save over what the first one earns. (The
    // message box needs no window, nor SDL started.)
    std::unique_ptr<stage::FileLock> folderLock;
    if (std::string refusal; !holdDataFolder(dataDir, &folderLock, &refusal)) {
        std::fprintf(stderr, "lookbook: %s\n", refusal.c_str());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lookbook is already running", refusal.c_str(), nullptr);
        return 2;
    }

    // The store opens (and on a first start is made) on a thread of its own while the window and its
    // renderer are made: the game needs it only at its launch.
    std::unique_ptr<stage::SqliteStore> store;
    std::thread opening([&store, path = storePathIn(dataDir)] { store = stage::SqliteStore::open(path); });
    Joined storeJoined{opening};
    SdlSession sdlSession(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdlSession.ok()) {
        noDisplay(SDL_GetError());
        return 1;
    }
    startupClock().mark("video");

    // Where it was last time, when that is known and still on a display; else centred at a size that fits.
    Rect4 place{(int)SDL_WINDOWPOS_CENTERED, (int)SDL_WINDOWPOS_CENTERED, 0, 0};
    initialWindowSize(opt.device, &place.w, &place.h);
    std::string placementFile = windowPlacementPath();
    std::string unread;
    std::optional<WindowPlacement> remembered = readWindowPlacement(placementFile, &unread);
    if (!unread.empty()) std::fprintf(stderr, "lookbook: the window's place is not read: %s\n", unread.c_str());
    if (remembered) place = ontoDisplays(remembered->window, usableDisplays());
    const bool fullscreen = remembered && remembered->fullscreen;

    auto& director = stage::Director::get();
    director.textures().setSearchPath({opt.contentDir});
    // The window decodes the next screen's pictures while the current one plays (headless runs do not),
    // and the first screen's while the window and its renderer are made, at the size it will show them.
    director.textures().setDecodeAhead(true);
    SDL_DisplayMode desktopMode{};
    const bool whole = fullscreen && SDL_GetDesktopDisplayMode(0, &desktopMode) == 0;
    director.textures().setAheadFit(whole ? std::max(desktopMode.w, desktopMode.h) : std::max(place.w, place.h));
    director.textures().prefetch(GameApp::firstScenePictures());

    // The audio device can take a tenth of a second to open: on a thread of its own too.
    quietAudioLibraries();
    std::shared_ptr<stage::MixerAudio> audio;
    std::thread sounding([&audio, resolve = director.contentResolver(), arrivals = director.contentArrivals()] {
        audio = std::make_shared<stage::MixerAudio>(resolve, stage::MixerAudio::kChannels, arrivals);
    });
    Joined soundJoined{sounding};

    // Hidden and unnamed until the store is known to be usable: a store another copy of the game holds
    // ends the start with the system's message box and no window of ours.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    WindowHandle window(SDL_CreateWindow("", place.x, place.y, place.w, place.h, flags));
    if (!window) {
        std::fprintf(stderr, "lookbook: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetWindowMinimumSize(window.get(), kMinWindowWidth, kMinWindowHeight);
    setWindowIcon(window.get(), opt.contentDir);
    startupClock().mark("window");
    RendererHandle sdl = createRenderer(window.get());
    if (!sdl) {
        std::fprintf(stderr, "lookbook: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    startupClock().mark("renderer");
    opening.join();
    startupClock().mark("store");
    sounding.join();
    director.setAudio(audio);
    startupClock().mark("audio");
    if (store->status() == stage::StoreStatus::Locked) {
        // The window was never shown, and goes before the system's own box (and the terminal) says why.
        sdl.reset();
        window.reset();
        const std::string text = store->statusText();
        std::fprintf(stderr, "lookbook: %s\n", text.c_str());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lookbook", text.c_str(), nullptr);
        return 1;
    }
    DesktopOptions dopt;
    dopt.offline = opt.offline;
    dopt.storeUrl = appSettings().storeUrl;
    Desktop desk(dopt);
    Services services;
    services.analytics = std::make_shared<JsonLinesAnalytics>(dataDir + "/analytics.jsonl");
    services.store = std::move(store);
    desk.install(std::move(services));
    SDL_SetWindowTitle(window.get(), "Lookbook");
    SDL_ShowWindow(window.get());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl.get(), &info);
    if (opt.frameStats) std::printf("renderer: %s\n", info.name);

    GameWindow game(opt, dataDir, window.get(), sdl.get(), desk);
    // Full screen from the start, switched as F11 does; the windowed place to come back to is the
    // remembered one.
    if (fullscreen) {
        game.startFullscreen();
        game.restoreTo(place);
    }
    int status = game.run();
    std::string unsaved;
    if (!placementFile.empty() && !writeWindowPlacement(placementFile, game.placement(), &unsaved))
        std::fprintf(stderr, "lookbook: the window's place is not remembered: %s\n", unsaved.c_str());
    return status;
}

} // namespace desktop
