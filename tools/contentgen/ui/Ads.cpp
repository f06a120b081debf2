// The made-up games and apps the desktop host's simulated ads show: a square icon for each (the icon ad,
// the more-games list) and a wide shot (the sponsor clip, the overlay ad, the interstitial, the reward
// video), drawn in the pack's own style. p.a is the product, 1..4.
#include "InterfaceKit.h"

#include <cmath>

namespace contentgen {

namespace {

using namespace pal;

struct Product {
    const char* name;
    Colour top, bottom;
    const char* symbols[3]; // the big one first
};

const Product& product(int n) {
    static const Product products[4] = {
        {"SPARKLE SALON", hex(0xF8BBD0), hex(0xD81B60), {"hair", "sparkle", "brush"}},
        {"RUNWAY STARS", hex(0xB39DDB), hex(0x4A2C6E), {"gown", "star", "shoe"}},
        {"NAIL STUDIO", hex(0xB2DFDB), hex(0x00897B), {"palette", "brush", "sparkle"}},
        {"BAKE & DRESS", hex(0xFFE0B2), hex(0xC8922A), {"dress", "star", "bag"}},
    };
    return products[(n - 1 + 4) % 4];
}

// Sparkles scattered by a fixed rule, so every run draws the same picture.
void sparkles(cairo_t* cr, double w, double h, int n, int seed) {
    for (int i = 0; i < n; ++i) {
        const double x = std::fmod((i * 97 + seed * 31) * 0.618, 1.0) * w, y = std::fmod((i * 57 + seed * 13) * 0.414, 1.0) * h;
        const double r = 4 + (i % 4) * 3;
        starPath(cr, x, y, r, r * 0.4, 4);
        setColour(cr, white.alpha(0.55));
        cairo_fill(cr);
    }
}

} // namespace

void paintPromoIcon(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const Product& pr = product(p.a);
    const double w = p.w, h = p.h, r = w * 0.2;
    roundedRect(cr, 2, 4, w - 4, h - 6, r);
    setColour(cr, ink.alpha(0.25));
    cairo_fill(cr);
    roundedRect(cr, 2, 2, w - 4, h - 6, r);
    verticalGradient(cr, 2, h - 4, pr.top, pr.bottom);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(2.0, w * 0.025));
    setColour(cr, pr.bottom.darker(0.3));
    cairo_stroke(cr);
    softBlob(cr, w * 0.3, h * 0.25, w * 0.35, white.alpha(0.35));
    circlePath(cr, w / 2, h * 0.46, w * 0.3);
    setColour(cr, white.alpha(0.92));
    cairo_fill(cr);
    pictogram(cr, pr.symbols[0], w / 2, h * 0.46, w * 0.42, pr.top, pr.bottom.darker(0.35));
    pictogram(cr, pr.symbols[1], w * 0.78, h * 0.2, w * 0.18, gold, goldShade);
    sparkles(cr, w, h, 5, p.a);
    // The product's name on a band along the bottom.
    roundedRect(cr, w * 0.08, h * 0.8, w * 0.84, h * 0.13, h * 0.065);
    setColour(cr, white.alpha(0.9));
    cairo_fill(cr);
    TextStyle t = bodyText(h * 0.085);
    t.fill = pr.bottom.darker(0.35);
    drawText(cr, pr.name, w / 2, h * 0.865, t, w * 0.8);
}

void paintPromoShot(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const Product& pr = product(p.a);
    const double w = p.w, h = p.h;
    cairo_rectangle(cr, 0, 0, w, h);
    verticalGradient(cr, 0, h, pr.top, pr.bottom);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) softBlob(cr, w * (0.1 + 0.2 * i), h * (0.3 + 0.12 * (i % 3)), h * 0.3, white.alpha(0.18));
    // A little stage: the floor, and the product's things set out on it.
    cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
    setColour(cr, pr.bottom.darker(0.2).alpha(0.6));
    cairo_fill(cr);
    const double xs[3] = {0.5, 0.2, 0.8}, sizes[3] = {0.46, 0.26, 0.26};
    for (int i = 0; i < 3; ++i) {
        const double cx = w * xs[i], cy = h * (0.72 - sizes[i] * 0.55), size = h * sizes[i];
        circlePath(cr, cx, cy, size * 0.62);
        setColour(cr, white.alpha(0.85));
        cairo_fill(cr);
        pictogram(cr, pr.symbols[i], cx, cy, size, i == 0 ? pr.top : gold, pr.bottom.darker(0.35));
    }
    sparkles(cr, w, h * 0.7, 14, p.a + 7);
    drawText(cr, pr.name, w / 2, h * 0.87, titleText(h * 0.12, pr.bottom.darker(0.45)), w * 0.9);
}

} // namespace contentgen
