#pragma once
// The wardrobe sheet ("wardrobe.png"): the character wearing each item of each category, one row per
// category with the item numbers, then in every skin tone and with a dress in every swatch, drawn through the game's own character layers and renderer, so a
// reviewer sees the whole pack at once as the dressing room shows it. Needs a running director with
// the content pack (the storyboard's harness).
#include <string>

namespace desktop {

// Which items the sheet shows: every one, or a sample (each category's first and last item and its first
// with an overlay, the first and last skin tone and swatch, in their places) that takes every path of the
// drawing at a fraction of its cost.
enum class WardrobeItems { All, Sample };

// Writes the sheet; false with a line on stderr when it cannot.
bool writeWardrobeSheet(const std::string& file, WardrobeItems items = WardrobeItems::All);

} // namespace desktop
