#pragma once
// The simulated device frame inside a desktop window: scaled to fit, centred, with bars on the sides
// that do not fit. Window pixels convert to device pixels here and nowhere else.
#include <algorithm>
#include <cmath>

#include "stage.h"

namespace desktop {

struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;  // the frame's rectangle in output pixels
    float scale = 1;                 // output pixels per device pixel
};

// The largest centred rectangle of the device's aspect inside an output of outW x outH pixels.
inline Letterbox fitDevice(stage::Size device, int outW, int outH) {
    Letterbox lb;
    if (device.width <= 0 || device.height <= 0 || outW <= 0 || outH <= 0) return lb;
    lb.scale = std::min(outW / device.width, outH / device.height);
    lb.w = std::max(1, (int)std::lround(device.width * lb.scale));
    lb.h = std::max(1, (int)std::lround(device.height * lb.scale));
    lb.x = (outW - lb.w) / 2;
    lb.y = (outH - lb.h) / 2;
    return lb;
}

// A point in output pixels to device pixels (y down, origin at the frame's top left). `inside` tells
// whether it lies on the frame; outside points are clamped to its edge (a drag that leaves the frame
// keeps moving along it).
inline stage::Vec2 outputToDevice(const Letterbox& lb, stage::Size device, stage::Vec2 out, bool* inside = nullptr) {
    float dx = (out.x - lb.x) / (lb.w > 0 ? lb.w : 1) * device.width;
    float dy = (out.y - lb.y) / (lb.h > 0 ? lb.h : 1) * device.height;
    bool in = dx >= 0 && dy >= 0 && dx < device.width && dy < device.height;
    if (inside) *inside = in;
    return {std::clamp(dx, 0.0f, device.width - 1), std::clamp(dy, 0.0f, device.height - 1)};
}

} // namespace desktop
