#pragma once
// What the desktop's window manager does for a window, where the video driver cannot tell.
#include <SDL.h>

namespace desktop {

// Whether a window manager runs that grants full screen. X without one leaves a window as it is while
// SDL lays out for the whole screen; there the window fills its display itself. True on drivers other
// than X (theirs is the compositor's to grant).
bool windowManagerGrantsFullScreen(SDL_Window* window);

} // namespace desktop
