// The battle: versus marks, round cards, stars, points, the rival's timing, the connecting screen.
#include "InterfaceKit.h"

#include <cmath>

namespace contentgen {

using namespace pal;

void paintVs(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // Two stars share one centre: the larger is filled in the accent colour, then a smaller one in
    // the base colour covers its middle. The accent survives only as a rim, 0.08 of the height at
    // the tips (0.5 less 0.42), so the order matters.
    starPath(cr, p.w / 2.0, p.h / 2.0, p.h * 0.5, p.h * 0.34, 10, 0.1);
    setColour(cr, p.accent);
    cairo_fill(cr);
    starPath(cr, p.w / 2.0, p.h / 2.0, p.h * 0.42, p.h * 0.28, 10, 0.1);
    setColour(cr, p.base);
    cairo_fill(cr);
    TextStyle t = titleText(p.h * 0.48, p.accent.darker(0.3));
    t.outlineWidth = 5;
    drawText(cr, p.words, p.w / 2.0, p.h / 2.0, t);
}

void paintStarPanel(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // Panel 1 carries the avatar at (37, 55) and the score at (160, 43); panel 2 mirrors it.
    const bool left = p.a == 1;
    // The layouts differ only in where the avatar disc and score plate stand; any p.a other than 1
    // gets the mirrored one.
    roundedRect(cr, 4, 10, p.w - 8, p.h - 16, 26);
    verticalGradient(cr, 10, p.h, p.base.lighter(0.3), p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColour(cr, p.accent);
    cairo_stroke(cr);
    const double ax = left ? 37 : 235;
    // Heights of game points count up from the bottom edge while cairo counts down from the top,
    // hence p.h - 55 here and p.h - 43 for the score.
    circlePath(cr, ax, p.h - 55, 42);
    setColour(cr, white);
    cairo_fill(cr);
    const double lx = left ? 160 : 114;
    // The plate is 124 by 44, so taking off 62 and 22 centres it on the score. On panel 1 it spans
    // x 98 to 222.
    roundedRect(cr, lx - 62, p.h - 43 - 22, 124, 44, 20);
    setColour(cr, ink.alpha(0.6));
    cairo_fill(cr);
    TextStyle t = titleText(20, p.accent.darker(0.3));
    drawText(cr, p.words, lx, 22, t, 120);
}

void paintStar(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    starPath(cr, p.w / 2.0, p.h / 2.0 + 2, p.w / 2.0 - 2, p.w / 4.5, 5);
    verticalGradient(cr, 0, p.h, p.base.lighter(0.4), p.base);
    // Keeping the path lets the outline follow the same star. It is stroked after the fill, which
    // would otherwise hide the inner half of the line.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, p.accent);
    cairo_stroke(cr);
}

void paintRoundCard(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // The shadow is the card's own shape set 4 lower and painted first, so only its lower edge
    // shows under the card.
    roundedRect(cr, 4, 8, p.w - 8, p.h - 12, 26);
    setColour(cr, ink.alpha(0.25));
    cairo_fill(cr);
    roundedRect(cr, 4, 4, p.w - 8, p.h - 12, 26);
    verticalGradient(cr, 4, p.h, p.base.lighter(0.4), p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColour(cr, p.accent);
    cairo_stroke(cr);
    // The words must split into at least two parts: lines[0] is the title and lines[1] the gold
    // line under it.
    const auto lines = splitWords(p.words);
    // Rounds 1 and 2 have their own icons; any other p.a falls through to the necklace.
    const char* icon = p.a == 1 ? "lips" : p.a == 2 ? "dress" : "necklace";
    glossyRound(cr, 52, p.h / 2.0 - 2, 34, white.mix(p.base, 0.2));
    pictogram(cr, icon, 52, p.h / 2.0 - 1, 44, p.accent, p.accent.darker(0.3));
    drawText(cr, lines[0], 160, p.h * 0.34, titleText(30, p.accent.darker(0.3)), 170);
    TextStyle sub = titleText(22, p.accent.darker(0.3));
    sub.fill = gold;
    drawText(cr, lines[1], 160, p.h * 0.66, sub, 176);
}

void paintMark(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    ribbon(cr, p.w / 2.0, p.h / 2.0 + 4, p.w - 60, p.h * 0.62, p.base, p.words);
    // The test reads the red channel of the base colour, not a flag, so changing a mark's colour
    // can add or remove its stars.
    if (p.base.r > 0.9) { // the win mark gets a crown of stars
        for (int i = 0; i < 3; ++i) {
            // The offsets i - 1 are -1, 0 and 1, which puts the stars 30 left of the centre, on it
            // and 30 right of it.
            starPath(cr, p.w / 2.0 + (i - 1) * 30, 12, 10, 4, 5);
            setColour(cr, white);
            cairo_fill(cr);
        }
    }
}

void paintPointBox(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    roundedRect(cr, 3, 5, p.w - 6, p.h - 8, 14);
    setColour(cr, ink.alpha(0.25));
    cairo_fill(cr);
    // The game writes the round's points in white in the middle, so the card is saturated.
    roundedRect(cr, 3, 3, p.w - 6, p.h - 8, 14);
    verticalGradient(cr, 3, p.h - 5, p.base.lighter(0.25), p.base.darker(0.1));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColour(cr, p.accent);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) { // corner hearts; the number goes in the middle
        // The low bit of i picks the side and i / 2 the row: 0 is top left, 1 top right, 2 bottom
        // left, 3 bottom right.
        heartPath(cr, i % 2 ? p.w - 16 : 16, i / 2 ? p.h - 18 : 15, 12);
        setColour(cr, p.accent.alpha(0.5));
        cairo_fill(cr);
    }
}

void paintLetter(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // The soft glow goes down first so that it lies behind the letter.
    softBlob(cr, p.w / 2.0, p.h / 2.0, p.w * 0.5, white.alpha(0.5));
    TextStyle t = titleText(p.h * 0.9, p.accent);
    t.outlineWidth = 5;
    t.fill = p.base;
    drawText(cr, p.words, p.w / 2.0, p.h / 2.0, t, p.w - 4);
    starPath(cr, p.w * 0.8, p.h * 0.18, 9, 3, 4);
    setColour(cr, white);
    cairo_fill(cr);
}

void paintOppTiming(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    panel(cr, 0, 0, p.w, p.h, p.base);
    const auto lines = splitWords(p.words);
    // Popup centre at design (480, 580): avatar at (475, 565), time label at (570, 470).
    const double left = 480 - p.w / 2.0, top = 580 + p.h / 2.0;
    // Two parts are needed in the words: the heading here and the time caption beside the clock
    // below.
    drawText(cr, lines[0], p.w / 2.0, 40, titleText(26, p.base.darker(0.3)), p.w - 40);
    // A design point (x, y) lands at (x - left, top - y), because design y grows upwards. The
    // avatar's (475, 565) comes out 5 left of the picture's centre and 15 below it, whatever the
    // popup's size.
    circlePath(cr, 475 - left, top - 565, 62);
    setColour(cr, p.base.alpha(0.2));
    cairo_fill(cr);
    roundedRect(cr, 30, top - 470 - 22, p.w - 60, 44, 20);
    setColour(cr, p.base.alpha(0.15));
    cairo_fill(cr);
    pictogram(cr, "clock", 62, top - 470, 30, p.base, p.base.darker(0.3));
    TextStyle t = bodyText(22);
    t.align = Align::Left;
    drawText(cr, lines[1], 86, top - 470, t, 100);
}

void paintRingTrack(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double r = p.w / 2.0;
    // One circle is stroked twice, 12 wide and then 3 wide, leaving a thin accent line along the
    // middle of the track. The path is built again because cairo_stroke clears it.
    circlePath(cr, r, r, r - 8);
    cairo_set_line_width(cr, 12);
    setColour(cr, p.base);
    cairo_stroke(cr);
    circlePath(cr, r, r, r - 8);
    cairo_set_line_width(cr, 3);
    setColour(cr, p.accent);
    cairo_stroke(cr);
    pictogram(cr, "hanger", r, r, r * 0.9, p.accent, p.accent.darker(0.3));
}

void paintRingSpinner(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double r = p.w / 2.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 9);
    // Cairo angles grow clockwise on screen, so this runs from the top (-90 degrees) to the lower
    // right (60 degrees), 150 degrees in all. The radius r - 8 matches the ring track's, so at
    // equal picture widths the 9-wide arc lies within the 12-wide track. The path must be empty
    // beforehand, as cairo_arc joins its start to any current point with a straight line.
    cairo_arc(cr, r, r, r - 8, -M_PI / 2, M_PI / 3);
    setColour(cr, p.base);
    cairo_stroke(cr);
    // The bead is centred on the arc's end, so its angle must change with the arc's. With a width
    // of 116, r is 58 and the bead lands at about (83, 101).
    circlePath(cr, r + (r - 8) * std::cos(M_PI / 3), r + (r - 8) * std::sin(M_PI / 3), 7);
    setColour(cr, p.accent);
    cairo_fill(cr);
}

void paintRingDone(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double r = p.w / 2.0;
    glossyRound(cr, r, r, r - 2, p.base);
    // The tick is raised by 6 to leave room for the words near the bottom edge.
    pictogram(cr, "tick", r, r - 6, r * 1.0, white, p.accent);
    drawText(cr, p.words, r, p.h - 18, titleText(15, p.accent), p.w - 20);
}

void paintSlimPanel(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // An inset of 2 holds the outer half (1.5) of the 3-wide outline inside the picture.
    pillPath(cr, 2, 2, p.w - 4, p.h - 4);
    setColour(cr, ink.alpha(0.65));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, p.accent.lighter(0.3));
    cairo_stroke(cr);
}

void paintIdPlate(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    pillPath(cr, 2, 2, p.w - 4, p.h - 4);
    verticalGradient(cr, 0, p.h, p.base.lighter(0.2), p.base.darker(0.15));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, p.accent);
    cairo_stroke(cr);
    // The number label is centred at (100, 25); the ID tag stays clear of it on the left.
    drawText(cr, p.words, 22, p.h / 2.0, titleText(15, p.base.darker(0.4)), 30);
}

void paintStartPanel(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // The "START IN n" label is drawn by the game in the middle; the panel frames it.
    panel(cr, 0, 0, p.w, p.h, p.accent);
    for (int side = -1; side <= 1; side += 2) {
        // Each star's centre is 28 in from its edge: for a width of 300 they fall at x 28 and 272.
        starPath(cr, p.w / 2.0 + side * (p.w / 2.0 - 28), p.h / 2.0 - 2, 14, 6, 5);
        setColour(cr, gold);
        cairo_fill(cr);
    }
}

void paintSidePanel(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    roundedRect(cr, 0, 0, p.w, p.h, 30);
    verticalGradient(cr, 0, p.h, p.base, p.accent);
    cairo_fill(cr);
    for (int i = 0; i < 16; ++i) {
        // The column cycles through x 30, 100 and 170 while y drops 52 each time, from 30 to 810,
        // giving slanting rows. These positions are fixed and do not follow the panel's size.
        starPath(cr, 30 + (i % 3) * 70, 30 + i * 52, 8, 3, 4);
        setColour(cr, white.alpha(0.35));
        cairo_fill(cr);
    }
}

} // namespace contentgen
