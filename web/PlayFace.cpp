// The game as a player meets it in the page: real time, sound after the first touch, and everything
// around the frame as in the window (the shell: the side panel or the tray's strip, the lookbook, our
// overlays as the host and its ad services, the mouse and touches as the finger, the wheel, the keys,
// Escape and the browser's back as the back key), and the background while the tab is hidden.
#include <emscripten.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "Content.h"
#include "Page.h"
#include "WebServices.h"
#include "WebShell.h"
#include "app/GameApp.h"
#include "app/GameState.h"
#include "frontend/Screenshot.h"
#include "frontend/Shell.h"
#include "looks/Card.h"
#include "media/sdl/MixerAudio.h"
#include "platform/Settings.h"

namespace web {

namespace {

// What the page does for the panel's buttons: downloads for the screenshot and the lookbook's export,
// the browser's full screen. (The page has no pause key: a hidden tab is the game's background.)
frontend::ShellActions pageActions(frontend::Overlays& overlays) {
    frontend::ShellActions a;
    a.screenshot = [&overlays] {
        std::vector<uint8_t> png;
        if (!stage::encodePng(frontend::captureFrame(&overlays), &png)) {
            frontend::showToast(overlays, "No screenshot: the frame could not be drawn");
            return;
        }
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        char name[64];
        std::strftime(name, sizeof name, "lookbook-%Y%m%d-%H%M%S.png", &tm);
        pageDownload(name, png);
        frontend::showToast(overlays, "Screenshot downloaded");
    };
    a.fullscreen = pageToggleFullscreen;
    a.exportCard = [](looks::Lookbook& book, const looks::Look& look, std::string* said, std::string* why) {
        std::vector<uint8_t> png;
        if (!book.card(look.id, &png, why)) return false;
        // The browser keeps its downloads apart itself; the look's number tells two of a day apart.
        const std::string name = "Lookbook-" + looks::lookDate(look.savedMs) + "-" + std::to_string(look.id) + ".png";
        pageDownload(name, png);
        *said = "downloaded as " + name;
        return true;
    };
    return a;
}

std::string jsonNames(const std::vector<std::string>& names) {
    std::string out = "[";
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ",\"" : "\"") + names[i] + "\"";
    return out + "]";
}

class PlayFace : public Face {
public:
    bool start() {
        auto& director = stage::Director::get();
        director.textures().setSearchPath({"/content"});
        // The first screen's pictures before anything else (they arrive while the rest starts), then the
        // rest of the pack behind them.
        startPageContent();
        first_ = GameApp::firstScenePictures();
        director.textures().prefetch(first_);
        fetchTheRest();
        device_ = pageDevice();
        output_ = pageCanvasSize();
        if (!canvas_.open(output_)) return false;
        director.setAudio(
            std::make_shared<stage::MixerAudio>(director.contentResolver(), stage::MixerAudio::kChannels,
                                                director.contentArrivals()));
        services_ = std::make_unique<WebServices>([this] { quit(); });
        services_->install(stage::SqliteStore::open(storePathIn("/data")));
        director.setView(std::make_unique<stage::View>("Lookbook", device_));
        shell_ = std::make_unique<frontend::Shell>(device_, services_->overlays(), services_->tray(), "/data",
                                                   pageActions(services_->overlays()));
        shell_->setOutput((int)output_.width, (int)output_.height);
        return true;
    }

    // The game starts once its first screen can be drawn whole; until then the page's loading screen
    // stays, and touches on it go nowhere.
    bool launched() {
        if (app_) return true;
        if (anyComing(first_)) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
            return false;
        }
        pageStarted();
        app_ = std::make_unique<GameApp>();
        app_->applicationDidFinishLaunching();
        last_ = emscripten_get_now();
        if (background_) app_->applicationDidEnterBackground();
        return true;
    }

    void frame() override {
        if (ended_ || !launched()) return;
        auto& director = stage::Director::get();
        // The page's size follows the browser's window; the canvas follows the page.
        const stage::Size size = pageCanvasSize();
        if (size.width != output_.width || size.height != output_.height) {
            output_ = size;
            canvas_.resize(size);
        }
        shell_->setOutput((int)output_.width, (int)output_.height);
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (director.hasEnded()) {
            quit();
            return;
        }
        double now = emscripten_get_now();
        // Real time, capped so that a stalled tab does not jump the game.
        double dt = std::min(0.1, (now - last_) / 1000.0);
        last_ = now;
        if (background_) return;
        services_->overlays().ensureTicking();
        director.step((float)dt);
        shell_->draw(canvas_.renderer());
        canvas_.present();
    }

    int command(const std::string&, std::string& out) override {
        out = "the page is playing; open it with ?automation to drive it by script";
        return 2;
    }

    void visibility(bool hidden) override {
        if (hidden == background_ || ended_) return;
        background_ = hidden;
        shell_->setPaused(hidden);
        if (!app_) return;
        if (hidden) {
            app_->applicationDidEnterBackground();
        } else {
            app_->applicationWillEnterForeground();
            last_ = emscripten_get_now();
        }
    }

    void back() override {
        if (!ended_ && app_) shell_->back();
    }

    std::string front() override {
        const frontend::WindowLayout l = shell_->layout();
        std::vector<std::string> trayNames;
        for (auto& m : services_->tray().shown()) trayNames.push_back(m.name);
        frontend::LookbookOverlay& book = shell_->lookbook();
        return "{\"frame\":[" + std::to_string(l.frame.x) + "," + std::to_string(l.frame.y) + "," +
               std::to_string(l.frame.w) + "," + std::to_string(l.frame.h) + "],\"canvas\":[" +
               std::to_string((int)output_.width) + "," + std::to_string((int)output_.height) +
               "],\"panel\":" + (l.panel ? "true" : "false") +
               ",\"overlays\":" + jsonNames(services_->overlays().openNames()) + ",\"tray\":" + jsonNames(trayNames) +
               ",\"lookbook\":{\"open\":" + (book.isOpen() ? "true" : "false") +
               ",\"looks\":" + std::to_string(book.shown().size()) + ",\"card\":" +
               (book.showingCard() ? "true" : "false") + "}}";
    }

private:
    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as fingers below; their mouse copies are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ >= 0) break;
            finger_ = kMouse;
            shell_->pointerDown(clamp(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ != kMouse) break;
            shell_->pointerMove(clamp(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ != kMouse) break;
            finger_ = -1;
            shell_->pointerUp(clamp(e.button.x, e.button.y));
            break;
        // One finger is the game's finger; others are ignored until it lifts.
        case SDL_FINGERDOWN:
            if (finger_ >= 0) break;
            finger_ = (long long)e.tfinger.fingerId & 0x7fffffff;
            shell_->pointerDown(fingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (finger_ != ((long long)e.tfinger.fingerId & 0x7fffffff)) break;
            shell_->pointerMove(fingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (finger_ != ((long long)e.tfinger.fingerId & 0x7fffffff)) break;
            finger_ = -1;
            shell_->pointerUp(fingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        // The wheel moves the open lookbook or the strip under the pointer, as in the window.
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // SDL's browser backend counts the vertical turn in notches (100 page pixels each) but
            // passes the horizontal one in pixels.
            shell_->wheel(clamp(x, y), {e.wheel.preciseX / 100.0f, e.wheel.preciseY});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) shell_->key(e.key.keysym.sym, e.key.keysym.mod, e.type == SDL_KEYDOWN);
            break;
        default:
            break;
        }
    }

    // A point of the canvas in its pixels, kept on it.
    stage::Vec2 clamp(int x, int y) const {
        return {std::clamp((float)x, 0.0f, output_.width - 1), std::clamp((float)y, 0.0f, output_.height - 1)};
    }
    stage::Vec2 fingerPixels(float x, float y) const { return clamp((int)(x * output_.width), (int)(y * output_.height)); }

    // Reached from the host's quit action and from frame() when the director has ended; the flag
    // makes the second arrival harmless. Settings are flushed before the loop is cancelled and the
    // page is told.
    void quit() {
        if (ended_) return;
        ended_ = true;
        settingsStore().flush();
        stage::Director::get().audio().stopBackgroundMusic();
        stage::Director::get().audio().stopAllEffects();
        emscripten_cancel_main_loop();
        pageEnded();
    }

    static constexpr long long kMouse = 1LL << 40;
    stage::Size device_, output_;
    Canvas canvas_;
    std::unique_ptr<WebServices> services_;
    std::unique_ptr<frontend::Shell> shell_;
    std::unique_ptr<GameApp> app_;
    std::vector<std::string> first_;
    double last_ = 0;
    bool background_ = false, ended_ = false;
    long long finger_ = -1;
};

} // namespace

std::unique_ptr<Face> makePlayFace() {
    auto f = std::make_unique<PlayFace>();
    if (!f->start()) return nullptr;
    return f;
}

} // namespace web
