/*
 * Derives an item's look from its category and number by plain arithmetic, so the same item comes
 * out the same on every run, and paints garment pieces and trims from it. A Look from lookOf goes
 * to garment, which fills the piece, then clips to it and lays pattern, folds and side light over
 * the colour before stroking the outline. The pattern, fold and light helpers paint past the
 * piece's edges and rely on that clip. Coordinates are y up, so y0 of a box is its lower edge.
 */
#include "WardrobeKit.h"

#include <algorithm>
#include <cmath>

#include "model/ItemColours.h"

namespace contentgen::wardrobe {

const Colour fashion[12] = {hex(0xF48FB1), hex(0xD81B60), hex(0xB39DDB), hex(0x6A4FB6), hex(0x80CBC4), hex(0xF6C453),
                            hex(0x81D4FA), hex(0xFF8A65), hex(0x3949AB), hex(0x9CCC65), hex(0x3B3445), hex(0xE53950)};

double luminance(const Colour& c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

Colour baseColour(int cat, int l) { return hex(catalogue::itemColour(cat, l).rgb); }

// Items run through all shape families before the pattern moves on: with 4 shapes in category 1,
// items 1 to 4 are stripes and item 5 returns to shape 0 with dots. Item 0 gets the look of item
// 1, and `shapes` must be at least 1 because it divides.
Look lookOf(int cat, int l, int count, int shapes) {
    Look k;
    const int i = std::max(l, 1);
    k.shape = (i - 1) % shapes;
    // 7 shares no factor with 12, so twelve items in a row start from twelve different palette
    // entries.
    const int ci = (i * 7 + cat * 5) % 12;
    k.main = baseColour(cat, i);
    // Patterns come in a fixed order per category; the last third of the items favour the rich ones.
    k.pattern = ((i - 1) / shapes + cat) % PatternCount;
    // Of 20 items, gold begins at item 12 (0.6), and from item 15 (0.75) a plain pattern becomes
    // sequins.
    k.rich = double(i) / std::max(count, 1);
    if (k.rich > 0.7 && k.pattern == Plain) k.pattern = Sequins;
    k.gold = k.rich > 0.55;
    // The second colour follows the palette's order, whatever the table gives the item itself.
    const Colour first = fashion[ci];
    Colour second = fashion[(ci + 5 + i % 3) % 12];
    // Keeps the pattern colour readable against the palette entry, not against k.main. Category 1,
    // item 1 picks entries 0 and 6 with luminances of about 0.69 and 0.75; that is too close, and
    // the first is light, so the violet replaces the second.
    if (std::fabs(luminance(second) - luminance(first)) < 0.18) second = luminance(first) > 0.6 ? hex(0x6A4FB6) : hex(0xFFFFFF);
    k.second = second;
    return k;
}

void patternFill(cairo_t* cr, const Look& k, const Region& b) {
    const Colour c = k.second;
    switch (k.pattern) {
    case Stripes:
        // Each stripe moves right by the box's height as it rises, so the first starts that far to
        // the left; otherwise the upper left corner would stay bare.
        for (double x = b.x0 - (b.y1 - b.y0); x < b.x1; x += 60) {
            cairo_move_to(cr, x, b.y0);
            cairo_line_to(cr, x + (b.y1 - b.y0), b.y1);
        }
        cairo_set_line_width(cr, 18);
        setColour(cr, c.alpha(0.8));
        cairo_stroke(cr);
        break;
    case Dots: {
        int row = 0;
        for (double y = b.y0; y < b.y1; y += 52, ++row) {
            for (double x = b.x0 + (row % 2) * 30; x < b.x1; x += 60) circlePath(cr, x, y, 11);
        }
        setColour(cr, c.alpha(0.9));
        cairo_fill(cr);
        break;
    }
    case Flowers: {
        int row = 0;
        for (double y = b.y0 + 20; y < b.y1; y += 96, ++row) {
            for (double x = b.x0 + (row % 2) * 55; x < b.x1; x += 110) {
                for (int p = 0; p < 5; ++p) {
                    const double a = p * 2 * M_PI / 5;
                    circlePath(cr, x + 14 * std::cos(a), y + 14 * std::sin(a), 10);
                }
                // Filled flower by flower, so the centre lies on top of its petals. The five
                // petals share one path, which keeps their overlaps from turning more opaque.
                setColour(cr, c.alpha(0.9));
                cairo_fill(cr);
                circlePath(cr, x, y, 7);
                setColour(cr, goldTrim);
                cairo_fill(cr);
            }
        }
        break;
    }
    case Sequins: {
        int row = 0;
        for (double y = b.y0; y < b.y1; y += 22, ++row) {
            for (double x = b.x0 + (row % 2) * 12; x < b.x1; x += 24) circlePath(cr, x, y, 8);
        }
        setColour(cr, (k.gold ? goldTrim : k.main.lighter(0.45)).alpha(0.55));
        cairo_fill(cr);
        row = 0;
        // Stars sit on every third sequin row and column, and each star row shifts by one sequin
        // column, giving diagonals.
        for (double y = b.y0 + 3; y < b.y1; y += 66, ++row) {
            for (double x = b.x0 + (row % 3) * 24; x < b.x1; x += 72) starPath(cr, x, y, 9, 3, 4);
        }
        setColour(cr, hex(0xFFFFFF, 0.85));
        cairo_fill(cr);
        break;
    }
    case Checks:
        for (double x = b.x0; x < b.x1; x += 80) cairo_rectangle(cr, x, b.y0, 32, b.y1 - b.y0);
        // Both sets of bars go into one path, so the crossings are painted once and are no denser
        // than the bars.
        for (double y = b.y0; y < b.y1; y += 80) cairo_rectangle(cr, b.x0, y, b.x1 - b.x0, 32);
        setColour(cr, c.alpha(0.35));
        cairo_fill(cr);
        break;
    default: break;
    }
}

namespace {

// The opacity comes from `a`; the colour's own alpha is ignored.
void stop(cairo_pattern_t* g, double at, const Colour& c, double a) { cairo_pattern_add_color_stop_rgba(g, at, c.r, c.g, c.b, a); }

// Light from the upper left, in the fabric's own tones (so that a hue change recolours the shading too):
// a highlight down the lit side and the shade on the far one (across only: rows that repeat keep the
// pictures small).
void fabricLight(cairo_t* cr, const Look& k, const Region& b) {
    const Colour shade = k.main.darker(0.55), light = k.main.lighter(0.7);
    cairo_pattern_t* across = cairo_pattern_create_linear(b.x0, 0, b.x1, 0);
    stop(across, 0, light, 0.34);
    stop(across, 0.22, light, 0.12);
    // The change from light to shade happens while both are fully transparent, so the middle keeps
    // the plain fabric colour: a piece from x 400 to 600 is untouched between 490 and 524.
    stop(across, 0.45, light, 0);
    stop(across, 0.62, shade, 0);
    stop(across, 1, shade, 0.42);
    cairo_set_source(cr, across);
    cairo_paint(cr);
    cairo_pattern_destroy(across);
}

// Folds where a long piece hangs (skirts, gowns, sleeves): soft shadows rising from the hem, each with a
// lit ridge on its left, fading out towards the top.
void folds(cairo_t* cr, const Look& k, const Region& b) {
    const double w = b.x1 - b.x0, h = b.y1 - b.y0;
    if (h < 220 || b.y0 > 1250) return; // only what hangs below the hips
    // About one fold per 75 units: a width of 300 gives 4, and 600 stops at 7.
    const int n = std::clamp(int(w / 75), 1, 7);
    const double top = b.y0 + h * 0.62;
    const Colour shade = k.main.darker(0.6), light = k.main.lighter(0.75);
    for (int i = 0; i < n; ++i) {
        const double x = b.x0 + w * (i + 0.5 + (i % 2 ? 0.08 : -0.06)) / n;
        // Folds spread outwards at the hem and straighten towards the top: one 100 right of the
        // centre starts 12 further right.
        const double lean = (x - (b.x0 + b.x1) / 2) * 0.12;
        for (int ridge = 0; ridge < 2; ++ridge) {
            const double dx = ridge ? -9 : 0;
            cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y0, 0, top);
            stop(g, 0, ridge ? light : shade, ridge ? 0.3 : 0.34);
            stop(g, 1, ridge ? light : shade, 0);
            cairo_set_source(cr, g);
            // Starts below the hem so that the clip cuts off the round cap.
            cairo_move_to(cr, x + dx + lean, b.y0 - 10);
            cairo_curve_to(cr, x + dx + lean * 0.6, b.y0 + h * 0.25, x + dx + lean * 0.2, b.y0 + h * 0.45, x + dx, top);
            cairo_set_line_width(cr, ridge ? 7 : 12);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            cairo_pattern_destroy(g);
        }
    }
}

} // namespace

// `path` runs three times, because filling and clipping both use up the current path. It must
// therefore add the same outline on each call and must not fill or stroke it.
void garment(cairo_t* cr, const Path& path, const Look& k, const Region& box, bool withPattern) {
    cairo_new_path(cr);
    path();
    // The piece's own bounds: light and folds follow the piece, the pattern runs on across the category's box.
    Region piece;
    cairo_fill_extents(cr, &piece.x0, &piece.y0, &piece.x1, &piece.y1);
    setColour(cr, k.main);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    cairo_clip(cr);
    if (withPattern) patternFill(cr, k, box);
    folds(cr, k, piece);
    fabricLight(cr, k, piece);
    cairo_restore(cr);
    cairo_new_path(cr);
    path();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 6);
    setColour(cr, k.main.darker(0.45));
    // Stroked after the clip is lifted; inside it, the outer half of the line would be lost.
    cairo_stroke(cr);
}

// The wider dark stroke goes first and shows as a 2 unit edge on each side of the gold.
void goldBand(cairo_t* cr, const Path& path, double width) {
    cairo_new_path(cr);
    path();
    cairo_set_line_width(cr, width + 4);
    setColour(cr, goldLine);
    cairo_stroke(cr);
    cairo_new_path(cr);
    path();
    cairo_set_line_width(cr, width);
    setColour(cr, goldTrim);
    cairo_stroke(cr);
}

// A diamond 2r high and 1.6r wide with a glint at its upper left. It does not clear the current
// path first, so callers must not leave one open.
void gem(cairo_t* cr, double x, double y, double r, const Colour& c) {
    cairo_move_to(cr, x, y + r);
    cairo_line_to(cr, x + r * 0.8, y);
    cairo_line_to(cr, x, y - r);
    cairo_line_to(cr, x - r * 0.8, y);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, goldLine);
    cairo_stroke(cr);
    circlePath(cr, x - r * 0.2, y + r * 0.3, r * 0.2);
    setColour(cr, hex(0xFFFFFF, 0.9));
    cairo_fill(cr);
}

void bow(cairo_t* cr, double x, double y, double s, const Colour& c) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + side * s * 0.6, y + s * 0.7, x + side * s * 1.1, y + s * 0.4, x + side * s, y);
        cairo_curve_to(cr, x + side * s * 1.1, y - s * 0.4, x + side * s * 0.6, y - s * 0.7, x, y);
        cairo_close_path(cr);
    }
    setColour(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColour(cr, c.darker(0.35));
    cairo_stroke(cr);
    // The knot comes last, to cover the point where the two mirrored loops meet.
    circlePath(cr, x, y, s * 0.22);
    setColour(cr, c.darker(0.15));
    cairo_fill(cr);
}

} // namespace contentgen::wardrobe
