#pragma once
// The two faces of the page (see main.cpp) behind one interface, and what both share: the canvas as an
// SDL window and renderer, and the draw of the current frame onto it.
#include <SDL.h>

#include <memory>
#include <string>

#include "render/sdl/SdlRenderer.h"
#include "stage.h"

namespace web {

class Face {
public:
    virtual ~Face() = default;
    // One browser frame.
    virtual void frame() = 0;
    // A script line: 0 done, 1 quit, 2 failed; `out` receives the printed lines (one per line) or the
    // reason for the failure.
    virtual int command(const std::string& line, std::string& out) = 0;
    virtual void visibility(bool hidden) = 0;
    virtual void back() = 0;
    // What shows around the game now, as one JSON object (the browser test reads it): the frame's
    // rectangle in the canvas's pixels (y down), the canvas's size, our overlays, the tray's messages
    // and the lookbook's state.
    virtual std::string front() = 0;
};

std::unique_ptr<Face> makePlayFace();
std::unique_ptr<Face> makeScriptFace();

// The canvas: an SDL window of the given size in pixels (the page scales it to the screen) and a
// renderer on it (WebGL, or the software one where there is none).
class Canvas {
public:
    bool open(stage::Size size);
    ~Canvas();
    // Resizes the drawing surface (the page's new size, the automation's `device` command).
    void resize(stage::Size size);
    // Draws the running scene over the whole canvas.
    void draw();
    stage::SdlRenderer& renderer() { return *renderer_; }
    void present();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<stage::SdlRenderer> renderer_;
    stage::DrawList list_;
};

} // namespace web
