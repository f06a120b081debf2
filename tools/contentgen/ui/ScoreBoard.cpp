// The score board: its title, panel, coin and the extra-coins button.
#include "InterfaceKit.h"

#include <cmath>

namespace contentgen {

using namespace pal;

void paintScoreTitle(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    ribbon(cr, p.w / 2.0, p.h * 0.55, p.w - 90, p.h * 0.56, p.base, p.words);
    for (int i = 0; i < 3; ++i) {
        starPath(cr, p.w / 2.0 + (i - 1) * 44, 18 + (i == 1 ? -4 : 4), i == 1 ? 20 : 15, i == 1 ? 8 : 6, 5);
        setColour(cr, p.accent);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColour(cr, goldShade);
        cairo_stroke(cr);
    }
}

void paintScorePanel(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    panel(cr, 0, 0, p.w, p.h, p.base);
    const auto lines = splitWords(p.words);
    // In panel coordinates (y up): score label at (462, 270), coin at (364, 157), coin count at (285, 155).
    auto Y = [&](double y) { return p.h - y; };
    drawText(cr, lines[0], 250, Y(270), titleText(40, p.base.darker(0.3)), 260);
    roundedRect(cr, 380, Y(270) - 34, 170, 68, 30);
    setColour(cr, ink.alpha(0.75));
    cairo_fill(cr);
    TextStyle cap = bodyText(22);
    cap.fill = p.base;
    drawText(cr, lines[1], p.w / 2.0, Y(212), cap, p.w - 80);
    // The coin count is written in white, so its band is dark; after a reward video the line reads
    // "You Have Earned Reward: N", centred on x 285, so the band runs nearly the panel's whole width.
    roundedRect(cr, 10, Y(155) - 32, p.w - 20, 64, 30);
    setColour(cr, ink.alpha(0.75));
    cairo_fill(cr);
}

void paintCoin(const Picture& p, Surface& s) { coinIcon(s.cr(), p.w / 2.0, p.h / 2.0 - 1, p.w / 2.0 - 3); }

void paintExtraCoins(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    glossyPill(cr, 0, 0, p.w, p.h, p.base);
    roundedRect(cr, 24, p.h / 2.0 - 24, 62, 46, 14);
    setColour(cr, deepRose);
    cairo_fill(cr);
    playSign(cr, 57, p.h / 2.0 - 1, 26, white);
    drawText(cr, p.words, 110 + (p.w - 130) / 2.0, p.h / 2.0 - 2, titleText(38, p.base.darker(0.45)), p.w - 140);
}

} // namespace contentgen
