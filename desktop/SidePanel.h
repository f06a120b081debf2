#pragma once
// The slim panel in the bar beside the phone frame: the window's own controls as buttons with their
// keys (Save look S, Lookbook L, Screenshot F12, Mute M, Fullscreen F11). It is there whenever the bar is
// wide enough; the keys work either way. Drawn straight onto the window's renderer, outside the frame.
#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Letterbox.h"

namespace desktop {

// Room the panel wants beside the frame, in output pixels.
inline constexpr int kSidePanelRoom = 200;

class SidePanel {
public:
    struct Item {
        std::function<std::string()> label;  // may change (Sound off / Sound on)
        std::string key;                     // the key's name, shown under the label
        std::function<void()> action;
    };
    explicit SidePanel(std::vector<Item> items) : items_(std::move(items)) {}
    ~SidePanel();
    SidePanel(const SidePanel&) = delete;
    SidePanel& operator=(const SidePanel&) = delete;

    // The buttons' rectangles in an output of ow x oh pixels with the frame at `lb`; none when the bar
    // right of the frame is narrower than the panel.
    std::vector<SDL_Rect> layout(const Letterbox& lb, int ow, int oh) const;
    void draw(SDL_Renderer* sdl, const Letterbox& lb, int ow, int oh);
    // A click at an output pixel: runs the button's action; false when it is on none.
    bool click(int x, int y, const Letterbox& lb, int ow, int oh);

private:
    SDL_Texture* text(SDL_Renderer* sdl, const std::string& s, float px, SDL_Color color);
    std::vector<Item> items_;
    std::map<std::string, SDL_Texture*> texts_;
    SDL_Renderer* textsFor_ = nullptr;
};

// The window's five controls, in the panel's order, with what each does.
struct PanelActions {
    std::function<void()> saveLook, lookbook, screenshot, mute, fullscreen;
};
std::vector<SidePanel::Item> windowPanelItems(PanelActions actions);

} // namespace desktop
