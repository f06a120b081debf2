#include "WindowManager.h"

#include <SDL_syswm.h>
// Xlib's names (None, Status, Bool) stay in this file.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace desktop {

// An EWMH window manager names its own window in the root window's _NET_SUPPORTING_WM_CHECK.
bool windowManagerGrantsFullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
}

} // namespace desktop
