#pragma once
// Internal to the engine: how a plain tween writes its target. The tween actions and the action manager's
// table both step tweens through this one function, inline in each, so the two give the same values.
#include <algorithm>
#include <cmath>

#include "../scene/Node.h"
#include "Action.h"

namespace stage::detail {

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

inline uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return uint8_t(std::clamp(std::lround(lerp(float(a), float(b), t)), 0L, 255L));
}

inline void applyTween(const Tween& tw, Node* target, float t) {
    switch (tw.kind) {
    case Tween::Kind::Delay: return;
    case Tween::Kind::Move: return target->setPosition(tw.from + tw.to * t);
    case Tween::Kind::Scale: return target->setScale(lerp(tw.from.x, tw.to.x, t), lerp(tw.from.y, tw.to.y, t));
    case Tween::Kind::Fade: return target->setOpacity(lerpByte(tw.fromOpacity, tw.toOpacity, t));
    case Tween::Kind::Tint:
        return target->setColor({lerpByte(tw.fromColor.r, tw.toColor.r, t), lerpByte(tw.fromColor.g, tw.toColor.g, t),
                                 lerpByte(tw.fromColor.b, tw.toColor.b, t)});
    case Tween::Kind::Custom: return;
    }
}

} // namespace stage::detail
