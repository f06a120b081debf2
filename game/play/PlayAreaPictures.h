#pragma once
// The pictures the dressing room draws as it opens, so that the screens before it can have them decoded
// ahead (the level screen, which both modes pass through, and the connecting screen before a battle). Only when pixels are decoded depends on this
// list: a picture left out is decoded at its first draw as always, one named here and never drawn costs
// memory until the next purge.
#include <string>
#include <vector>

namespace play {

// `battle`: the room in battle mode, with the opponent's markers (the opponent chosen already).
std::vector<std::string> dressingRoomPictures(bool battle = false);

} // namespace play
