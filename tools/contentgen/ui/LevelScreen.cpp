// The level screen and the profile: the mode frame and cards, the top bar's buttons, settings, coins,
// rating, profile and its tags.
#include "InterfaceKit.h"

#include <cmath>

namespace contentgen {

namespace {

void coinPile(cairo_t* cr, double cx, double cy, double scale) {
    const double xs[6] = {-60, 0, 60, -30, 30, 0}, ys[6] = {30, 36, 30, -10, -10, -50};
    for (int i = 0; i < 6; ++i) coinIcon(cr, cx + xs[i] * scale, cy + ys[i] * scale, 36 * scale);
}

} // namespace

using namespace pal;

void paintModePopup(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // Fills the whole design frame; only the panel around the two mode buttons is drawn.
    // The frame is centred on the screen and wide enough for the mode cards (at x 354, 440 wide) at the
    // top of their pulse (1.1 times): 112 to 596, inside the border.
    panel(cr, 28, 212, 600, 800, p.base);
    for (int i = 0; i < 8; ++i) { // light hearts in the margin between the cards
        heartPath(cr, 320 + (i - 3.5) * 62, 636, 24);
        setColour(cr, p.accent.alpha(0.25));
        cairo_fill(cr);
    }
    ribbon(cr, 320, 232, 380, 64, p.base, p.words);
}

void paintModeCard(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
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
    drawText(cr, lines[0], 305, p.h * 0.42, titleText(46, p.base.darker(0.45)), 240);
    if (lines.size() > 1) {
        // The line under the title sits on a cream pill in ink: white on the pastel card did not read.
        roundedRect(cr, 182, p.h * 0.68 - 18, 246, 36, 18);
        setColour(cr, cream.alpha(0.92));
        cairo_fill(cr);
        drawText(cr, lines[1], 305, p.h * 0.68, bodyText(20), 230);
    }
}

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
    coinIcon(cr, 24, p.h / 2.0, 20); // the label sits at x 100, the add button at x 165
}

void paintSettingsPopup(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    panel(cr, 0, 16, p.w, p.h - 16, p.base);
    const auto lines = splitWords(p.words);
    ribbon(cr, p.w / 2.0, 44, p.w * 0.66, 62, p.base, lines[0]);
    // The popup's centre is at design (320, 593): the sliders run from design x 233 to 513 at y 768 and 674.
    const double left = 320 - p.w / 2.0, top = 593 + p.h / 2.0;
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
        drawText(cr, lines[1 + i], 60, y, t, 235 - 22 - 8 - left - 60);
        pillPath(cr, 233 - left - 6, y - 15, 292, 30);
        setColour(cr, p.base.alpha(0.2));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColour(cr, p.base.alpha(0.6));
        cairo_stroke(cr);
    }
}

void paintSliderFill(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    pillPath(cr, 0, 0, p.w, p.h);
    verticalGradient(cr, 0, p.h, p.base.lighter(0.3), p.accent);
    cairo_fill(cr);
}

void paintKnob(const Picture& p, Surface& s) {
    const double r = p.w / 2.0;
    glossyRound(s.cr(), r, r, r, p.base);
    circlePath(s.cr(), r, r, r * 0.3);
    setColour(s.cr(), white);
    cairo_fill(s.cr());
}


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
    drawText(cr, "+100", p.w / 2.0, 345, t);
    drawLines(cr, {lines[1], lines[2]}, p.w / 2.0, 420, 40, bodyText(32), p.w - 70);
}

void paintRatePopup(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    panel(cr, 0, 16, p.w, p.h - 16, p.base);
    const auto lines = splitWords(p.words);
    ribbon(cr, p.w / 2.0, 44, p.w * 0.6, 62, p.base, lines[0]);
    drawLines(cr, {lines[1], lines[2]}, p.w / 2.0, 145, 42, bodyText(32), p.w - 70);
    for (int i = 0; i < 5; ++i) {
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
    const Row single[3] = {{"GAMES PLAYED", 595}, {"AVERAGE SCORE", 540}, {"COINS EARNED", 485}};
    const Row battle[3] = {{"BATTLES PLAYED", 335}, {"BATTLES WON", 278}, {"COINS EARNED", 222}};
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
            drawText(cr, rows[i].words, X(80), Y(rows[i].y), t, valueX - 120);
        }
    };
    section("SINGLE PLAY", single, 650, 425);
    section("BATTLE", battle, 392, 455);
}

void paintTag(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // Higher tags gain more gold.
    const Colour base = p.a >= 10 ? gold : p.a >= 6 ? deepRose : p.a >= 3 ? rose : lilac;
    ribbon(cr, p.w / 2.0, p.h / 2.0 + 2, p.w - 44, p.h - 16, base, p.words);
    const int stars = (p.a + 2) / 3;
    for (int i = 0; i < stars; ++i) {
        starPath(cr, p.w / 2.0 + (i - (stars - 1) / 2.0) * 16, 7, 7, 3, 5);
        setColour(cr, gold);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        setColour(cr, goldShade);
        cairo_stroke(cr);
    }
}

} // namespace contentgen
