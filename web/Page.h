#pragma once
// The page around the game (web/page/page.js), as the C++ side sees it: the device frame it chose, the
// canvas's size, new tabs, downloads, full screen and the console. Every call goes to the page's
// `LookbookPage` object; the page answers through the exported lookbook_* functions. What the game
// shows around itself (the panel, the lookbook, the ads and dialogs, the tray) the program draws on the
// canvas, as the window does.
#include <cstdint>
#include <string>
#include <vector>

#include "stage.h"

namespace web {

// The device frame's size in pixels, chosen by the page before the program starts.
stage::Size pageDevice();
// The canvas's size in pixels now (the page's size at the screen's density, within bounds).
stage::Size pageCanvasSize();
// True when the page was opened for automation (`?automation`).
bool pageAutomation();
bool pageOnline();
// Opens an address in a new tab (the caller has checked it is http or https).
void pageOpen(const std::string& url);
// Hands bytes to the browser as a download named `name`.
void pageDownload(const std::string& name, const std::vector<uint8_t>& bytes);
// Asks the browser to show the page full screen, or to leave full screen.
void pageToggleFullscreen();
void pageLog(const std::string& line);
// The game has ended (quit): the page says goodbye and offers to play again.
void pageEnded();

} // namespace web
