#pragma once
// Where things sit in the window or the page's canvas: the simulated device frame (scaled to fit, with bars on the
// sides that do not fit), the side panel's column beside it and the tray our messages go in. Window
// pixels convert to device pixels here and nowhere else.
#include <algorithm>
#include <cmath>

#include "stage.h"

namespace frontend {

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

// A rectangle in output pixels, y down.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(int px, int py) const { return !empty() && px >= x && py >= y && px < x + w && py < y + h; }
    bool overlaps(const Box& o) const {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// The side panel's column, in units of our own drawings (output pixels at unit 1): six buttons under
// a margin, then the tray to the bottom.
namespace column {
inline constexpr float kWidth = 200, kMargin = 16, kButtonHeight = 64, kButtonGap = 10;
inline constexpr int kButtons = 6;
inline constexpr float kButtonsBottom = kMargin + kButtons * kButtonHeight + (kButtons - 1) * kButtonGap;
// The least room left for the tray under the buttons.
inline constexpr float kTrayHeight = 240;
inline constexpr float kHeight = kButtonsBottom + kMargin + kTrayHeight + kMargin;
// The narrowest form of the panel (a smaller one could not be read); the largest.
inline constexpr float kNarrowestUnit = 0.5f, kLargestUnit = 1.25f;
} // namespace column

// The strip under the frame that the tray takes when there is no room for the panel, in the same units.
inline constexpr float kStripHeight = 76;

struct WindowLayout {
    Letterbox frame;
    bool panel = false;  // whether the side panel shows (then `column` is where it is)
    Box column;
    Box tray;        // where our messages go: under the panel's buttons, else the strip under the frame
    float unit = 1;  // output pixels per unit of the panel and the tray: they scale with the window
};

// The frame as large as fits; the panel's column beside it when the narrowest form fits there (the
// frame moves left as far as it must to make room); else the frame shrinks just enough to leave the
// strip under it. Nothing of ours ever lies on the frame.
inline WindowLayout layoutWindow(stage::Size device, int outW, int outH) {
    WindowLayout l;
    l.frame = fitDevice(device, outW, outH);
    const int spare = outW - l.frame.w;
    const float unit = std::min({column::kLargestUnit, outH / column::kHeight, spare / column::kWidth});
    if (unit >= column::kNarrowestUnit) {
        l.panel = true;
        l.unit = unit;
        const int colW = (int)std::floor(column::kWidth * unit);
        l.frame.x = std::min(l.frame.x, outW - colW - l.frame.w);
        l.column = {l.frame.x + l.frame.w, 0, colW, outH};
        const int margin = (int)std::lround(column::kMargin * unit);
        const int top = (int)std::lround((column::kButtonsBottom + column::kMargin) * unit);
        l.tray = {l.column.x + margin, top, colW - 2 * margin, outH - top - margin};
        return l;
    }
    l.unit = std::clamp(outW / 480.0f, column::kNarrowestUnit, column::kLargestUnit);
    const int strip = std::min((int)std::lround(kStripHeight * l.unit), outH / 4);
    l.frame = fitDevice(device, outW, outH - strip);
    l.frame.y = (outH - strip - l.frame.h) / 2;
    l.tray = {0, l.frame.y + l.frame.h, outW, strip};
    return l;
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

} // namespace frontend
