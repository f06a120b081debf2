#pragma once
// The avatar pictures a battle shows: "Avatar_1.png" to "Avatar_15.png".
#include <string>

#include "app/GameState.h"
#include "stage.h"

namespace battle {

inline constexpr int kAvatarCount = 15;

// A stored avatar number may be out of range (the store is outside input); the picture stays one we have.
inline std::string avatarPicture(int n) { return stage::format("Avatar_%d.png", clampIndex(n, 1, kAvatarCount)); }

} // namespace battle
