#pragma once
// The page around the game (web/page/page.js), as the C++ side sees it: the device frame it chose, its
// overlays (the host's dialogs and the simulated ad services), new tabs and the console. Every call goes
// to the page's `LookbookPage` object; the page answers through the exported lookbook_* functions.
#include <string>

#include "stage.h"

namespace web {

// The canvas's size in pixels, chosen by the page before the program starts.
stage::Size pageDevice();
// True when the page was opened for automation (`?automation`).
bool pageAutomation();
bool pageOnline();
// Shows one of the page's overlays by name, with a number for those that need one (the icon ad's box
// goes as four numbers in world space).
void pageShow(const std::string& name, float a = 0, float b = 0, float c = 0, float d = 0);
void pageHide(const std::string& name);
bool pageIsShown(const std::string& name);
void pageMessage(const std::string& title, const std::string& text);
// A short message over the game that goes by itself.
void pageToast(const std::string& text);
// Opens an address in a new tab (the caller has checked it is http or https).
void pageOpen(const std::string& url);
void pageLog(const std::string& line);
// The game has ended (quit): the page says goodbye and offers to play again.
void pageEnded();

} // namespace web
