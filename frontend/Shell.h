#pragma once
// The game as the window and the page frame it: the device frame, the side panel and the tray laid out
// in the output (layoutWindow); the pointer, the wheel and the keys routed to the panel, the tray, our
// overlays, the lookbook or the game; and the whole picture drawn. Each front end turns its own events
// into output pixels and SDL keys and hands them here; what only one of them has (the window's full
// screen and pause, the page's tab and downloads) it keeps, and gives the panel as actions.
#include <SDL.h>

#include <functional>
#include <set>
#include <string>

#include "Letterbox.h"
#include "LookbookOverlay.h"
#include "Overlays.h"
#include "SidePanel.h"
#include "Tray.h"
#include "stage.h"

namespace frontend {

// What the front end does for the panel's buttons and their keys.
struct ShellActions {
    std::function<void()> screenshot;  // F12
    std::function<void()> fullscreen;  // F11, Alt+Enter
    std::function<void()> pause;       // P; none: P is a key of the game's
    // Called after a change the player should see while the game is paused (no frame is drawn then).
    std::function<void()> redraw;
    CardExporter exportCard;           // the lookbook's Export
};

class Shell {
public:
    Shell(stage::Size device, Overlays& overlays, Tray& tray, const std::string& dataDir, ShellActions actions);
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // The output's size in pixels (the window's drawable, the page's canvas).
    void setOutput(int width, int height);
    WindowLayout layout() const { return layoutWindow(device_, outW_, outH_); }
    // A paused game (in the background) takes no touches and hears no keys; our own keys still work.
    void setPaused(bool on) { paused_ = on; }

    // The pointer (the mouse's left button, or the one finger) at a point of the output, y down.
    void pointerDown(stage::Vec2 out);
    void pointerMove(stage::Vec2 out);
    void pointerUp(stage::Vec2 out);
    // The wheel at a point of the output: the open lookbook's rows, else the strip under the pointer
    // (notches as stage::scrollUnder takes them, positive up).
    void wheel(stage::Vec2 out, stage::Vec2 notches);
    // A key pressed or released (repeats are the front end's to drop).
    void key(SDL_Keycode k, Uint16 mod, bool down);
    // The phone's back key (the browser's back button): as Escape would be.
    void back();

    // M and the panel's Mute.
    void toggleMute();

    // The whole picture on the renderer's target (not presented).
    void draw(stage::SdlRenderer& renderer);

    LookbookOverlay& lookbook() { return lookbook_; }
    SidePanel& panel() { return panel_; }

private:
    stage::Vec2 toDevice(stage::Vec2 out, bool* inside) const;
    void clickBeside(stage::Vec2 out);
    void redraw() {
        if (actions_.redraw) actions_.redraw();
    }

    stage::Size device_;
    Overlays& overlays_;
    Tray& tray_;
    ShellActions actions_;
    LookbookOverlay lookbook_;
    SidePanel panel_;
    stage::DrawList list_;
    int outW_ = 0, outH_ = 0;
    bool paused_ = false;
    bool pointerDown_ = false;
    bool overlayTouch_ = false;  // whether the touch in progress belongs to the overlays or the game
    bool backTaken_ = false;     // a back press that closed an overlay keeps its release
    std::set<SDL_Keycode> gameKeys_;  // keys down whose press the game was given
};

} // namespace frontend
