#pragma once
// The pictures the dressing room draws as it opens, so that the screens before it can have them decoded
// ahead (the level screen, which both modes pass through). Only when pixels are decoded depends on this
// list: a picture left out is decoded at its first draw as always, one named here and never drawn costs
// memory until the next purge.
#include <string>
#include <vector>

namespace play {

std::vector<std::string> dressingRoomPictures();

} // namespace play
