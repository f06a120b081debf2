#pragma once
// Where the window was: its size, place and whether it filled the screen, kept in
// $XDG_STATE_HOME/lookbook/window.ini between runs. The file may be edited by hand or damaged, so
// everything read from it is checked, and a window that would open where no display is comes back
// onto one.
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Rect4 {
    int x = 0, y = 0, w = 0, h = 0;
};

struct WindowPlacement {
    Rect4 window;             // the window's rectangle when not full screen, in desktop points
    bool fullscreen = false;  // whether it filled its display
};

// The limits of a remembered window's size, in points.
inline constexpr int kMinWindowWidth = 120, kMinWindowHeight = 200, kMaxWindowSide = 16384;

// $XDG_STATE_HOME/lookbook/window.ini; empty when there is no home to keep it in.
std::string windowPlacementPath();

// The placement in the file; nothing when the file is missing or does not hold a whole, sane one
// (numbers out of range, missing keys, a damaged line). A path that is not a regular file of a sane size
// (a FIFO, a device) is not read, and `why` says so.
std::optional<WindowPlacement> readWindowPlacement(const std::string& path, std::string* why = nullptr);
// Writes it whole or not at all (base/Files.h: a FIFO or a device at the path is left as it is); false
// with the reason when it cannot.
bool writeWindowPlacement(const std::string& path, const WindowPlacement& placement, std::string* why = nullptr);

// The rectangle moved (and shrunk where needed) onto the display it overlaps most, or onto the first
// display when it overlaps none enough to be grabbed; unchanged when it sits well on one. `displays`
// are the usable areas of the displays, the first being the primary one.
Rect4 ontoDisplays(Rect4 window, const std::vector<Rect4>& displays);

} // namespace desktop
