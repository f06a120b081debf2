#pragma once
// The wardrobe sheet ("wardrobe.png"): the character wearing each item of each category, one row per
// category with the item numbers, drawn through the game's own character layers and renderer, so a
// reviewer sees the whole pack at once as the dressing room shows it. Needs a running director with
// the content pack (the storyboard's harness).
#include <string>

namespace desktop {

// Writes the sheet; false with a line on stderr when it cannot.
bool writeWardrobeSheet(const std::string& file);

} // namespace desktop
