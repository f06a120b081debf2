#pragma once
// The colour transforms that show a look's colours and skin tone on her pictures: an item in a swatch
// keeps its light and shade with its base colour's hue sent to the swatch's; her skin is painted in
// tone 0 and mapped to another tone channel by channel, so that its fill, shade and outline land on the
// tone's own and outlines stay darker than the skin.
#include <optional>

#include "stage.h"

namespace rig {

// Item `item` of `category` coloured with swatch `swatch`; none for swatch 0, no item, or no swatch.
std::optional<stage::ColorMatrix> swatchTransform(int category, int item, int swatch);
// Her skin in tone `tone`; none for tone 0 (the tone her pictures are painted in) or no tone.
std::optional<stage::ColorMatrix> skinTransform(int tone);

} // namespace rig
