// The dressing room: its panels, timer, row heads, thumbnails, badges and popups.
#include "InterfaceKit.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

using namespace pal;

void paintUnlockPopup(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    panel(cr, 0, 16, p.w, p.h - 16, p.base);
    const auto lines = splitWords(p.words);
    ribbon(cr, p.w / 2.0, 44, p.w * 0.66, 62, p.base, lines[0]);
    // The item preview and its rays turn at design (327, 490): keep that spot clear.
    const double cx = 327 - (320 - p.w / 2.0), cy = 568 + p.h / 2.0 - 490;
    circlePath(cr, cx, cy, 112);
    setColour(cr, p.accent.alpha(0.12));
    cairo_fill(cr);
    // The words go between the ribbon and that spot, where nothing covers them.
    drawLines(cr, {lines[1], lines[2]}, p.w / 2.0, (88 + cy - 150) / 2, 38, bodyText(30), p.w - 70);
}

void paintWatchVideo(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    glossyPill(cr, 0, 8, p.w, p.h - 16, p.base);
    // The animated play sign is a child at the centre (177, 64); the words sit either side of it.
    const auto lines = splitWords(p.words);
    TextStyle t = titleText(40, p.base.darker(0.45));
    drawText(cr, lines[0], 80, p.h / 2.0 - 2, t, 120);
    drawText(cr, lines[1], p.w - 80, p.h / 2.0 - 2, t, 120);
}

void paintVideoSign(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double grow = p.a == 2 ? 1.0 : 0.88;
    const double w = p.w * grow - 6, h = p.h * grow - 6;
    roundedRect(cr, (p.w - w) / 2, (p.h - h) / 2, w, h, h * 0.3);
    setColour(cr, p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, white);
    cairo_stroke(cr);
    playSign(cr, p.w / 2.0 + 2, p.h / 2.0, h * 0.55, white);
}

void paintTimerPanel(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // The clock sits at (27, 26) and the time label at (87, 26).
    pillPath(cr, 4, 4, p.w - 8, p.h - 8);
    setColour(cr, p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColour(cr, p.accent);
    cairo_stroke(cr);
}

void paintClock(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double r = p.w / 2.0;
    glossyRound(cr, r, r, r, p.base);
    circlePath(cr, r, r, r * 0.6);
    setColour(cr, white);
    cairo_fill(cr);
    cairo_move_to(cr, r, r);
    cairo_line_to(cr, r, r - r * 0.45);
    cairo_move_to(cr, r, r);
    cairo_line_to(cr, r + r * 0.32, r + 2);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, ink);
    cairo_stroke(cr);
}

void paintIconPanel(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // Thumbnails sit at x 70 from y 70 to 700 (70 apart); the row head at (75, 775).
    roundedRect(cr, 8, 6, p.w - 8 + 30, p.h - 12, 40);
    setColour(cr, ink.alpha(0.2));
    cairo_fill(cr);
    roundedRect(cr, 4, 2, p.w - 4 + 30, p.h - 12, 40);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, p.w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, p.accent.r, p.accent.g, p.accent.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, p.base.r, p.base.g, p.base.b, 0.95);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 6);
    setColour(cr, p.base.darker(0.25));
    cairo_stroke(cr);
    for (int i = 1; i <= 10; ++i) {
        circlePath(cr, 70, p.h - (700 - 70 * (i - 1)), 34);
        setColour(cr, white.alpha(0.14));
        cairo_fill(cr);
    }
}

void paintRowHead(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    roundedRect(cr, 4, 4, p.w - 8, p.h - 8, 20);
    verticalGradient(cr, 4, p.h - 4, p.base.lighter(0.35), p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColour(cr, p.base.darker(0.3));
    cairo_stroke(cr);
    // Tapping the head switches to the row it names.
    pictogram(cr, p.a == 1 ? "lips" : "dress", p.w / 2.0 - 20, 32, 36, white, p.base.darker(0.4));
    pictogram(cr, "swap", p.w / 2.0 + 24, 32, 30, gold, goldShade);
    drawText(cr, p.words, p.w / 2.0, p.h - 22, titleText(19, p.base.darker(0.45)), p.w - 14);
}

void paintMainThumb(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double r = p.w / 2.0;
    const bool lit = p.b == 2;
    glossyRound(cr, r, r, r - (lit ? 3 : 1), lit ? p.base.lighter(0.35) : p.base);
    if (lit) {
        circlePath(cr, r, r, r - 2.5);
        cairo_set_line_width(cr, 5);
        setColour(cr, gold);
        cairo_stroke(cr);
    }
    pictogram(cr, categoryPictogram(p.a), r, r + 1, r * 1.3, white, p.accent.darker(0.35));
}

void paintSubPanel(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    roundedRect(cr, 3, 3, p.w - 6 + 30, p.h - 6, 30);
    setColour(cr, cream.alpha(0.92));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    setColour(cr, p.base);
    cairo_stroke(cr);
    roundedRect(cr, 12, 12, p.w - 24 + 30, p.h - 24, 22);
    cairo_set_line_width(cr, 2);
    setColour(cr, p.accent.alpha(0.5));
    cairo_stroke(cr);
}

void paintCoinBadge(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // The price label sits right of the centre (x + 10); the coin on the left.
    // A deep gold so that the price, written in white, stands out.
    const double top = p.h / 2.0 - thumbTagRise, h = thumbTagRise + thumbTagDrop, mid = top + h / 2;
    pillPath(cr, 1, top, p.w - 2, h);
    verticalGradient(cr, 0, p.h, p.base.darker(0.05), p.accent.darker(0.1));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, p.accent.darker(0.4));
    cairo_stroke(cr);
    coinIcon(cr, 14, mid, h / 2 - 2);
}

void paintVideoBadge(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double top = p.h / 2.0 - thumbTagRise, h = thumbTagRise + thumbTagDrop, mid = top + h / 2;
    pillPath(cr, 1, top, p.w - 2, h);
    verticalGradient(cr, 0, p.h, p.base.lighter(0.3), p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, p.base.darker(0.3));
    cairo_stroke(cr);
    // Without the animated sign (shown only when videos are available) the badge still reads as locked.
    pictogram(cr, "lock", 14, mid, h - 4, white, p.base.darker(0.3));
}

void paintInfoPopup(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    panel(cr, 0, 16, p.w, p.h - 16, p.base);
    const auto lines = splitWords(p.words);
    ribbon(cr, p.w / 2.0, 44, p.w * 0.62, 62, p.base, lines[0]);
    // Five steps, each with a round sign; the close button covers the bottom edge (design y 269).
    const char* icons[5] = {"dress", "hand", "lock", "eye", "star"};
    const int steps = std::min(5, int(lines.size() - 1) / 2);
    for (int i = 0; i < steps; ++i) {
        const double y = 142 + i * 100;
        glossyRound(cr, 62, y, 30, i % 2 ? p.accent : rose);
        pictogram(cr, icons[i], 62, y + 1, 32, white, ink);
        TextStyle t = bodyText(27);
        t.align = Align::Left;
        drawText(cr, lines[size_t(1 + i * 2)], 108, y - 17, t, p.w - 130);
        drawText(cr, lines[size_t(2 + i * 2)], 108, y + 17, t, p.w - 130);
    }
}

} // namespace contentgen
