#include "Shell.h"

#include "AdServices.h"
#include "Mute.h"
#include "Screenshot.h"
#include "atelier/AtelierScene.h"
#include "render/sdl/SdlRenderer.h"

namespace frontend {

namespace {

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

bool isModifier(SDL_Keycode k) {
    switch (k) {
    case SDLK_LALT: case SDLK_RALT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LSHIFT: case SDLK_RSHIFT:
    case SDLK_LGUI: case SDLK_RGUI: case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR: case SDLK_SCROLLLOCK: case SDLK_MODE:
        return true;
    default:
        return false;
    }
}

stage::Vec2 toWorld(stage::Vec2 devicePx) { return stage::Director::get().view()->pixelToWorld(devicePx); }

// The open atelier's keys: arrows through categories and items, Enter wears, C colours, Z and Y undo
// and redo. False when no atelier is open or the key is none of these.
bool atelierKey(SDL_Keycode k) {
    atelier::AtelierScene* a = atelier::AtelierScene::current();
    if (!a) return false;
    using atelier::Key;
    switch (k) {
    case SDLK_LEFT: return a->key(Key::Left);
    case SDLK_RIGHT: return a->key(Key::Right);
    case SDLK_UP: return a->key(Key::Up);
    case SDLK_DOWN: return a->key(Key::Down);
    case SDLK_RETURN: case SDLK_KP_ENTER: return a->key(Key::Enter);
    case SDLK_c: return a->key(Key::Colour);
    case SDLK_z: return a->key(Key::Undo);
    case SDLK_y: return a->key(Key::Redo);
    default: return false;
    }
}

} // namespace

Shell::Shell(stage::Size device, Overlays& overlays, Tray& tray, const std::string& dataDir, ShellActions actions)
    : device_(device), overlays_(overlays), tray_(tray), actions_(std::move(actions)),
      lookbook_(overlays, dataDir, actions_.exportCard),
      panel_(windowPanelItems({[this] { lookbook_.saveLook(); }, [this] { lookbook_.toggle(); },
                               [this] {
                                   if (actions_.screenshot) actions_.screenshot();
                               },
                               [this] { toggleMute(); },
                               [this] {
                                   if (actions_.fullscreen) actions_.fullscreen();
                               },
                               [this] { lookbook_.openAtelier(); }})) {}

void Shell::setOutput(int width, int height) {
    outW_ = width;
    outH_ = height;
}

stage::Vec2 Shell::toDevice(stage::Vec2 out, bool* inside) const {
    return outputToDevice(layout().frame, device_, out, inside);
}

void Shell::pointerDown(stage::Vec2 out) {
    // A paused game takes no touches, as a phone's game in the background gets none.
    if (pointerDown_ || paused_) return;
    bool inside = false;
    stage::Vec2 px = toDevice(out, &inside);
    if (!inside) {
        clickBeside(out);
        return;
    }
    pointerDown_ = true;
    overlayTouch_ = overlays_.touchDown(0, toWorld(px));
    if (!overlayTouch_) stage::Director::get().touchDownPixels(0, px);
}

void Shell::pointerMove(stage::Vec2 out) {
    if (!pointerDown_) return;
    stage::Vec2 px = toDevice(out, nullptr);
    if (overlayTouch_)
        overlays_.touchMove(0, toWorld(px));
    else
        stage::Director::get().touchMovePixels(0, px);
}

void Shell::pointerUp(stage::Vec2 out) {
    if (!pointerDown_) return;
    pointerDown_ = false;
    stage::Vec2 px = toDevice(out, nullptr);
    if (overlayTouch_)
        overlays_.touchUp(0, toWorld(px));
    else
        stage::Director::get().touchUpPixels(0, px);
}

// A click beside the frame: on the side panel, or on a message of the tray (whose space is y up from
// its bottom left).
void Shell::clickBeside(stage::Vec2 out) {
    const WindowLayout l = layout();
    const int x = int(out.x), y = int(out.y);
    if (!panel_.click(x, y, l) && l.tray.contains(x, y))
        tray_.click({float(x - l.tray.x), float(l.tray.y + l.tray.h - y)});
    if (paused_) redraw();
}

// The wheel moves the strip under the pointer as a drag would; not while a real drag is on, a modal
// overlay covers the game or the game is paused.
void Shell::wheel(stage::Vec2 out, stage::Vec2 notches) {
    if (lookbook_.wheel(notches.y)) return;
    if (pointerDown_ || paused_ || overlays_.anyModal()) return;
    bool inside = false;
    stage::Vec2 px = toDevice(out, &inside);
    if (inside) stage::scrollUnder(toWorld(px), notches);
}

// Our own keys come first (F11 or Alt+Enter full screen, M mute, P pause, F12 screenshot, S save look,
// L lookbook, A atelier, the open lookbook's and the open atelier's); what is left goes to the game as
// its back key or as some other key.
void Shell::key(SDL_Keycode k, Uint16 mod, bool down) {
    const bool alt = mod & KMOD_ALT;
    const bool chord = mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI);
    // The open lookbook has its own keys (arrows, Enter, W, E, D).
    if (down && lookbook_.key(k)) return;
    const bool fullscreenKey = k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER));
    const bool pauseKey = k == SDLK_p && actions_.pause;
    if (fullscreenKey || k == SDLK_F12 ||
        (!chord && (k == SDLK_m || pauseKey || k == SDLK_s || k == SDLK_l || k == SDLK_a))) {
        if (!down) return;
        if (k == SDLK_s) lookbook_.saveLook();
        else if (k == SDLK_l) lookbook_.toggle();
        else if (k == SDLK_a) lookbook_.openAtelier();
        else if (k == SDLK_F12) { if (actions_.screenshot) actions_.screenshot(); }
        else if (k == SDLK_m) toggleMute();
        else if (k == SDLK_p) actions_.pause();
        else if (actions_.fullscreen) actions_.fullscreen();
        return;
    }
    if (down && !chord && !paused_ && atelierKey(k)) return;
    // Modifier keys alone and chords with Alt, Ctrl or the system key are ours: a phone has no such
    // keys, and the publisher screen would take the Alt of Alt+Enter as a key that ends the game.
    if (chord || isModifier(k)) return;
    // The game hears no keys while paused, the back key included.
    if (paused_) return;
    const bool isBack = k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
    // A back press that closed an overlay is the overlay's, release included.
    if (isBack && down && backToOverlays(overlays_)) {
        backTaken_ = true;
        return;
    }
    if (isBack && !down && backTaken_) {
        backTaken_ = false;
        return;
    }
    // A release reaches the game only when its press did (the Return of Alt+Enter may come up after the
    // Alt).
    if (down)
        gameKeys_.insert(k);
    else if (!gameKeys_.erase(k))
        return;
    const stage::KeyCode code = isBack ? stage::KeyCode::Back : stage::KeyCode::Other;
    if (down)
        stage::Director::get().keyDown(code);
    else
        stage::Director::get().keyUp(code);
}

void Shell::back() {
    key(SDLK_AC_BACK, 0, true);
    key(SDLK_AC_BACK, 0, false);
}

// The host's own switch, beside the game's: the game's sound settings and what it stored stay.
void Shell::toggleMute() {
    setHostMuted(!hostMuted());
    if (hostMuted())
        showNote(overlays_, overlay::kMutedNote, "Sound off: M to turn it on");
    else
        tray_.close(overlay::kMutedNote);
    if (paused_) redraw();
}

void Shell::draw(stage::SdlRenderer& renderer) {
    buildFrame(list_, &overlays_);
    drawWindow(renderer, list_, layout(), &panel_, tray_);
}

} // namespace frontend
