#pragma once
// The art direction's colours for what the game draws itself (the lookbook's card, the atelier): one
// home, so that a frame, a button and a line of words cannot drift apart.
#include "stage.h"

namespace ui::colours {

inline constexpr stage::Color4B kRose{244, 143, 177, 255};
inline constexpr stage::Color4B kDeepRose{216, 27, 96, 255};
inline constexpr stage::Color4B kLilac{179, 157, 219, 255};
inline constexpr stage::Color4B kViolet{106, 79, 182, 255};
inline constexpr stage::Color4B kCream{255, 244, 230, 255};
inline constexpr stage::Color4B kGold{246, 196, 83, 255};
inline constexpr stage::Color4B kInk{59, 42, 74, 255};
inline constexpr stage::Color4B kWhite{255, 255, 255, 255};

} // namespace ui::colours
