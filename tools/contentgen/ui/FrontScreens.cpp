// The publisher screen, the main screen and the loading screen: titles, loading marks, the sponsor and ad
// marks.
#include "InterfaceKit.h"

#include <cmath>

namespace contentgen {

using namespace pal;

void paintLoadingDots(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    TextStyle t = titleText(p.h * 0.5, p.accent);
    // The words are set 36 left of the centre to make room for the dots, and the returned width
    // tells where they end. With a picture 400 wide and words 200 wide, the dots fall at x 280,
    // 298 and 316.
    const double w = drawText(cr, p.words, p.w / 2.0 - 36, p.h / 2.0, t, p.w - 90);
    for (int i = 0; i < 3; ++i) {
        const double x = p.w / 2.0 - 36 + w / 2 + 16 + i * 18;
        circlePath(cr, x, p.h * 0.62, 7);
        // Frames count from 1: frame 1 lights no dot, frame 2 one, frame 3 two and frame 4 all
        // three.
        setColour(cr, i < p.a - 1 ? p.base : p.base.alpha(0.3));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2.5);
        setColour(cr, p.accent.alpha(i < p.a - 1 ? 1 : 0.3));
        cairo_stroke(cr);
    }
}

// A swinging hanger beside the word; the frames swing it left and right.
void paintLoadingHanger(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double angles[4] = {-0.25, -0.08, 0.25, 0.08};
    cairo_save(cr);
    // The origin moves to the pivot before the turn, so the hanger, drawn 36 below it, swings
    // about that point. Turning first would swing it about the picture's corner.
    cairo_translate(cr, 60, 20);
    // Angles are in radians (0.25 is about 14 degrees). Frames start at 1 and repeat after 4, so
    // frame 5 hangs like frame 1; p.a must not be below 1, or the index turns negative.
    cairo_rotate(cr, angles[(p.a - 1) % 4]);
    pictogram(cr, "hanger", 0, 36, 90, white, p.accent);
    // Undoing the turn here keeps the word and dots level.
    cairo_restore(cr);
    TextStyle t = titleText(p.h * 0.4, p.accent);
    t.align = Align::Left;
    const double w = drawText(cr, p.words, 122, p.h / 2.0, t, p.w - 170);
    for (int i = 0; i < 3; ++i) {
        // The word is left-aligned at 122, so it ends at 122 + w, not half of w past a centre as
        // in paintLoadingDots.
        circlePath(cr, 122 + w + 14 + i * 15, p.h * 0.62, 5.5);
        setColour(cr, i < p.a - 1 ? white : white.alpha(0.3));
        cairo_fill(cr);
    }
}

void paintPublisher(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const auto lines = splitWords(p.words);
    for (int i = 0; i < 5; ++i) {
        // The stars zigzag: x goes from 60 to 540 in steps of 120 while y alternates between 30
        // and 180.
        starPath(cr, 60 + i * 120, 30 + (i % 2) * 150, 14, 6, 5);
        setColour(cr, gold.alpha(0.8));
        cairo_fill(cr);
    }
    drawText(cr, lines[0], p.w / 2.0, p.h * 0.4, titleText(p.h * 0.42, p.base.darker(0.3)), p.w - 40);
    TextStyle sub = titleText(p.h * 0.2, p.accent);
    sub.fill = gold;
    drawText(cr, lines[1], p.w / 2.0, p.h * 0.78, sub, p.w - 80);
}

void paintGameTitle(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const auto lines = splitWords(p.words);
    // The pale glow comes first, as everything else lies on top of it.
    softEllipse(cr, p.w / 2.0, p.h * 0.45, p.w * 0.48, p.h * 0.45, white.alpha(0.45));
    heartPath(cr, p.w * 0.1, p.h * 0.2, 44);
    setColour(cr, p.base);
    cairo_fill(cr);
    starPath(cr, p.w * 0.9, p.h * 0.2, 22, 9, 5);
    setColour(cr, gold);
    cairo_fill(cr);
    TextStyle big = titleText(p.h * 0.42, p.base.darker(0.35));
    big.outlineWidth = 6;
    big.fill = white;
    drawText(cr, lines[0], p.w / 2.0, p.h * 0.42, big, p.w - 60);
    // The second line is optional; without it the strip is left out too.
    if (lines.size() > 1) {
        const double rw = p.w * 0.72, rh = p.h * 0.2;
        // A corner radius of half the height gives the strip round ends. It spans 0.68 to 0.88 of
        // the picture's height, and the text is centred on it at 0.78.
        roundedRect(cr, (p.w - rw) / 2, p.h * 0.68, rw, rh, rh / 2);
        setColour(cr, p.accent);
        cairo_fill(cr);
        drawText(cr, lines[1], p.w / 2.0, p.h * 0.68 + rh / 2, titleText(rh * 0.62, p.accent.darker(0.4)), rw - 30);
    }
}

void paintGameTitleSmall(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    softEllipse(cr, p.w / 2.0, p.h / 2.0, p.w * 0.45, p.h * 0.5, white.alpha(0.4));
    for (int side = -1; side <= 1; side += 2) {
        // The stars stand at 0.06 and 0.94 of the width.
        starPath(cr, p.w / 2.0 + side * p.w * 0.44, p.h * 0.3, 16, 7, 5);
        setColour(cr, gold);
        cairo_fill(cr);
    }
    TextStyle t = titleText(p.h * 0.45, p.base.darker(0.35));
    t.outlineWidth = 5;
    drawText(cr, p.words, p.w / 2.0, p.h / 2.0, t, p.w - 80);
}

void paintSponsor(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    glossyPill(cr, 0, 10, p.w, p.h - 20, p.base);
    circlePath(cr, p.w * 0.27, p.h / 2.0, p.h * 0.27);
    setColour(cr, white);
    cairo_fill(cr);
    playSign(cr, p.w * 0.28, p.h / 2.0, p.h * 0.28, deepRose);
    // The words may take 0.42 of the width around 0.66, so from 0.45 to 0.87, to the right of the
    // disc. On a picture of 300 by 100 the disc ends at x 108 and the words start no earlier than
    // 135.
    drawText(cr, p.words, p.w * 0.66, p.h / 2.0, titleText(p.h * 0.26, p.base.darker(0.45)), p.w * 0.42);
}

void paintAdMark(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // The inset of 1 is half the outline's width, so the line just reaches the picture's edge
    // without being cut.
    roundedRect(cr, 1, 1, p.w - 2, p.h - 2, 8);
    setColour(cr, p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColour(cr, goldShade);
    cairo_stroke(cr);
    drawText(cr, p.words, p.w / 2.0, p.h / 2.0, titleText(p.h * 0.6, goldShade), p.w - 8);
}

} // namespace contentgen
