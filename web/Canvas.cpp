/*
 * Puts the stage's picture on an SDL window. A successful open has to come first, since resizing
 * and presenting use the window and SDL renderer directly. Each draw then gathers the running
 * scene's draw list from the director, renders it over a black clear and presents it.
 */
#include <cstdio>

#include "WebShell.h"

namespace web {

bool Canvas::open(stage::Size size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "lookbook: no canvas: %s\n", SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow("Lookbook", 0, 0, (int)size.width, (int)size.height, 0);
    if (!window_) {
        std::fprintf(stderr, "lookbook: no canvas: %s\n", SDL_GetError());
        return false;
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Second try without acceleration; opening fails only if this is refused too.
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        std::fprintf(stderr, "lookbook: no renderer: %s\n", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_, &info);
    std::printf("renderer: %s\n", info.name);
    renderer_ = std::make_unique<stage::SdlRenderer>(sdl_);
    return true;
}

Canvas::~Canvas() {
    // The stage renderer was built on sdl_, so it goes before it, and the window goes last.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

void Canvas::resize(stage::Size size) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != (int)size.width || h != (int)size.height) SDL_SetWindowSize(window_, (int)size.width, (int)size.height);
}

void Canvas::present() { SDL_RenderPresent(sdl_); }

void Canvas::draw() {
    if (!renderer_) return;
    auto& director = stage::Director::get();
    list_.clear();
    // Without a running scene the list stays empty and the frame comes out black.
    if (director.runningScene()) director.buildDrawList(list_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    // A null target is the window itself, so the clear and the list cannot land in a texture left
    // bound earlier.
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    // The device's screen is black where the game draws nothing.
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    renderer_->setOutputRect({0, 0, w, h});
    renderer_->render(list_, director.visibleSize());
    SDL_RenderPresent(sdl_);
}

} // namespace web
