#pragma once
// The ribbons the player has won, by brief, in the settings store: one key per brief
// ("ChallengeRibbon_<brief>" = "gold", "silver" or "bronze"), holding the best ribbon ever won there, so a
// later, lesser show never takes a ribbon away.
#include <string>

#include "challenge/Ribbon.h"
#include "store/SettingsStore.h"

namespace challenge {

std::string ribbonKey(int brief);
// The best ribbon won on a brief (None when none was, or the key holds no ribbon's name).
Ribbon ribbonWon(const stage::SettingsStore& store, int brief);
// Keeps `ribbon` for the brief when it is better than the one kept; true when the store holds the best
// of the two (also when nothing had to be written).
[[nodiscard]] bool keepRibbon(stage::SettingsStore& store, int brief, Ribbon ribbon);

} // namespace challenge
