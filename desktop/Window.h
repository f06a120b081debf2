#pragma once
// The game in a desktop window: a portrait device frame scaled to fit, letterboxed, resizable, full
// screen on F11 or Alt+Enter, its size and place remembered; mouse as touches and the wheel as a drag
// on the strip under it, Escape and Backspace as the back key, F12 for a screenshot, M to mute the
// output, P to pause; minimising, P or losing the keyboard sends the game to the background.
#include <string>

#include "stage.h"

namespace desktop {

struct WindowOptions {
    stage::Size device{1080, 2340};  // the simulated device frame in pixels
    std::string dataDir;             // empty: the user's data folder
    std::string contentDir;
    bool offline = false;
    bool frameStats = false;  // print frame times (update plus draw) every few seconds and at the end
    int maxFrames = 0;        // quit after this many frames (0: run until closed)
    bool keepRunningUnfocused = false;  // go on playing while another window has the keyboard
};

int runWindow(const WindowOptions& options);

} // namespace desktop
