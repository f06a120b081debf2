#pragma once
// SDL's handles owned by small types, so that every way out of the window (an error while starting,
// the player closing it, the game quitting) releases them in the one right order: textures before
// their renderer, the renderer before its window, the window before SDL itself.
#include <SDL.h>

#include <memory>

namespace desktop {

// SDL's subsystems for as long as this lives.
class SdlSession {
public:
    explicit SdlSession(Uint32 flags) : ok_(SDL_Init(flags) == 0) {}
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace desktop
