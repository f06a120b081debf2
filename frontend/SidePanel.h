#pragma once
// The slim panel in the column beside the phone frame: the front end's own controls as buttons with
// their keys (Save look S, Lookbook L, Screenshot F12, Mute M, Fullscreen F11, Atelier A), scaled with
// the window or the page. It is there whenever its narrowest form fits beside the frame (layoutWindow);
// the keys work either way. Drawn straight onto the renderer, outside the frame.
#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Letterbox.h"
#include "stage.h"

namespace stage {
class SdlRenderer;
}

namespace frontend {

class Tray;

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

    // The buttons' rectangles in the window's output; none when the layout has no panel.
    std::vector<Box> layout(const WindowLayout& l) const;
    void draw(SDL_Renderer* sdl, const WindowLayout& l);
    // A click at an output pixel: runs the button's action; false when it is on none.
    bool click(int x, int y, const WindowLayout& l);

private:
    SDL_Texture* text(SDL_Renderer* sdl, const std::string& s, float px, SDL_Color color);
    std::vector<Item> items_;
    std::map<std::string, SDL_Texture*> texts_;
    SDL_Renderer* textsFor_ = nullptr;
};

// The six controls, in the panel's order, with what each does.
struct PanelActions {
    std::function<void()> saveLook, lookbook, screenshot, mute, fullscreen, atelier;
};
std::vector<SidePanel::Item> windowPanelItems(PanelActions actions);

// The window's whole picture on the renderer's target: the bars, the device frame showing `frame` (the
// game and its overlays), the side panel when the layout has one (none given: no panel) and the tray
// with our messages, laid out for the layout's tray first.
void drawWindow(stage::SdlRenderer& renderer, const stage::DrawList& frame, const WindowLayout& layout,
                SidePanel* panel, Tray& tray);

} // namespace frontend
