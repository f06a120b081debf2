#pragma once
// The mouse wheel on a phone game, in every front end that has one (the window, the page): it scrolls
// the strip under the pointer by moving it as a finger's drag would (the strip's own drag code, clamped
// to its content), without a touch reaching the game, so no wheel turn can press a button or pick an
// item.
#include "base/Geometry.h"

namespace stage {

// World units one notch of the wheel moves a strip.
inline constexpr float kWheelStep = 90;

// Scrolls the topmost scroll view under `world` in the running scene by `notches` (x: right is
// positive; y: away from the player is positive, which reveals what lies above). False when no strip
// that a drag could move is there.
bool scrollUnder(Vec2 world, Vec2 notches);

} // namespace stage
