// Buttons, round icons, plain popups and progress bars: the controls every screen shares.
#include "InterfaceKit.h"

#include <cmath>

namespace contentgen {

using namespace pal;

void paintPill(const Picture& p, Surface& s) {
    glossyPill(s.cr(), 0, 0, p.w, p.h, p.base);
    // The width limit keeps the words off the round ends: a pill of 200 by 60 allows 164, or 18
    // spare on each side.
    drawText(s.cr(), p.words, p.w / 2.0, p.h / 2.0 - 2, titleText(p.h * 0.42, p.base.darker(0.45)), p.w - p.h * 0.6);
}

void paintRoundWords(const Picture& p, Surface& s) {
    // The radius and both centre coordinates come from the width alone, so the picture is expected
    // to be square.
    const double r = p.w / 2.0;
    glossyRound(s.cr(), r, r, r, p.base);
    const auto lines = splitWords(p.words);
    // The line step (0.42 r) exceeds the text size (0.36 r), so lines stay apart: at r = 100 they
    // are 42 and 36.
    drawLines(s.cr(), lines, r, r, r * 0.42, titleText(r * 0.36, p.base.darker(0.45)), p.w * 0.8);
}

void paintRoundIcon(const Picture& p, Surface& s) {
    const double r = p.w / 2.0;
    glossyRound(s.cr(), r, r, r, p.base);
    // Here p.words is the name of a pictogram, not text to be written.
    pictogram(s.cr(), p.words, r, r + 1, r * 1.1, white, p.base.darker(0.45));
}

void paintPopup(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // The panel starts 16 down so that the ribbon, drawn after it, can stand over its top edge.
    panel(cr, 0, 16, p.w, p.h - 16, p.base);
    const auto lines = splitWords(p.words);
    ribbon(cr, p.w / 2.0, 44, p.w * 0.7, 62, p.base, lines[0]);
    // The first part is always the heading. Further parts become body lines placed vertically by
    // p.a; with a heading alone, p.a is not used.
    if (lines.size() > 1) {
        std::vector<std::string> body(lines.begin() + 1, lines.end());
        drawLines(cr, body, p.w / 2.0, p.a, 40, bodyText(32), p.w - 70);
    }
}

void paintBarBack(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    pillPath(cr, 2, 2, p.w - 4, p.h - 4);
    setColour(cr, p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColour(cr, p.accent);
    cairo_stroke(cr);
    // The outline covers the outer 4 pixels, so this tint, inset by 7, leaves a 3-pixel band of
    // plain base colour between them.
    pillPath(cr, 7, 7, p.w - 14, p.h - 14);
    setColour(cr, p.accent.alpha(0.18));
    cairo_fill(cr);
}

void paintBarFill(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    pillPath(cr, 0, 0, p.w, p.h);
    verticalGradient(cr, 0, p.h, p.base.lighter(0.4), p.accent);
    cairo_fill(cr);
    // The highlight is shortened by 0.3 of the height at each end to stay off the round caps: on a
    // bar of 300 by 40 it runs from x 12 to 288.
    pillPath(cr, p.h * 0.3, 2, p.w - p.h * 0.6, p.h * 0.35);
    setColour(cr, white.alpha(0.5));
    cairo_fill(cr);
}

void paintVBarBack(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    pillPath(cr, 3, 3, p.w - 6, p.h - 6);
    setColour(cr, p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    setColour(cr, p.accent);
    cairo_stroke(cr);
    for (int i = 1; i < 5; ++i) { // scale marks
        // Marks stand at one fifth to four fifths of the height, with none at the ends: 100, 200,
        // 300 and 400 on a bar 500 tall.
        const double y = p.h * i / 5.0;
        cairo_move_to(cr, p.w * 0.7, y);
        cairo_line_to(cr, p.w - 10, y);
    }
    // Each move_to began a separate piece of one path, so a single stroke draws all four marks.
    cairo_set_line_width(cr, 3);
    setColour(cr, p.accent.alpha(0.4));
    cairo_stroke(cr);
}

void paintVBarFill(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    pillPath(cr, 0, 0, p.w, p.h);
    // This gradient runs across the bar, not down it, with its lightest stop at 0.4 of the width,
    // which makes the bar look round.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, p.w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, p.base.r, p.base.g, p.base.b);
    cairo_pattern_add_color_stop_rgb(g, 0.4, p.base.lighter(0.4).r, p.base.lighter(0.4).g, p.base.lighter(0.4).b);
    cairo_pattern_add_color_stop_rgb(g, 1, p.accent.r, p.accent.g, p.accent.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern from cairo_set_source; this drops the one
    // that creating it returned.
    cairo_pattern_destroy(g);
    for (int i = 0; i < 6; ++i) {
        heartPath(cr, p.w / 2.0, p.h * (0.12 + 0.15 * i), p.w * 0.4);
        setColour(cr, white.alpha(0.35));
        cairo_fill(cr);
    }
}

// Loading words with a row of dots that fills one more per frame.
void paintBar(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // The picture is a plain band with a row of equally faint dots and two edge strips; p.words
    // and p.a play no part.
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    verticalGradient(cr, 0, p.h, p.base.lighter(0.15), p.base.darker(0.1));
    cairo_fill(cr);
    for (int i = 0; i < 16; ++i) {
        // The 16 dots are 40 apart, from x 20 to 620, whatever the width.
        circlePath(cr, 20 + i * 40, p.h / 2.0, 3);
        setColour(cr, white.alpha(0.15));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 0, p.w, 4);
    cairo_rectangle(cr, 0, p.h - 4, p.w, 4);
    setColour(cr, p.accent);
    cairo_fill(cr);
}

} // namespace contentgen
