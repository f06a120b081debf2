#pragma once
// A headless, scripted tour through every screen the game has: one picture per moment and a contact
// sheet of them all ("storyboard.png"). Chapters whose screens are not there are skipped with a note.
#include <string>

#include "WardrobeSheet.h"

namespace desktop {

int runStoryboard(const std::string& dir, const std::string& contentDir, WardrobeItems wardrobe = WardrobeItems::All);

} // namespace desktop
