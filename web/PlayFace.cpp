// The game as a player meets it in the page: real time, sound after the first touch, the mouse and
// touches as the finger, the wheel over the item strips, Escape and the browser's back as the back key, the page's overlays as the
// host and its ad services, and the background while the tab is hidden.
#include <emscripten.h>

#include <algorithm>

#include "Page.h"
#include "WebServices.h"
#include "WebShell.h"
#include "app/GameApp.h"
#include "app/GameState.h"
#include "media/sdl/MixerAudio.h"
#include "platform/Settings.h"

namespace web {

namespace {

class PlayFace : public Face {
public:
    bool start() {
        device_ = pageDevice();
        if (!canvas_.open(device_)) return false;
        auto& director = stage::Director::get();
        director.textures().setSearchPath({"/content"});
        setSettingsStore(stage::SqliteStore::open(storePathIn("/data")));
        director.setAudio(std::make_shared<stage::MixerAudio>());
        installWebServices([this] { quit(); });
        director.setView(std::make_unique<stage::View>("Lookbook", device_));
        app_ = std::make_unique<GameApp>();
        app_->applicationDidFinishLaunching();
        last_ = emscripten_get_now();
        return true;
    }

    void frame() override {
        if (ended_) return;
        auto& director = stage::Director::get();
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
        director.step((float)dt);
        canvas_.draw();
    }

    int command(const std::string&, std::string& out) override {
        out = "the page is playing; open it with ?automation to drive it by script";
        return 2;
    }

    bool pageEvent(const std::string& name, float value) override { return handlePageEvent(name, value); }

    void visibility(bool hidden) override {
        if (hidden == background_ || ended_) return;
        background_ = hidden;
        if (hidden) {
            app_->applicationDidEnterBackground();
        } else {
            app_->applicationWillEnterForeground();
            last_ = emscripten_get_now();
        }
    }

    void back() override {
        if (ended_) return;
        stage::Director::get().keyDown(stage::KeyCode::Back);
        stage::Director::get().keyUp(stage::KeyCode::Back);
    }

private:
    void handle(const SDL_Event& e) {
        auto& director = stage::Director::get();
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as fingers below; their mouse copies are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ >= 0) break;
            finger_ = kMouse;
            director.touchDownPixels(0, clamp(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ != kMouse) break;
            director.touchMovePixels(0, clamp(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ != kMouse) break;
            finger_ = -1;
            director.touchUpPixels(0, clamp(e.button.x, e.button.y));
            break;
        // One finger is the game's finger; others are ignored until it lifts.
        case SDL_FINGERDOWN:
            if (finger_ >= 0) break;
            finger_ = (long long)e.tfinger.fingerId & 0x7fffffff;
            director.touchDownPixels(0, fingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (finger_ != ((long long)e.tfinger.fingerId & 0x7fffffff)) break;
            director.touchMovePixels(0, fingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (finger_ != ((long long)e.tfinger.fingerId & 0x7fffffff)) break;
            finger_ = -1;
            director.touchUpPixels(0, fingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        // The wheel moves the strip under the pointer as a drag would, as in the window; not while the
        // finger is down or the game is in the background (the page's overlays take their own wheel).
        case SDL_MOUSEWHEEL: {
            if (finger_ >= 0 || background_) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            if (x < 0 || y < 0 || x >= device_.width || y >= device_.height) break;
            // SDL's browser backend counts the vertical turn in notches (100 page pixels each) but
            // passes the horizontal one in pixels.
            stage::Vec2 notches{e.wheel.preciseX / 100.0f, e.wheel.preciseY};
            stage::scrollUnder(director.view()->pixelToWorld({(float)x, (float)y}), notches);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            bool back = e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK;
            stage::KeyCode code = back ? stage::KeyCode::Back : stage::KeyCode::Other;
            if (e.type == SDL_KEYDOWN)
                director.keyDown(code);
            else
                director.keyUp(code);
            break;
        }
        default:
            break;
        }
    }

    stage::Vec2 clamp(int x, int y) const {
        return {std::clamp((float)x, 0.0f, device_.width - 1), std::clamp((float)y, 0.0f, device_.height - 1)};
    }
    stage::Vec2 fingerPixels(float x, float y) const { return clamp((int)(x * device_.width), (int)(y * device_.height)); }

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
    stage::Size device_;
    Canvas canvas_;
    std::unique_ptr<GameApp> app_;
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
