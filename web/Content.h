#pragma once
// The content pack as the page delivers it (web/page/content.js): the page fetches the pack's list
// (content/index.txt, written by web/pack.py) and the files the game reads as it starts (fonts and
// particles) before the program runs; every picture and sound then comes one file at a time while the
// game plays: those the game asks for first, the rest behind them. Pictures still coming are laid out
// at their listed size and drawn once their file is there (engine's Arrivals.h).
#include <string>
#include <vector>

namespace web {

// Reads the list from /content/index.txt and installs itself as the texture cache's arrivals; every
// file of the list not yet in /content is coming. False (and a line in the console) without a list: the
// pack is then used as it stands.
bool startPageContent();
// True while any of `names` is a file still coming.
bool anyComing(const std::vector<std::string>& names);
// The game has asked for what it needs first: the page fetches the rest of the pack behind it.
void fetchTheRest();
// The loading screen goes: the game's first frame is next.
void pageStarted();

} // namespace web
