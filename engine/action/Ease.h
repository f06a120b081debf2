/*
 * Maps linear progress to eased progress, running from 0 to 1 up to float rounding; the back and
 * elastic curves leave that range in between.
 */
#pragma once
// Easing curves as pure functions of t in [0, 1]. Back eases overshoot by 1.70158; elastic eases take a
// period (0.3 by default).
#include <cmath>

namespace stage::ease {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kPi = 3.14159265358979f;

inline float linear(float t) { return t; }
// Negative until t passes about 0.63, with its lowest point near -0.1 at t = 0.42.
inline float backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
inline float backOut(float t) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}
inline float backInOut(float t) {
    // Each half is scaled by 1/2, so the larger constant keeps the dip and overshoot near 0.1, as
    // in backIn.
    const float o = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
    t -= 2;
    return (t * t * ((o + 1) * t + o)) / 2 + 1;
}
inline float elasticIn(float t, float period = 0.3f) {
    if (t == 0 || t == 1) return t;
    // This quarter-period shift puts the sine at -1 when t reaches 1, so the curve arrives at 1.
    float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
}
inline float elasticOut(float t, float period = 0.3f) {
    if (t == 0 || t == 1) return t;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}
inline float elasticInOut(float t, float period = 0.3f) {
    if (t == 0 || t == 1) return t;
    t *= 2;
    // Keeps the divisions below from dividing by zero; the period becomes 0.45.
    if (period == 0) period = 0.3f * 1.5f;
    float s = period / 4;
    t -= 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) * 0.5f + 1;
}
inline float sineIn(float t) { return -std::cos(t * kPi / 2) + 1; }
inline float sineOut(float t) { return std::sin(t * kPi / 2); }
inline float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }
inline float quadIn(float t) { return t * t; }
inline float quadOut(float t) { return -t * (t - 2); }

} // namespace stage::ease
