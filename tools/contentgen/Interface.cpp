// Buttons, panels, popups, icons and badges. Every painter takes its words and colours from the
// picture's row of the size table; positions inside popups follow where the game puts their buttons
// and labels, so words never sit under a child node.

#include "Pack.h"
#include "Pictograms.h"

#include <cmath>

namespace contentgen {

namespace {

using namespace pal;

// Sets only the size and outline and leaves the rest at TextStyle's defaults; callers that need
// another fill, alignment or outline width change the returned copy, as paintPublisher does for
// its gold line.
TextStyle titleText(double size, const Colour& outline = ink) {
    TextStyle t;
    t.size = size;
    t.outline = outline;
    return t;
}

// Plain ink without an outline, for words on a pale ground. Like titleText it returns a copy that
// callers may adjust.
TextStyle bodyText(double size) {
    TextStyle t;
    t.size = size;
    t.fill = ink;
    t.outlineWidth = 0;
    return t;
}

// Everything follows the height: a pill 100 high gets words of size 42 and keeps 30 pixels free at
// each end, where the sides curve in. The words sit 2 pixels above the middle.
void paintPill(const Picture& p, Surface& s) {
    glossyPill(s.cr(), 0, 0, p.w, p.h, p.base);
    drawText(s.cr(), p.words, p.w / 2.0, p.h / 2.0 - 2, titleText(p.h * 0.42, p.base.darker(0.45)), p.w - p.h * 0.6);
}

void paintRoundWords(const Picture& p, Surface& s) {
    // p.a, when given, is the drawn radius inside a larger tap area (a button near the screen's edge).
    const double c = p.w / 2.0, r = p.a > 0 ? p.a : c;
    // The same c serves as x and y, so the picture has to be square for the disc to sit in its
    // middle.
    glossyRound(s.cr(), c, c, r, p.base);
    const auto lines = splitWords(p.words);
    drawLines(s.cr(), lines, c, c, r * 0.42, titleText(r * 0.36, p.base.darker(0.45)), r * 1.6);
}

// Here p.words is the name of a pictogram, not text to draw. Only p.w sets the radius and centre,
// so the picture has to be square.
void paintRoundIcon(const Picture& p, Surface& s) {
    const double r = p.w / 2.0;
    glossyRound(s.cr(), r, r, r, p.base);
    pictogram(s.cr(), p.words, r, r + 1, r * 1.1, white, p.base.darker(0.45));
}

void paintPopup(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // The panel starts 16 pixels down so that the ribbon, 62 high and centred at y 44, can rise a
    // little above its edge. The other popups with a ribbon title use the same offsets.
    panel(cr, 0, 16, p.w, p.h - 16, p.base);
    const auto lines = splitWords(p.words);
    ribbon(cr, p.w / 2.0, 44, p.w * 0.7, 62, p.base, lines[0]);
    // The first line is the ribbon's title and the rest is the body, placed at height p.a. A popup
    // with a title alone draws no body, and its p.a is not used.
    if (lines.size() > 1) {
        std::vector<std::string> body(lines.begin() + 1, lines.end());
        drawLines(cr, body, p.w / 2.0, p.a, 40, bodyText(32), p.w - 70);
    }
}

void paintBarBack(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // Cairo centres a stroke on its path, so an inset of 2 puts the outer edge of the 4 pixel
    // border exactly on the picture's edge instead of cutting it off.
    pillPath(cr, 2, 2, p.w - 4, p.h - 4);
    setColour(cr, p.base);
    // The preserving fill keeps the path for the stroke below; a plain cairo_fill would clear it
    // and leave no border. The same pairing recurs throughout these painters.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColour(cr, p.accent);
    cairo_stroke(cr);
    pillPath(cr, 7, 7, p.w - 14, p.h - 14);
    setColour(cr, p.accent.alpha(0.18));
    cairo_fill(cr);
}

void paintBarFill(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    pillPath(cr, 0, 0, p.w, p.h);
    verticalGradient(cr, 0, p.h, p.base.lighter(0.4), p.accent);
    cairo_fill(cr);
    // A pale streak along the upper part gives the shine. On a bar 40 high it starts 12 pixels in
    // from each end and is 14 high, which keeps it inside the rounded ends.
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
    // Four marks split the height into five equal parts: on a bar 500 high they lie at y 100, 200,
    // 300 and 400. They are gathered into one path and stroked together after the loop.
    for (int i = 1; i < 5; ++i) { // scale marks
        const double y = p.h * i / 5.0;
        cairo_move_to(cr, p.w * 0.7, y);
        cairo_line_to(cr, p.w - 10, y);
    }
    cairo_set_line_width(cr, 3);
    setColour(cr, p.accent.alpha(0.4));
    cairo_stroke(cr);
}

void paintVBarFill(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    pillPath(cr, 0, 0, p.w, p.h);
    // The gradient runs across the bar, lightest at 0.4 of the width, so the upright bar looks
    // round.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, p.w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, p.base.r, p.base.g, p.base.b);
    cairo_pattern_add_color_stop_rgb(g, 0.4, p.base.lighter(0.4).r, p.base.lighter(0.4).g, p.base.lighter(0.4).b);
    cairo_pattern_add_color_stop_rgb(g, 1, p.accent.r, p.accent.g, p.accent.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern, so this releases only the one held here.
    // Without it each call would leak a pattern.
    cairo_pattern_destroy(g);
    // Six hearts are spread from 0.12 to 0.87 of the height.
    for (int i = 0; i < 6; ++i) {
        heartPath(cr, p.w / 2.0, p.h * (0.12 + 0.15 * i), p.w * 0.4);
        setColour(cr, white.alpha(0.35));
        cairo_fill(cr);
    }
}

// Loading words with a row of dots that fills one more per frame.
void paintLoadingDots(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    TextStyle t = titleText(p.h * 0.5, p.accent);
    // The word is centred 36 pixels left of the middle to leave room for the dots, and the
    // returned width tells where they start. In a picture 400 wide, a word 200 wide is centred at
    // 164 and the dots fall at x 280, 298 and 316.
    const double w = drawText(cr, p.words, p.w / 2.0 - 36, p.h / 2.0, t, p.w - 90);
    for (int i = 0; i < 3; ++i) {
        const double x = p.w / 2.0 - 36 + w / 2 + 16 + i * 18;
        circlePath(cr, x, p.h * 0.62, 7);
        // Frames count from 1, so the first shows no full dot and the fourth shows all three.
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
    // Angles are in radians and ordered as a swing: out to one side, back near the middle, out to
    // the other side and back again. Frames must count from 1, since p.a - 1 is the index; a fifth
    // frame would start the swing over.
    const double angles[4] = {-0.25, -0.08, 0.25, 0.08};
    cairo_save(cr);
    // Moving the origin before rotating makes (60, 20) the pivot, and the hanger drawn 36 below it
    // swings around that point. The restore further down keeps the words from turning with it.
    cairo_translate(cr, 60, 20);
    cairo_rotate(cr, angles[(p.a - 1) % 4]);
    pictogram(cr, "hanger", 0, 36, 90, white, p.accent);
    cairo_restore(cr);
    TextStyle t = titleText(p.h * 0.4, p.accent);
    t.align = Align::Left;
    // With left alignment, x 122 is where the word begins, so adding the returned width gives its
    // end and the dots follow 14 pixels later.
    const double w = drawText(cr, p.words, 122, p.h / 2.0, t, p.w - 170);
    for (int i = 0; i < 3; ++i) {
        circlePath(cr, 122 + w + 14 + i * 15, p.h * 0.62, 5.5);
        setColour(cr, i < p.a - 1 ? white : white.alpha(0.3));
        cairo_fill(cr);
    }
}

// The row's words must split into at least two lines: the first is the large name, the second the
// smaller gold line. Both are read without a check.
void paintPublisher(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const auto lines = splitWords(p.words);
    for (int i = 0; i < 5; ++i) {
        // Five stars at x 60, 180, 300, 420 and 540 alternate between y 30 and y 180. These are
        // fixed pixels and do not follow the picture's size, unlike the words.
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
    // The soft white glow goes down first so that the heart, star and words all lie on top of it.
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
    // The second line is optional and brings its own pill. In a picture 300 high the pill runs
    // from y 204 to 264 and its words, of size 37.2, are centred at 234.
    if (lines.size() > 1) {
        const double rw = p.w * 0.72, rh = p.h * 0.2;
        roundedRect(cr, (p.w - rw) / 2, p.h * 0.68, rw, rh, rh / 2);
        setColour(cr, p.accent);
        cairo_fill(cr);
        drawText(cr, lines[1], p.w / 2.0, p.h * 0.68 + rh / 2, titleText(rh * 0.62, p.accent.darker(0.4)), rw - 30);
    }
}

void paintGameTitleSmall(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    softEllipse(cr, p.w / 2.0, p.h / 2.0, p.w * 0.45, p.h * 0.5, white.alpha(0.4));
    // side takes the values -1 and 1, which places one star at 6 percent of the width and its twin
    // at 94 percent.
    for (int side = -1; side <= 1; side += 2) {
        starPath(cr, p.w / 2.0 + side * p.w * 0.44, p.h * 0.3, 16, 7, 5);
        setColour(cr, gold);
        cairo_fill(cr);
    }
    TextStyle t = titleText(p.h * 0.45, p.base.darker(0.35));
    t.outlineWidth = 5;
    drawText(cr, p.words, p.w / 2.0, p.h / 2.0, t, p.w - 80);
}

// The picture is split by width: a white disc with the play sign is centred at 27 percent, and the
// words are centred at 66 percent with 42 percent to fill, so they range from 45 to 87 percent.
void paintSponsor(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    glossyPill(cr, 0, 10, p.w, p.h - 20, p.base);
    circlePath(cr, p.w * 0.27, p.h / 2.0, p.h * 0.27);
    setColour(cr, white);
    cairo_fill(cr);
    playSign(cr, p.w * 0.28, p.h / 2.0, p.h * 0.28, deepRose);
    drawText(cr, p.words, p.w * 0.66, p.h / 2.0, titleText(p.h * 0.26, p.base.darker(0.45)), p.w * 0.42);
}

// Only the fill comes from the row; border and outline are always the dark gold shade. The inset
// of 1 keeps the 2 pixel border whole.
void paintAdMark(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    roundedRect(cr, 1, 1, p.w - 2, p.h - 2, 8);
    setColour(cr, p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColour(cr, goldShade);
    cairo_stroke(cr);
    drawText(cr, p.words, p.w / 2.0, p.h / 2.0, titleText(p.h * 0.6, goldShade), p.w - 8);
}

// Positions are fixed design pixels rather than fractions of p.w and p.h, so a new size in the
// table would not rescale this picture; the numbers here would have to change with it.
void paintModePopup(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // Fills the whole design frame; only the panel around the two mode buttons is drawn.
    // The frame is centred on the screen and wide enough for the mode cards (at x 354, 440 wide) at the
    // top of their pulse (1.1 times): 112 to 596, inside the border.
    panel(cr, 28, 212, 600, 800, p.base);
    // Subtracting 3.5 centres the eight hearts on x 320, from 103 to 537.
    for (int i = 0; i < 8; ++i) { // light hearts in the margin between the cards
        heartPath(cr, 320 + (i - 3.5) * 62, 636, 24);
        setColour(cr, p.accent.alpha(0.25));
        cairo_fill(cr);
    }
    ribbon(cr, 320, 232, 380, 64, p.base, p.words);
}

void paintModeCard(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // The shadow is the card's own shape moved 4 pixels down and has to be painted first, so that
    // only its lower rim shows.
    roundedRect(cr, 4, 8, p.w - 8, p.h - 12, 30);
    setColour(cr, ink.alpha(0.25));
    cairo_fill(cr);
    roundedRect(cr, 4, 4, p.w - 8, p.h - 12, 30);
    verticalGradient(cr, 4, p.h - 8, p.base.lighter(0.4), p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColour(cr, p.base.darker(0.3));
    cairo_stroke(cr);
    roundedRect(cr, 30, 12, p.w - 60, 44, 22);
    setColour(cr, white.alpha(0.35));
    cairo_fill(cr);
    // Pictogram tile on the left: one figure for single play, two facing figures for battle.
    circlePath(cr, 100, p.h / 2.0 - 2, 70);
    setColour(cr, white.alpha(0.9));
    cairo_fill(cr);
    // p.a of 1 means single play; any other value draws the battle card.
    if (p.a == 1) {
        pictogram(cr, "dress", 100, p.h / 2.0 - 2, 100, p.base, p.base.darker(0.4));
    } else {
        pictogram(cr, "dress", 72, p.h / 2.0 + 4, 70, rose, deepRose);
        pictogram(cr, "dress", 128, p.h / 2.0 + 4, 70, lilac, violet);
        starPath(cr, 100, p.h / 2.0 - 38, 16, 7, 5);
        setColour(cr, gold);
        cairo_fill(cr);
    }
    const auto lines = splitWords(p.words);
    // Centred at 305 with 240 pixels of width, the title can reach from 185 to 425, which keeps it
    // clear of the disc on the left that ends at 170.
    drawText(cr, lines[0], 305, p.h * 0.42, titleText(46, p.base.darker(0.45)), 240);
    if (lines.size() > 1) {
        // The line under the title sits on a cream pill in ink: white on the pastel card did not read.
        roundedRect(cr, 182, p.h * 0.68 - 18, 246, 36, 18);
        setColour(cr, cream.alpha(0.92));
        cairo_fill(cr);
        drawText(cr, lines[1], 305, p.h * 0.68, bodyText(20), 230);
    }
}

void paintBar(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    verticalGradient(cr, 0, p.h, p.base.lighter(0.15), p.base.darker(0.1));
    cairo_fill(cr);
    // Sixteen dots 40 apart run from x 20 to 620, which fills a bar 640 wide evenly.
    for (int i = 0; i < 16; ++i) {
        circlePath(cr, 20 + i * 40, p.h / 2.0, 3);
        setColour(cr, white.alpha(0.15));
        cairo_fill(cr);
    }
    // Both edge strips are added to one path, so the single fill below colours the top and the
    // bottom line.
    cairo_rectangle(cr, 0, 0, p.w, 4);
    cairo_rectangle(cr, 0, p.h - 4, p.w, 4);
    setColour(cr, p.accent);
    cairo_fill(cr);
}

// The leftmost square, as wide as the button is high, holds the person disc, and the words are
// centred in what remains. On a button of 200 by 60 they are centred at x 125 with 124 pixels of
// width.
void paintProfileButton(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    glossyPill(cr, 0, 0, p.w, p.h, p.base);
    circlePath(cr, p.h / 2.0, p.h / 2.0 - 1, p.h * 0.34);
    setColour(cr, white);
    cairo_fill(cr);
    pictogram(cr, "person", p.h / 2.0, p.h / 2.0 - 1, p.h * 0.52, p.base, p.base.darker(0.4));
    drawText(cr, p.words, p.h + (p.w - p.h - 10) / 2.0, p.h / 2.0 - 2, titleText(p.h * 0.4, p.base.darker(0.45)), p.w - p.h - 16);
}

void paintCoinPanel(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    pillPath(cr, 14, 6, p.w - 30, p.h - 12);
    setColour(cr, ink.alpha(0.55));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, gold);
    cairo_stroke(cr);
    // Drawn last so that it covers the pill's left end: the pill begins at x 14, while the coin,
    // 20 in radius, reaches from 4 to 44.
    coinIcon(cr, 24, p.h / 2.0, 20); // the label sits at x 100, the add button at x 165
}

// The words must split into three lines: the title, then the word for the row at design y 768 and
// the word for the row at 674, in the same order as the rows array.
void paintSettingsPopup(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    panel(cr, 0, 16, p.w, p.h - 16, p.base);
    const auto lines = splitWords(p.words);
    ribbon(cr, p.w / 2.0, 44, p.w * 0.66, 62, p.base, lines[0]);
    // The popup's centre is at design (320, 593): the sliders run from design x 233 to 513 at y 768 and 674.
    const double left = 320 - p.w / 2.0, top = 593 + p.h / 2.0;
    // Design y grows upward and picture y downward, so a row is found as top minus its y, and an x
    // as x minus left. In a picture of 520 by 500, left is 60 and top is 843, so the rows fall at
    // y 75 and 169.
    const double rows[2] = {768, 674};
    for (int i = 0; i < 2; ++i) {
        // Icon and word on the left of the slider's groove, in the same row.
        const double y = top - rows[i];
        roundedRect(cr, 22, y - 32, p.w - 44, 64, 26);
        setColour(cr, p.base.alpha(0.08));
        cairo_fill(cr);
        // The word ends clear of the knob at its lowest (centred at design x 235, 44 wide).
        pictogram(cr, i == 0 ? "soundOn" : "note", 40, y, 30, p.base, p.base.darker(0.3));
        TextStyle t = bodyText(22);
        t.align = Align::Left;
        // The last argument is the room left for the word: the knob's left edge at design 213,
        // less a gap of 8, turned into picture pixels, less the start at 60. In a picture 520 wide
        // that leaves 85 pixels.
        drawText(cr, lines[1 + i], 60, y, t, 235 - 22 - 8 - left - 60);
        // The groove reaches 6 pixels past each end of the slider's run, from design x 227 to 519.
        pillPath(cr, 233 - left - 6, y - 15, 292, 30);
        setColour(cr, p.base.alpha(0.2));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColour(cr, p.base.alpha(0.6));
        cairo_stroke(cr);
    }
}

// Covers the whole picture with no inset or border, so the image can lie on a groove that brings
// its own outline.
void paintSliderFill(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    pillPath(cr, 0, 0, p.w, p.h);
    verticalGradient(cr, 0, p.h, p.base.lighter(0.3), p.accent);
    cairo_fill(cr);
}

// The radius comes from p.w alone and also serves as the centre on both axes, so the picture has
// to be square. The white dot takes 0.3 of that radius.
void paintKnob(const Picture& p, Surface& s) {
    const double r = p.w / 2.0;
    glossyRound(s.cr(), r, r, r, p.base);
    circlePath(s.cr(), r, r, r * 0.3);
    setColour(s.cr(), white);
    cairo_fill(s.cr());
}

// Stacks six coins in rows of three, two and one around the given centre. They are drawn from the
// bottom row up, so the higher coins overlap the lower ones. Offsets and radius both grow with
// scale: at 1.3 a coin's radius is 46.8 and the pile reaches about 125 pixels to each side.
void coinPile(cairo_t* cr, double cx, double cy, double scale) {
    const double xs[6] = {-60, 0, 60, -30, 30, 0}, ys[6] = {30, 36, 30, -10, -10, -50};
    for (int i = 0; i < 6; ++i) coinIcon(cr, cx + xs[i] * scale, cy + ys[i] * scale, 36 * scale);
}

// The words must split into three lines: the ribbon title and two lines for the text under the
// amount.
void paintCoinPopup(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    panel(cr, 0, 16, p.w, p.h - 16, p.base);
    const auto lines = splitWords(p.words);
    ribbon(cr, p.w / 2.0, 44, p.w * 0.66, 62, p.base, lines[0]);
    // Centre at design (320, 568): the watch button sits at design y 305, the close button at (575, 810).
    softBlob(cr, p.w / 2.0, 230, 140, gold.alpha(0.35));
    coinPile(cr, p.w / 2.0, 230, 1.3);
    TextStyle t = titleText(44, goldShade.darker(0.3));
    t.fill = gold;
    // The amount is fixed text and does not come from the row, so editing the row's words will not
    // change it.
    drawText(cr, "+100", p.w / 2.0, 345, t);
    drawLines(cr, {lines[1], lines[2]}, p.w / 2.0, 420, 40, bodyText(32), p.w - 70);
}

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

// The row needs two lines, one for each side of the sign. Each word has 120 pixels centred 80 from
// its edge, so in a picture 354 wide they fill 20 to 140 and 214 to 334, leaving 74 pixels free in
// the middle.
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
    // Frame 2 is full size and any other frame is 0.88 of it; both are centred, so alternating
    // them makes the sign pulse in place. The 6 taken off leaves room for the border: a picture
    // 100 wide gives plates of 94 and 82.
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

// Needs three lines of words: the title and two lines of text above the stars.
void paintRatePopup(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    panel(cr, 0, 16, p.w, p.h - 16, p.base);
    const auto lines = splitWords(p.words);
    ribbon(cr, p.w / 2.0, 44, p.w * 0.6, 62, p.base, lines[0]);
    drawLines(cr, {lines[1], lines[2]}, p.w / 2.0, 145, 42, bodyText(32), p.w - 70);
    for (int i = 0; i < 5; ++i) {
        // Subtracting 2 centres the five stars, which lie 156 and 78 to the left, in the middle,
        // and 78 and 156 to the right.
        starPath(cr, p.w / 2.0 + (i - 2) * 78, 250, 32, 14, 5);
        setColour(cr, gold);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColour(cr, goldShade);
        cairo_stroke(cr);
    }
}

void paintProfilePopup(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    panel(cr, 0, 16, p.w, p.h - 16, p.base);
    ribbon(cr, p.w / 2.0, 44, p.w * 0.5, 62, p.base, p.words);
    // Popup centre at design (320, 568); convert design points to picture pixels.
    const double left = 320 - p.w / 2.0, top = 568 + p.h / 2.0;
    // X only shifts while Y also flips, because design y grows upward. In a picture of 600 by 700,
    // left is 20 and top is 918, so the coin at design (335, 755) is drawn at (315, 163).
    auto X = [&](double x) { return x - left; };
    auto Y = [&](double y) { return top - y; };
    coinIcon(cr, X(335), Y(755), 22); // the coin label is at (405, 755)
    circlePath(cr, X(167), Y(835), 106); // the avatar's place
    setColour(cr, p.base.alpha(0.15));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    setColour(cr, gold);
    cairo_stroke(cr);
    struct Row {
        const char* words;
        double y;
    };
    // The y values are design heights of the rows, listed from top to bottom. The words are fixed
    // here; the row of the size table supplies only the popup's title.
    const Row single[3] = {{"GAMES PLAYED", 595}, {"AVERAGE SCORE", 540}, {"COINS EARNED", 485}};
    const Row battle[3] = {{"BATTLES PLAYED", 335}, {"BATTLES WON", 278}, {"COINS EARNED", 222}};
    // Draws one block: a title band 52 high and three rows 44 high, each centred on its design y.
    // Since rectangles are given by their upper edge, half the height is added before Y flips it.
    // valueX is used only to limit the row's words.
    auto section = [&](const char* title, const Row* rows, double titleY, double valueX) {
        roundedRect(cr, X(50), Y(titleY + 26), 540, 52, 20);
        setColour(cr, p.base.alpha(0.85));
        cairo_fill(cr);
        drawText(cr, title, X(320), Y(titleY), titleText(28, p.base.darker(0.4)), 480);
        for (int i = 0; i < 3; ++i) {
            roundedRect(cr, X(60), Y(rows[i].y + 22), 520, 44, 16);
            setColour(cr, p.base.alpha(0.1));
            cairo_fill(cr);
            TextStyle t = bodyText(24);
            t.align = Align::Left;
            // Words start at design x 80 and may be valueX - 120 wide, so they stop 40 before
            // valueX: at 385 when it is 425, and at 415 when it is 455.
            drawText(cr, rows[i].words, X(80), Y(rows[i].y), t, valueX - 120);
        }
    };
    section("SINGLE PLAY", single, 650, 425);
    section("BATTLE", battle, 392, 455);
}

// The colour is chosen by testing the highest limit first: 10 and up is gold, 6 to 9 deep rose, 3
// to 5 rose and anything lower lilac. Changing the order of the tests would make the higher
// colours unreachable.
void paintTag(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // Higher tags gain more gold.
    const Colour base = p.a >= 10 ? gold : p.a >= 6 ? deepRose : p.a >= 3 ? rose : lilac;
    ribbon(cr, p.w / 2.0, p.h / 2.0 + 2, p.w - 44, p.h - 16, base, p.words);
    // Integer division that rounds up, giving one star for each started group of three: tags 1 to
    // 3 have one star, 4 has two and 10 has four.
    const int stars = (p.a + 2) / 3;
    for (int i = 0; i < stars; ++i) {
        // Centres the row for any number of stars, 16 pixels apart: two stars lie 8 to either side
        // of the middle, and a single one lies on it.
        starPath(cr, p.w / 2.0 + (i - (stars - 1) / 2.0) * 16, 7, 7, 3, 5);
        setColour(cr, gold);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        setColour(cr, goldShade);
        cairo_stroke(cr);
    }
}

// The pill is left empty, since clock and time are laid over it. An inset of 4 under a 4 pixel
// border leaves 2 clear pixels around it.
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
    // Each hand begins with its own move to the centre, making two separate lines that the one
    // stroke below draws together. Without the second move the short hand would start at the tip
    // of the long one.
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
    // The shape runs 30 pixels past the picture's right side, so its right border is cut off and
    // the panel looks attached there. The shadow above is widened in the same way.
    roundedRect(cr, 4, 2, p.w - 4 + 30, p.h - 12, 40);
    // Runs from the accent on the left to the base on the right, both slightly see-through.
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
        // Turns the thumbnail heights, which count from the bottom, into picture pixels: the first
        // disc is 700 above the bottom edge and the tenth 70. A radius of 34 at a spacing of 70
        // leaves 2 pixels between neighbours.
        circlePath(cr, 70, p.h - (700 - 70 * (i - 1)), 34);
        setColour(cr, white.alpha(0.14));
        cairo_fill(cr);
    }
}

// p.a of 1 shows lips and any other value a dress. The swap sign is drawn beside it in both cases.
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
    // p.b of 2 asks for the lit version of the thumbnail; p.a picks the category's pictogram in
    // either version.
    const bool lit = p.b == 2;
    glossyRound(cr, r, r, r - (lit ? 3 : 1), lit ? p.base.lighter(0.35) : p.base);
    if (lit) {
        // A 5 pixel stroke at r - 2.5 covers exactly the outermost 5 pixels. The lit disc is drawn
        // 3 smaller, so its edge is hidden under this ring.
        circlePath(cr, r, r, r - 2.5);
        cairo_set_line_width(cr, 5);
        setColour(cr, gold);
        cairo_stroke(cr);
    }
    pictogram(cr, categoryPictogram(p.a), r, r + 1, r * 1.3, white, p.accent.darker(0.35));
}

void paintSubPanel(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // As in paintIconPanel, the extra 30 pixels push the right border out of the picture, leaving
    // that side open. The thin inner line is widened by the same amount so that it runs off the
    // edge too.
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
    pillPath(cr, 1, 1, p.w - 2, p.h - 2);
    verticalGradient(cr, 0, p.h, p.base.darker(0.05), p.accent.darker(0.1));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, p.accent.darker(0.4));
    cairo_stroke(cr);
    // With a radius of 10 the coin covers x 5 to 25, and the rest of the badge is left for the
    // price.
    coinIcon(cr, 15, p.h / 2.0, 10);
}

// Fill, border and lock outline are all derived from the base colour, so the row's accent has no
// effect here.
void paintVideoBadge(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    pillPath(cr, 1, 1, p.w - 2, p.h - 2);
    verticalGradient(cr, 0, p.h, p.base.lighter(0.3), p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, p.base.darker(0.3));
    cairo_stroke(cr);
    // Without the animated sign (shown only when videos are available) the badge still reads as locked.
    pictogram(cr, "lock", 14, p.h / 2.0, 18, white, p.base.darker(0.3));
}

void paintInfoPopup(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    panel(cr, 0, 16, p.w, p.h - 16, p.base);
    const auto lines = splitWords(p.words);
    ribbon(cr, p.w / 2.0, 44, p.w * 0.62, 62, p.base, lines[0]);
    // Four steps, each with a round number; the close button covers the bottom edge (design y 269).
    const char* icons[4] = {"dress", "hand", "lock", "star"};
    const double ys[4] = {150, 262, 374, 486};
    for (int i = 0; i < 4; ++i) {
        glossyRound(cr, 62, ys[i], 30, i % 2 ? p.accent : rose);
        pictogram(cr, icons[i], 62, ys[i] + 1, 32, white, ink);
        TextStyle t = bodyText(27);
        t.align = Align::Left;
        drawText(cr, lines[1 + i * 2], 108, ys[i] - 17, t, p.w - 130);
        drawText(cr, lines[2 + i * 2], 108, ys[i] + 17, t, p.w - 130);
    }
}

void paintScoreTitle(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    ribbon(cr, p.w / 2.0, p.h * 0.55, p.w - 90, p.h * 0.56, p.base, p.words);
    for (int i = 0; i < 3; ++i) {
        // The middle star is larger and higher, with its centre at y 14 against 22 for the outer
        // two, which gives the row an arch.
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
    // Centred at 250 with 260 pixels of width, the caption may run from 120 to 380, exactly where
    // the dark box for the score begins.
    drawText(cr, lines[0], 250, Y(270), titleText(40, p.base.darker(0.3)), 260);
    roundedRect(cr, 380, Y(270) - 34, 170, 68, 30);
    setColour(cr, ink.alpha(0.75));
    cairo_fill(cr);
    // The second line is a small caption in the panel's own colour, set between the score and the
    // coin band.
    TextStyle cap = bodyText(22);
    cap.fill = p.base;
    drawText(cr, lines[1], p.w / 2.0, Y(212), cap, p.w - 80);
    // The coin count is written in white, so its band is dark; after a reward video the line reads
    // "You Have Earned Reward: N", centred on x 285, so the band runs nearly the panel's whole width.
    roundedRect(cr, 10, Y(155) - 32, p.w - 20, 64, 30);
    setColour(cr, ink.alpha(0.75));
    cairo_fill(cr);
}

// The radius stops 3 pixels short of the side edges, and the coin sits 1 pixel above the middle.
void paintCoin(const Picture& p, Surface& s) { coinIcon(s.cr(), p.w / 2.0, p.h / 2.0 - 1, p.w / 2.0 - 3); }

void paintExtraCoins(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    glossyPill(cr, 0, 0, p.w, p.h, p.base);
    roundedRect(cr, 24, p.h / 2.0 - 24, 62, 46, 14);
    setColour(cr, deepRose);
    cairo_fill(cr);
    playSign(cr, 57, p.h / 2.0 - 1, 26, white);
    // The words are centred in the space between x 110 and 20 short of the right edge, past the
    // play plate that ends at 86. On a button 330 wide that is x 210 with 190 pixels of width.
    drawText(cr, p.words, 110 + (p.w - 130) / 2.0, p.h / 2.0 - 2, titleText(38, p.base.darker(0.45)), p.w - 140);
}

void paintVs(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // A larger star in the accent colour lies under a smaller one in the base colour, and the rim
    // left showing serves as the border. Both share centre, point count and last argument, so
    // their points line up. The radii follow p.h, so the picture must be at least as wide as it is
    // high.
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
    roundedRect(cr, 4, 10, p.w - 8, p.h - 16, 26);
    verticalGradient(cr, 10, p.h, p.base.lighter(0.3), p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColour(cr, p.accent);
    cairo_stroke(cr);
    // The avatar and score positions are chosen per side. Heights are the same on both panels and
    // count from the bottom, which is why they are subtracted from p.h.
    const double ax = left ? 37 : 235;
    circlePath(cr, ax, p.h - 55, 42);
    setColour(cr, white);
    cairo_fill(cr);
    const double lx = left ? 160 : 114;
    // Half the size is taken off each way, so the 124 by 44 box is centred on the score label. The
    // row's words go above it at y 22.
    roundedRect(cr, lx - 62, p.h - 43 - 22, 124, 44, 20);
    setColour(cr, ink.alpha(0.6));
    cairo_fill(cr);
    TextStyle t = titleText(20, p.accent.darker(0.3));
    drawText(cr, p.words, lx, 22, t, 120);
}

void paintStar(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // The outer radius follows the width less 2, and the inner one is the width divided by 4.5: a
    // star 90 wide gets 43 and 20. The centre is 2 pixels low.
    starPath(cr, p.w / 2.0, p.h / 2.0 + 2, p.w / 2.0 - 2, p.w / 4.5, 5);
    verticalGradient(cr, 0, p.h, p.base.lighter(0.4), p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, p.accent);
    cairo_stroke(cr);
}

void paintRoundCard(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // The card's shadow, 4 pixels lower, must come before the card so that only its bottom rim
    // remains visible.
    roundedRect(cr, 4, 8, p.w - 8, p.h - 12, 26);
    setColour(cr, ink.alpha(0.25));
    cairo_fill(cr);
    roundedRect(cr, 4, 4, p.w - 8, p.h - 12, 26);
    verticalGradient(cr, 4, p.h, p.base.lighter(0.4), p.base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColour(cr, p.accent);
    cairo_stroke(cr);
    const auto lines = splitWords(p.words);
    // p.a of 1 gives lips, 2 a dress and any other value a necklace. The words need two lines, the
    // title and the gold line under it.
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
    // The win mark is recognised by the red part of its base colour and not by a flag, so
    // recolouring a row in the table can add or remove the stars.
    if (p.base.r > 0.9) { // the win mark gets a crown of stars
        for (int i = 0; i < 3; ++i) {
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
        // The remainder of i picks left or right and its half picks top or bottom, so the hearts
        // go top left, top right, bottom left and bottom right.
        heartPath(cr, i % 2 ? p.w - 16 : 16, i / 2 ? p.h - 18 : 15, 12);
        setColour(cr, p.accent.alpha(0.5));
        cairo_fill(cr);
    }
}

// The letter is sized at 0.9 of the height and may fill almost the full width, over a soft white
// glow. The small four-pointed star is added last as a sparkle on its upper right.
void paintLetter(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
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
    drawText(cr, lines[0], p.w / 2.0, 40, titleText(26, p.base.darker(0.3)), p.w - 40);
    // Design points become picture pixels by subtracting left from x and subtracting y from top.
    // In a picture of 400 by 300, left is 280 and top is 730, so the avatar's disc is centred at
    // (195, 165) and the time row lies at y 260.
    circlePath(cr, 475 - left, top - 565, 62);
    setColour(cr, p.base.alpha(0.2));
    cairo_fill(cr);
    roundedRect(cr, 30, top - 470 - 22, p.w - 60, 44, 20);
    setColour(cr, p.base.alpha(0.15));
    cairo_fill(cr);
    pictogram(cr, "clock", 62, top - 470, 30, p.base, p.base.darker(0.3));
    TextStyle t = bodyText(22);
    t.align = Align::Left;
    // The word may run from x 86 to 186, which leaves the right part of the row for the time
    // label.
    drawText(cr, lines[1], 86, top - 470, t, 100);
}

void paintRingTrack(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double r = p.w / 2.0;
    // At a radius of r - 8, the 12 pixel band runs from r - 14 to r - 2 and so stays inside the
    // picture.
    circlePath(cr, r, r, r - 8);
    cairo_set_line_width(cr, 12);
    setColour(cr, p.base);
    cairo_stroke(cr);
    // The circle is laid down again because the stroke above cleared the path. The thin accent
    // line then runs along the middle of the band.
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
    // Cairo measures angles clockwise from the right, so the arc starts at the top and covers 150
    // degrees. Its radius of r - 8 and width of 9 fit within the band of paintRingTrack when both
    // pictures have the same size.
    cairo_arc(cr, r, r, r - 8, -M_PI / 2, M_PI / 3);
    setColour(cr, p.base);
    cairo_stroke(cr);
    // Puts a dot on the arc's leading end by using the same angle and radius: with r at 50 it is
    // centred at about (71, 86). If the end angle above changes, this one has to change with it.
    circlePath(cr, r + (r - 8) * std::cos(M_PI / 3), r + (r - 8) * std::sin(M_PI / 3), 7);
    setColour(cr, p.accent);
    cairo_fill(cr);
}

void paintRingDone(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double r = p.w / 2.0;
    glossyRound(cr, r, r, r - 2, p.base);
    // The tick is moved up 6 pixels to make room for the small words near the disc's lower edge.
    pictogram(cr, "tick", r, r - 6, r * 1.0, white, p.accent);
    drawText(cr, p.words, r, p.h - 18, titleText(15, p.accent), p.w - 20);
}

// The fill is a fixed see-through ink and the border comes from the accent, so the row's base
// colour has no effect.
void paintSlimPanel(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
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
    // One star on each side, 28 pixels in from the edge, which leaves the middle free for the
    // label.
    for (int side = -1; side <= 1; side += 2) {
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
        // The stars step through three columns at x 30, 100 and 170 while moving down 52 pixels
        // each time, from y 30 to 810, which gives a slanting pattern.
        starPath(cr, 30 + (i % 3) * 70, 30 + i * 52, 8, 3, 4);
        setColour(cr, white.alpha(0.35));
        cairo_fill(cr);
    }
}

} // namespace

// Links the painter names to the functions above, which have internal linkage and can be reached
// from elsewhere only through this map. A new painter has no effect until it is added here.
// Assigning to a key that already exists replaces its painter without any error, so a name must be
// unique across all code that fills the same map.
void addInterfacePainters(PainterMap& m) {
    m["pill"] = paintPill;
    m["roundWords"] = paintRoundWords;
    m["roundIcon"] = paintRoundIcon;
    m["popup"] = paintPopup;
    m["barBack"] = paintBarBack;
    m["barFill"] = paintBarFill;
    m["vbarBack"] = paintVBarBack;
    m["vbarFill"] = paintVBarFill;
    m["loadingDots"] = paintLoadingDots;
    m["loadingHanger"] = paintLoadingHanger;
    m["publisher"] = paintPublisher;
    m["gameTitle"] = paintGameTitle;
    m["gameTitleSmall"] = paintGameTitleSmall;
    m["sponsor"] = paintSponsor;
    m["adMark"] = paintAdMark;
    m["modePopup"] = paintModePopup;
    m["modeCard"] = paintModeCard;
    m["bar"] = paintBar;
    m["profileButton"] = paintProfileButton;
    m["coinPanel"] = paintCoinPanel;
    m["settingsPopup"] = paintSettingsPopup;
    m["sliderFill"] = paintSliderFill;
    m["knob"] = paintKnob;
    m["coinPopup"] = paintCoinPopup;
    m["unlockPopup"] = paintUnlockPopup;
    m["watchVideo"] = paintWatchVideo;
    m["videoSign"] = paintVideoSign;
    m["ratePopup"] = paintRatePopup;
    m["profilePopup"] = paintProfilePopup;
    m["tag"] = paintTag;
    m["timerPanel"] = paintTimerPanel;
    m["clock"] = paintClock;
    m["iconPanel"] = paintIconPanel;
    m["rowHead"] = paintRowHead;
    m["mainThumb"] = paintMainThumb;
    m["subPanel"] = paintSubPanel;
    m["coinBadge"] = paintCoinBadge;
    m["videoBadge"] = paintVideoBadge;
    m["infoPopup"] = paintInfoPopup;
    m["scoreTitle"] = paintScoreTitle;
    m["scorePanel"] = paintScorePanel;
    m["coin"] = paintCoin;
    m["extraCoins"] = paintExtraCoins;
    m["vs"] = paintVs;
    m["starPanel"] = paintStarPanel;
    m["star"] = paintStar;
    m["roundCard"] = paintRoundCard;
    m["mark"] = paintMark;
    m["pointBox"] = paintPointBox;
    m["letter"] = paintLetter;
    m["oppTiming"] = paintOppTiming;
    m["ringTrack"] = paintRingTrack;
    m["ringSpinner"] = paintRingSpinner;
    m["ringDone"] = paintRingDone;
    m["slimPanel"] = paintSlimPanel;
    m["idPlate"] = paintIdPlate;
    m["startPanel"] = paintStartPanel;
    m["sidePanel"] = paintSidePanel;
}

} // namespace contentgen
