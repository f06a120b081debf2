/*
 * Draws the character's clothes, hair, accessories and makeup with cairo, in body coordinates
 * where y grows upwards, from the soles to the crown. drawOutfit() and drawMakeup() pick a drawer
 * by category. Most outfit drawers ask lookOf() for colours, shape and pattern, build outlines
 * with the path helpers and hand them to garment(), which paints them; the face makeup derives its
 * variants straight from the item number. Nothing is random or remembered between calls, so an
 * item comes out the same each time. The two extent functions run these same drawers to measure a
 * category, which ties the layer sizes to the drawings.
 */
#include "Wardrobe.h"

#include "Body.h"
#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace contentgen {

namespace {

using namespace body;
using Path = std::function<void()>;

// The length 12 is also written into the index arithmetic of lookOf() and several drawers. Adding
// or removing a colour means changing those, and it recolours existing items. Steps of 5 or 7
// share no factor with 12, so twelve items in a row go through all twelve colours.
const Colour fashion[12] = {hex(0xF48FB1), hex(0xD81B60), hex(0xB39DDB), hex(0x6A4FB6), hex(0x80CBC4), hex(0xF6C453),
                            hex(0x81D4FA), hex(0xFF8A65), hex(0x3949AB), hex(0x9CCC65), hex(0x3B3445), hex(0xE53950)};
const Colour goldTrim = hex(0xF6C453), goldLine = hex(0xC8922A);

// PatternCount has to stay last, since it is the modulus that turns a running number into a
// pattern. A new pattern before it shifts the patterns of existing items.
enum Pattern { Plain, Stripes, Dots, Flowers, Sequins, Checks, PatternCount };

// The choices that give one item its appearance. Drawers copy it and change the copy when a part
// needs another colour or no pattern, so the parts stay related.
struct Look {
    Colour main, second;
    int shape = 0, pattern = Plain;
    double rich = 0; // 0..1 along the category: later items cost more and get more detail
    bool gold = false;
};

// Weighted brightness from 0 for black to 1 for white, as the colour channels run from 0 to 1.
// lookOf() uses it to judge whether two colours can be told apart.
double luminance(const Colour& c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

// Derives a look from numbers alone. Example for category 1, item 1 with 5 shapes: shape 0, colour
// (7 + 5) % 12 = 0 and pattern (0 + 1) % 6 = 1, stripes. The category enters the sums so that
// equal item numbers in different categories do not all match. Changing any constant here redraws
// the existing items.
Look lookOf(int cat, int l, int count, int shapes) {
    Look k;
    // Item 0, the bare look, is treated as item 1, which keeps i - 1 and the remainders below from
    // going negative.
    const int i = std::max(l, 1);
    k.shape = (i - 1) % shapes;
    const int ci = (i * 7 + cat * 5) % 12;
    k.main = fashion[ci];
    // Patterns come in a fixed order per category; the last third of the items favour the rich ones.
    k.pattern = ((i - 1) / shapes + cat) % PatternCount;
    // Runs up to exactly 1 for the last item. The lower limit of 1 on count avoids a division by
    // zero for an empty category.
    k.rich = double(i) / std::max(count, 1);
    if (k.rich > 0.7 && k.pattern == Plain) k.pattern = Sequins;
    k.gold = k.rich > 0.55;
    // The offset is 5, 6 or 7 places, so the second colour never falls on the same entry as the
    // main one.
    Colour second = fashion[(ci + 5 + i % 3) % 12];
    // Different entries can still be equally bright, and a pattern would then vanish. Item 1 of
    // category 1 pairs brightness 0.69 with 0.75, a gap of 0.06, so the second colour becomes the
    // purple of brightness 0.39. Main colours of 0.6 or less get white instead. Either way the new
    // gap exceeds 0.18.
    if (std::fabs(luminance(second) - luminance(k.main)) < 0.18) second = luminance(k.main) > 0.6 ? hex(0x6A4FB6) : hex(0xFFFFFF);
    k.second = second;
    return k;
}

// Covers the whole box and relies on the caller's clip to cut it to the garment. The pattern is
// anchored to the box rather than to the piece, so a bodice and a skirt given the same box carry
// on the same stripes across the waist.
void patternFill(cairo_t* cr, const Look& k, const Region& b) {
    const Colour c = k.second;
    switch (k.pattern) {
    case Stripes:
        // The stripes lean by the full height of the box. Starting one box height to the left lets
        // them reach the upper left corner, which would otherwise stay bare.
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
            // Odd rows are shifted by 30, half the spacing of 60, so the dots are staggered
            // instead of standing in columns.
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
                // Five petals at steps of 72 degrees, 14 from the middle. Each flower is finished
                // before the next, since petals and centre need a fill of their own colour.
                for (int p = 0; p < 5; ++p) {
                    const double a = p * 2 * M_PI / 5;
                    circlePath(cr, x + 14 * std::cos(a), y + 14 * std::sin(a), 10);
                }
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
        for (double y = b.y0 + 3; y < b.y1; y += 66, ++row) {
            // The glints shift by a third of their spacing from row to row, 0, 24 and 48 of 72, so
            // they repeat only every third row.
            for (double x = b.x0 + (row % 3) * 24; x < b.x1; x += 72) starPath(cr, x, y, 9, 3, 4);
        }
        setColour(cr, hex(0xFFFFFF, 0.85));
        cairo_fill(cr);
        break;
    }
    case Checks:
        // Both sets of bands go into one path and one fill. The crossings are therefore covered
        // once and keep the same 0.35 tint; two separate fills would make them darker.
        for (double x = b.x0; x < b.x1; x += 80) cairo_rectangle(cr, x, b.y0, 32, b.y1 - b.y0);
        for (double y = b.y0; y < b.y1; y += 80) cairo_rectangle(cr, b.x0, y, b.x1 - b.x0, 32);
        setColour(cr, c.alpha(0.35));
        cairo_fill(cr);
        break;
    default: break;
    }
}

// Fills a garment piece: colour, pattern, soft side shading, then its outline.
void garment(cairo_t* cr, const Path& path, const Look& k, const Region& box, bool withPattern = true) {
    cairo_new_path(cr);
    path();
    setColour(cr, k.main);
    cairo_fill(cr);
    // A clip can only be narrowed, not widened again, so restoring the saved state is the way to
    // get rid of it before the outline is drawn.
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    cairo_clip(cr);
    if (withPattern) patternFill(cr, k, box);
    // The shading runs across the box, not the piece: dark at both sides and faintly light
    // between. A piece much narrower than its box gets only the part of the shading it lies in.
    cairo_pattern_t* g = cairo_pattern_create_linear(box.x0, 0, box.x1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.15, 0.05, 0.2, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.04);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.15, 0.05, 0.2, 0.25);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context keeps its own reference to its source, so this gives up only the one from
    // creation. Without it each piece would leak a gradient.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    cairo_new_path(cr);
    path();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 6);
    setColour(cr, k.main.darker(0.4));
    cairo_stroke(cr);
}

// Strokes the same line twice, the dark one 4 wider, which leaves a dark edge of 2 on either side
// of the gold. The path should be an open line, not an outline to be filled.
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

// A diamond 2r high and 1.6r wide. It adds to the current path without clearing it, so callers
// must have filled or stroked whatever they began before.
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
    // The highlight sits to the upper left; plus is up in these coordinates.
    circlePath(cr, x - r * 0.2, y + r * 0.3, r * 0.2);
    setColour(cr, hex(0xFFFFFF, 0.9));
    cairo_fill(cr);
}

// s is the distance from the knot to the end of each loop, so the bow is about twice s wide. Like
// gem(), it expects an empty current path.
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
    circlePath(cr, x, y, s * 0.22);
    setColour(cr, c.darker(0.15));
    cairo_fill(cr);
}

// ---- shared garment shapes ----

// A side of the torso at height y, widened by `ease` for clothes.
double side(double y, double ease) { return torsoHalf(y) + ease; }

// Bodice from its top edge (neckline) to the waist; `top` is the height of the sides under the arms.
void bodicePath(cairo_t* cr, int neckline, double bottomY, double ease) {
    std::vector<Point> r;
    const double topY = neckline == 2 ? 1850 : 1875;
    // Seven heights follow the torso. From 1875 to 1545 the step is 55, and the tolerance of 1
    // keeps rounding from dropping the last point at the waist.
    for (double y = topY; y > bottomY - 1; y -= (topY - bottomY) / 6) r.push_back({centreX + side(y, ease), y});
    std::vector<Point> ring;
    // Right side going down, bottom edge, left side going up, then the neckline from left to right.
    for (const Point& p : r) ring.push_back(p);
    for (auto it = r.rbegin(); it != r.rend(); ++it) ring.push_back({2 * centreX - it->x, it->y});
    switch (neckline) {
    case 0: // scoop
        ring.push_back({centreX - 120, 1900});
        ring.push_back({centreX, 1846});
        ring.push_back({centreX + 120, 1900});
        break;
    case 1: // V
        ring.push_back({centreX - 110, 1905});
        ring.push_back({centreX - 40, 1874});
        ring.push_back({centreX, 1844});
        ring.push_back({centreX + 40, 1874});
        ring.push_back({centreX + 110, 1905});
        break;
    case 2: // sweetheart
        ring.push_back({centreX - 90, 1880});
        ring.push_back({centreX - 20, 1858});
        ring.push_back({centreX, 1842});
        ring.push_back({centreX + 20, 1858});
        ring.push_back({centreX + 90, 1880});
        break;
    case 3: // halter: up to the neck
        ring.push_back({centreX - 70, 2040});
        ring.push_back({centreX - 30, 2090});
        ring.push_back({centreX + 30, 2090});
        ring.push_back({centreX + 70, 2040});
        break;
    default: // boat: straight across the shoulders
        ring.push_back({centreX - 185, 1995});
        ring.push_back({centreX - 80, 2035});
        ring.push_back({centreX, 2025});
        ring.push_back({centreX + 80, 2035});
        ring.push_back({centreX + 185, 1995});
        break;
    }
    smoothPath(cr, ring, true);
}

void strapsPath(cairo_t* cr, int neckline) {
    // Only the scoop and the V stop below the shoulders and need holding up. For other necklines
    // the path stays empty; the drawers also check this, so that garment() is not called for
    // nothing.
    if (neckline != 0 && neckline != 1) return;
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, centreX + s * 95, 1890);
        cairo_line_to(cr, centreX + s * 128, 1896);
        cairo_line_to(cr, centreX + s * 138, 2045);
        cairo_line_to(cr, centreX + s * 108, 2048);
        cairo_close_path(cr);
    }
}

// topY is the larger number, as y grows upwards. hemHalf is measured from the centre line to one
// side, so the hem is twice as wide.
struct Skirt {
    double topY, hemY, hemHalf;
    int kind; // 0 A-line, 1 pencil, 2 flared with waves, 3 tulip, 4 tiered
};

void skirtPath(cairo_t* cr, const Skirt& s, double ease) {
    const double topHalf = side(s.topY, ease);
    std::vector<Point> r;
    // The hip is placed 35 percent of the way down: a skirt from 1555 to 960 has it at about 1347.
    const double midY = s.topY - (s.topY - s.hemY) * 0.35;
    // The body width is not looked up below 1200, and the hip is never narrower than the waist, so
    // a short or tight skirt cannot pinch in between.
    const double hipHalf = std::max(side(std::max(midY, 1200.0), ease + 6), topHalf);
    switch (s.kind) {
    case 1: r = {{centreX + topHalf, s.topY}, {centreX + hipHalf, midY}, {centreX + s.hemHalf, s.hemY}}; break;
    case 3:
        // The tulip ignores the hip and bulges in proportion to its hem width, to 1.08 of it,
        // before closing to 0.7 at the bottom.
        r = {{centreX + topHalf, s.topY}, {centreX + s.hemHalf * 1.08, midY}, {centreX + s.hemHalf * 0.92, s.hemY + 40},
             {centreX + s.hemHalf * 0.7, s.hemY}};
        break;
    default:
        r = {{centreX + topHalf, s.topY}, {centreX + (hipHalf + s.hemHalf) / 2 + 10, midY}, {centreX + s.hemHalf, s.hemY}};
        break;
    }
    std::vector<Point> ring = r;
    // Hem from right to left, wavy for the flared skirts.
    const int waves = s.kind == 2 ? 6 : s.kind == 4 ? 8 : 1;
    const double rightX = r.back().x, leftX = 2 * centreX - rightX;
    for (int i = 1; i < waves * 2; ++i) {
        const double x = rightX + (leftX - rightX) * i / (waves * 2.0);
        // Wavy hems alternate between 22 below and 6 above the hem line; 6 waves make 11 points
        // between the corners. Otherwise there is a single middle point, where the sine is 1,
        // which lets the hem sag by 18 in a gentle curve.
        const double dip = waves > 1 ? (i % 2 ? -22 : 6) : -18 * std::sin(M_PI * i / 2.0);
        ring.push_back({x, s.hemY + dip});
    }
    for (auto it = r.rbegin(); it != r.rend(); ++it) ring.push_back({2 * centreX - it->x, it->y});
    smoothPath(cr, ring, true);
}

void sleevePath(cairo_t* cr, bool right, double fromT, double toT, double ease) {
    // Along shoulder -> elbow -> wrist; t 0 at the shoulder, 1 at the elbow, 2 at the wrist.
    const double s = right ? 1 : -1;
    const Point sh{centreX + s * 205, 1962}, el = right ? elbowR : elbowL, wr = right ? wristR : wristL;
    auto at = [&](double t) -> Point {
        if (t <= 1) return {sh.x + (el.x - sh.x) * t, sh.y + (el.y - sh.y) * t};
        return {el.x + (wr.x - el.x) * (t - 1), el.y + (wr.y - el.y) * (t - 1)};
    };
    // Both halves give 34 at the elbow, 52 - 18 and 34 - 0, so the sleeve has no step there. It
    // narrows to 25 at the wrist, plus the ease.
    auto width = [&](double t) { return (t <= 1 ? 52 - 18 * t : 34 - 9 * (t - 1)) + ease; };
    std::vector<Point> c;
    std::vector<double> w;
    const int n = 4;
    for (int i = 0; i <= n; ++i) {
        const double t = fromT + (toT - fromT) * i / n;
        c.push_back(at(t));
        w.push_back(width(t));
    }
    limbPath(cr, c, w);
}

// Uses only the elbow-to-wrist part of the arm formula, so t has to be between 1 and 2. The
// position must be the sleeve's own end value, or the cuff would float off its edge.
void cuff(cairo_t* cr, bool right, double t, const Look& k) {
    const Point el = right ? elbowR : elbowL, wr = right ? wristR : wristL;
    const Point c{el.x + (wr.x - el.x) * (t - 1), el.y + (wr.y - el.y) * (t - 1)};
    ellipsePath(cr, c.x, c.y, 40, 14);
    setColour(cr, k.gold ? goldTrim : k.second);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColour(cr, k.main.darker(0.4));
    cairo_stroke(cr);
}

// Sleeves in full (main layer) or only their forearm part (overlay above the hands).
void sleeves(cairo_t* cr, const Look& k, double endT, bool overlay, double alpha = 1) {
    Look sl = k;
    sl.main = k.main.alpha(alpha);
    for (bool right : {false, true}) {
        const double from = overlay ? 1.0 : 0.0;
        // A sleeve that ends at or above the elbow has no forearm part, so its overlay stays
        // empty.
        if (endT <= from) continue;
        // Sheer sleeves go without a pattern, because patternFill() paints with its own opacity
        // and would make them look solid.
        garment(cr, [&] { sleevePath(cr, right, from, endT, 8); }, sl, {400, 1200, 1280, 2000}, alpha >= 1);
        if (endT > 1.2) cuff(cr, right, endT, k);
    }
}

// ---- outfits ----

void dress(cairo_t* cr, int l, bool overlay) {
    const int count = outfit(1).count;
    const Look k = lookOf(1, l, count, 5);
    // The same test decides whether a second picture is made, so a dress has forearm sleeves
    // exactly when there is an overlay file to carry them above the hands.
    const bool longSleeves = hasOverlay(1, l);
    if (overlay) {
        sleeves(cr, k, 1.95, true);
        return;
    }
    // Long sleeves need the boat neckline, the one that reaches out to the shoulders. Of the
    // others only shape 4 has it, and those dresses get short sleeves.
    const int neckline = longSleeves ? 4 : k.shape;
    // The added (l - 1) / 5 moves the skirts on by one after each round of necklines. Items 1, 6
    // and 11 all have shape 0 but skirts 1, 2 and 3.
    const int skirtKind = ((l - 1) / 5 + l) % 5;
    // Hem heights step through 1000, 960, 920 and 880 with l % 4. The pencil skirt has to be
    // narrow and the flared one wide, so only the other kinds vary their width with l.
    const Skirt sk{1555, 1000.0 - 40 * (l % 4), skirtKind == 1 ? 175.0 : skirtKind == 2 ? 300.0 : 240.0 + 8 * (l % 3), skirtKind};
    const Region box{540, 780, 1140, 2100};
    if (longSleeves) sleeves(cr, k, 1.95, false);
    else if (neckline == 4) sleeves(cr, k, 0.45, false);
    garment(cr, [&] { skirtPath(cr, sk, 8); }, k, box);
    if (skirtKind == 4) { // a second tier
        Look tier = k;
        tier.main = k.main.lighter(0.15);
        // The upper tier ends 220 above the hem and is 30 narrower on each side, so the lower tier
        // shows beneath it and beside it.
        const Skirt top{1555, sk.hemY + 220, sk.hemHalf - 30, 4};
        garment(cr, [&] { skirtPath(cr, top, 8); }, tier, box);
    }
    garment(cr, [&] { bodicePath(cr, neckline, 1545, 8); }, k, box);
    Look strap = k;
    strap.pattern = Plain;
    if (neckline <= 1) garment(cr, [&] { strapsPath(cr, neckline); }, strap, box, false);
    // Waist detail: a sash for the middle items, gold for the rich ones.
    const Path waist = [&] {
        cairo_move_to(cr, centreX - side(1552, 10), 1552);
        cairo_line_to(cr, centreX + side(1552, 10), 1552);
    };
    if (k.gold) goldBand(cr, waist, 14);
    else if (l % 3 == 0) {
        cairo_new_path(cr);
        waist();
        cairo_set_line_width(cr, 22);
        setColour(cr, k.second);
        cairo_stroke(cr);
    }
    if (l % 4 == 2) bow(cr, centreX + 60, 1552, 40, k.gold ? goldTrim : k.second);
    if (k.rich > 0.8) {
        // Five stones, 40 apart, in an arch: 1856, 1868, 1880, 1868, 1856.
        for (int i = 0; i < 5; ++i) gem(cr, centreX - 80 + i * 40, 1880 - std::abs(i - 2) * 12, 12, k.second);
    }
    if (k.gold) {
        const Path hem = [&] { skirtPath(cr, {sk.hemY + 30, sk.hemY, sk.hemHalf, sk.kind}, 8); };
        (void)hem;
        cairo_new_path(cr);
        cairo_move_to(cr, centreX - sk.hemHalf + 10, sk.hemY + 14);
        cairo_line_to(cr, centreX + sk.hemHalf - 10, sk.hemY + 14);
        cairo_set_line_width(cr, 10);
        setColour(cr, goldTrim.alpha(0.9));
        cairo_stroke(cr);
    }
}

// One look serves both pieces: the skirt takes the top's two colours the other way round, so they
// match without being the same. The sleeves of this category reach past the elbow in either
// length, which is why each item has something to draw as an overlay.
void topAndSkirt(cairo_t* cr, int l, bool overlay) {
    const int count = outfit(2).count;
    Look top = lookOf(2, l, count, 4);
    Look skirt = top;
    skirt.main = top.second;
    skirt.second = top.main;
    // This has to come before the next line, which may reset the top to plain. The skirt's pattern
    // is meant to follow the original choice, so it keeps one when every third top loses its own.
    skirt.pattern = (top.pattern + 2) % PatternCount;
    top.pattern = l % 3 == 0 ? Plain : top.pattern;
    const double sleeveEnd = l % 3 == 1 ? 1.6 : 1.95; // three-quarter or full sleeves
    if (overlay) {
        sleeves(cr, top, sleeveEnd, true);
        return;
    }
    // Four items share a skirt while the top's shape changes with each item, so the first 20 items
    // are 20 different pairs.
    const int skirtKind = ((l - 1) / 4) % 5;
    const double hems[5] = {1080, 1000, 880, 760, 1120};
    const double halves[5] = {230, 260, 175, 250, 290};
    const Region box{540, 640, 1140, 2100};
    // skirtKind here numbers the rows of the two arrays above and is not the kind known to
    // skirtPath(): 4 becomes the flared kind 2, 2 the pencil kind 1, and the rest are A-lines.
    garment(cr, [&] { skirtPath(cr, {1560, hems[skirtKind], halves[skirtKind], skirtKind == 4 ? 2 : skirtKind == 2 ? 1 : 0}, 10); }, skirt,
            box);
    if (skirtKind == 1) { // pleats
        // Seven lines fan out from 26 apart at the waist to 70 apart at the bottom, where the
        // outermost are 210 from the centre and still inside the hem of 260.
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, centreX + i * 26, 1540);
            cairo_line_to(cr, centreX + i * 70, hems[1] + 10);
        }
        cairo_set_line_width(cr, 4);
        setColour(cr, skirt.main.darker(0.3));
        cairo_stroke(cr);
    }
    sleeves(cr, top, sleeveEnd, false);
    // Drawn after the skirt, which starts at 1560, so the top hangs over its waist by 30, or by
    // 120 for the two longer shapes.
    const double topBottom = top.shape % 2 ? 1440 : 1530;
    garment(cr, [&] { bodicePath(cr, top.shape == 3 ? 3 : top.shape == 1 ? 1 : 4, topBottom, 14); }, top, box);
    if (top.shape == 2) { // a turtleneck collar
        Look collar = top;
        collar.pattern = Plain;
        // Reaches up to 2150, above the bodice's neckline, and is drawn over it so that no seam
        // shows at the neck.
        garment(cr, [&] { roundedRect(cr, centreX - 48, 2040, 96, 110, 24); }, collar, box, false);
    }
    if (top.gold) {
        for (int i = 0; i < 3; ++i) {
            circlePath(cr, centreX, 1960 - i * 110, 11);
            setColour(cr, goldTrim);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 3);
            setColour(cr, goldLine);
            cairo_stroke(cr);
        }
    }
    if (l % 5 == 0) bow(cr, centreX, 1980, 36, skirt.main);
}

// The skirts are given as the right-hand outline only and mirrored in the lambda below. The
// overlay repeats the forearms with the same 0.75 opacity as the main layer, since the two would
// otherwise differ in tone at the elbow.
void gown(cairo_t* cr, int l, bool overlay) {
    const int count = outfit(3).count;
    const Look k = lookOf(3, l, count, 5);
    const bool longSleeves = hasOverlay(3, l);
    if (overlay) {
        sleeves(cr, k, 1.95, true, 0.75);
        return;
    }
    const int kind = k.shape;
    const Region box{420, 150, 1260, 2100};
    if (longSleeves) sleeves(cr, k, 1.95, false, 0.75);
    // Ball, mermaid, A-line, column and empire skirts, all to the floor.
    std::vector<Point> r;
    switch (kind) {
    case 0: r = {{centreX + side(1555, 8), 1555}, {centreX + 300, 900}, {centreX + 410, 180}}; break;
    case 1: r = {{centreX + side(1555, 8), 1555}, {centreX + 175, 1240}, {centreX + 140, 820}, {centreX + 300, 180}}; break;
    case 2: r = {{centreX + side(1555, 8), 1555}, {centreX + 230, 900}, {centreX + 330, 180}}; break;
    case 3: r = {{centreX + side(1555, 8), 1555}, {centreX + 180, 1200}, {centreX + 195, 180}}; break;
    // The empire skirt starts under the bust at 1730 instead of at the waist, and the bodice and
    // belt below use matching heights. These three have to be changed together.
    default: r = {{centreX + side(1730, 8), 1730}, {centreX + 210, 1100}, {centreX + 300, 180}}; break;
    }
    const auto skirt = [&] {
        std::vector<Point> ring = r;
        const double rx = r.back().x, lx = 2 * centreX - rx;
        // Seven points between the corners, the odd ones 14 lower, give the floor-length hem a
        // slight ripple.
        for (int i = 1; i < 8; ++i) ring.push_back({rx + (lx - rx) * i / 8.0, 180.0 + (i % 2 ? -14 : 0)});
        for (auto it = r.rbegin(); it != r.rend(); ++it) ring.push_back({2 * centreX - it->x, it->y});
        smoothPath(cr, ring, true);
    };
    garment(cr, skirt, k, box);
    // Folds.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, centreX + i * 30, 1450);
        // The folds end at most 2 / 2.6 of the way from the centre to the hem's corner, so they
        // stay inside it: for the ball gown 315 of 410.
        cairo_curve_to(cr, centreX + i * 60, 900, centreX + i * 90, 600, centreX + i * (r.back().x - centreX) / 2.6, 200);
    }
    cairo_set_line_width(cr, 5);
    setColour(cr, k.main.darker(0.25).alpha(0.6));
    cairo_stroke(cr);
    if (kind == 3) { // slit
        cairo_move_to(cr, centreX + 60, 190);
        cairo_line_to(cr, centreX + 40, 700);
        cairo_set_line_width(cr, 6);
        setColour(cr, k.main.darker(0.4));
        cairo_stroke(cr);
    }
    // Sleeveless gowns go through sweetheart, scoop and halter with l % 3. The V is not used, so
    // the straps below are drawn for the scoop only.
    const int neckline = longSleeves ? 4 : (l % 3 == 0 ? 3 : l % 3 == 1 ? 2 : 0);
    garment(cr, [&] { bodicePath(cr, neckline, kind == 4 ? 1720 : 1545, 8); }, k, box);
    Look strap = k;
    strap.pattern = Plain;
    if (neckline <= 1) garment(cr, [&] { strapsPath(cr, neckline); }, strap, box, false);
    // Lies between the bodice's lower edge and the skirt's top, 1720 and 1730 or 1545 and 1555,
    // and so covers the seam.
    const double beltY = kind == 4 ? 1725 : 1552;
    const Path waist = [&] {
        cairo_move_to(cr, centreX - side(beltY, 10), beltY);
        cairo_line_to(cr, centreX + side(beltY, 10), beltY);
    };
    if (k.gold) goldBand(cr, waist, 16);
    if (k.rich > 0.5) gem(cr, centreX, beltY, 20, k.second);
    if (k.rich > 0.75) { // a jewelled hem
        for (int i = 0; i < 9; ++i) {
            // Nine stars from -0.85 to +0.85 of the hem's half width. The step is a quarter of
            // 0.85, so the fifth star falls on the centre line.
            const double x = centreX - (r.back().x - centreX) * 0.85 + i * (r.back().x - centreX) * 0.85 / 4;
            starPath(cr, x, 230, 18, 7, 5);
            setColour(cr, goldTrim);
            cairo_fill(cr);
        }
    }
    if (l % 4 == 1) bow(cr, centreX - 90, beltY, 44, k.second);
}

const Colour hairColours[12] = {hex(0x3A2A25), hex(0x5B3A29), hex(0x8B5A3C), hex(0xA0452E), hex(0xE8C07A), hex(0xF1E3C8),
                                hex(0xF48FB1), hex(0xB39DDB), hex(0x6FA8DC), hex(0xD84A4A), hex(0x80CBC4), hex(0x2E2A4A)};

// The ring goes up the left side, over the crown and down the right, and the fringe brings it back
// to the left. A new fringe must therefore list its points from right to left. The x values are
// fixed numbers and would not follow a change of centreX.
void hairCapPath(cairo_t* cr, int fringe) {
    std::vector<Point> ring = {{688, 2320}, {684, 2470}, {730, 2585}, {840, 2625}, {950, 2585}, {996, 2470}, {992, 2320}, {974, 2330}, {968, 2430}};
    switch (fringe) {
    case 0: // straight fringe
        ring.insert(ring.end(), {{950, 2498}, {890, 2500}, {840, 2496}, {790, 2500}, {730, 2498}});
        break;
    case 1: // side-swept
        ring.insert(ring.end(), {{955, 2505}, {900, 2530}, {820, 2520}, {760, 2494}, {724, 2480}});
        break;
    default: // centre parting
        ring.insert(ring.end(), {{940, 2510}, {880, 2560}, {840, 2575}, {800, 2560}, {740, 2510}});
        break;
    }
    ring.insert(ring.end(), {{712, 2430}, {706, 2330}});
    smoothPath(cr, ring, true);
}

// One hanging lock, mirrored by sideSign, which must be -1 or 1. Down to endY the outer edge moves
// away faster than the inner one, so the lock widens: with a spread of 80 from about 73 at the
// first step to 112 at the last.
void lockPath(cairo_t* cr, int sideSign, double endY, double spread, double wave) {
    const double s = sideSign;
    std::vector<Point> ring = {{centreX + s * 150, 2470}, {centreX + s * (160 + spread * 0.3), 2300}};
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        const double y = 2300 - (2300 - endY) * i / steps;
        ring.push_back({centreX + s * (166 + spread * (0.35 + 0.75 * i / steps)) + (i % 2 ? wave : -wave) * s, y});
    }
    ring.push_back({centreX + s * (120 + spread * 0.7), endY - 10});
    for (int i = steps; i >= 1; --i) {
        const double y = 2300 - (2300 - endY) * i / steps;
        // The inner edge sways the same way as the outer one at the same step. With opposite signs
        // the lock would swell and shrink instead of waving.
        ring.push_back({centreX + s * (134 + spread * 0.1 * i / steps) + (i % 2 ? wave : -wave) * s, y + 10});
    }
    ring.push_back({centreX + s * 136, 2330});
    smoothPath(cr, ring, true);
}

// Paints the loose hair first and the cap over it, so the cap hides where the locks begin. Item 0
// is a real hairstyle, long and straight with a centre parting, since the character has no bare
// head to fall back on.
void hair(cairo_t* cr, int l) {
    const int count = outfit(4).count;
    Look k = lookOf(4, l, count, 10);
    // Hair has its own colour list. The step of 5 goes through all twelve shades before one
    // repeats, and the fashion colour from lookOf() is replaced.
    k.main = l == 0 ? hairColours[1] : hairColours[(l * 5) % 12];
    k.pattern = Plain;
    const int style = l == 0 ? 1 : k.shape;
    const Region box{560, 1830, 1090, 2660};
    auto piece = [&](const Path& p) { garment(cr, p, k, box, false); };
    // Hair that falls behind the shoulders is drawn first.
    switch (style) {
    case 0: // bob
        piece([&] { lockPath(cr, -1, 2250, 30, 0); });
        piece([&] { lockPath(cr, 1, 2250, 30, 0); });
        break;
    case 1: // long straight
        piece([&] { lockPath(cr, -1, 1900, 80, 6); });
        piece([&] { lockPath(cr, 1, 1900, 80, 6); });
        break;
    case 2: // long waves
        piece([&] { lockPath(cr, -1, 1870, 90, 22); });
        piece([&] { lockPath(cr, 1, 1870, 90, 22); });
        break;
    case 3: // high ponytail
        piece([&] {
            smoothPath(cr, {{950, 2560}, {1040, 2540}, {1075, 2380}, {1050, 2150}, {1010, 2000}, {1000, 2160}, {1010, 2380}, {960, 2480}}, true);
        });
        break;
    case 4: // bun on top
        piece([&] { circlePath(cr, centreX, 2625, 62); });
        break;
    case 5: // twin tails
        for (int s = -1; s <= 1; s += 2) {
            piece([&] {
                smoothPath(cr, {{centreX + s * 140, 2520}, {centreX + s * 230, 2440}, {centreX + s * 250, 2200}, {centreX + s * 205, 1950},
                                {centreX + s * 190, 2150}, {centreX + s * 180, 2400}},
                           true);
            });
        }
        break;
    case 6: // curls with volume, framing the face on both sides
        for (int sd = -1; sd <= 1; sd += 2) {
            piece([&] {
                std::vector<Point> ring;
                const double xs[9] = {120, 215, 262, 268, 250, 205, 150, 146, 140};
                const double ys[9] = {2610, 2560, 2440, 2320, 2200, 2130, 2190, 2350, 2480};
                // Every second point is pushed out by 14, which gives the volume its bumpy edge.
                for (int i = 0; i < 9; ++i) ring.push_back({centreX + sd * (xs[i] + (i % 2 ? 14 : 0)), ys[i]});
                smoothPath(cr, ring, true);
            });
        }
        for (int i = 0; i < 7; ++i) { // curls along the crown
            // The angles run from 0.12 to 0.88 of a half turn, so the seven curls are spaced
            // evenly over the crown with the fourth straight above the face.
            const double a = M_PI * (0.12 + 0.76 * i / 6.0);
            piece([&] { circlePath(cr, centreX + 175 * std::cos(a), 2410 + 200 * std::sin(a), 46); });
        }
        break;
    case 7: // side braid
        // Each bead of the braid is 70 lower and 8 further left than the last. They overlap, as
        // the later ones are painted over the earlier ones.
        for (int i = 0; i < 6; ++i) piece([&] { ellipsePath(cr, 670 - i * 8, 2300 - i * 70, 46, 44); });
        piece([&] { lockPath(cr, 1, 2280, 20, 0); });
        break;
    case 8: // pixie
        // The cap alone is the whole style, so nothing is drawn behind it.
        break;
    default: // half up with long back
        piece([&] { lockPath(cr, -1, 1960, 60, 12); });
        piece([&] { lockPath(cr, 1, 1960, 60, 12); });
        break;
    }
    // Adding the style number varies the fringe between items of one style. The default hair
    // always takes 2, the centre parting.
    piece([&] { hairCapPath(cr, l == 0 ? 2 : (l + style) % 3); });
    // Shine.
    cairo_new_path(cr);
    cairo_arc(cr, 800, 2470, 110, M_PI * 0.6, M_PI * 0.85);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, hex(0xFFFFFF, 0.3));
    cairo_stroke(cr);
    if (l == 0) return;
    // Accessories by pattern slot: headband, bow, flower, hair clips, tiara for the rich ones.
    const Colour acc = k.rich > 0.55 ? goldTrim : fashion[(l * 3) % 12];
    // Items 1 to 5 give slots 1, 3, 0, 2 and 4: bow, clips, headband, flower and nothing. Slot 4
    // is left bare on purpose of the default branch, so one item in five has no accessory from
    // here.
    switch ((l + style) % 5) {
    case 0:
        cairo_new_path(cr);
        cairo_arc(cr, centreX, 2420, 175, M_PI * 0.2, M_PI * 0.8);
        cairo_set_line_width(cr, 22);
        setColour(cr, acc.darker(0.3));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 16);
        setColour(cr, acc);
        cairo_stroke(cr);
        break;
    case 1: bow(cr, 935, 2560, 46, acc); break;
    case 2:
        // 1.2566 is a fifth of a full turn in radians, so the petals close into a ring.
        for (int p = 0; p < 5; ++p) circlePath(cr, 730 + 20 * std::cos(p * 1.2566), 2555 + 20 * std::sin(p * 1.2566), 16);
        setColour(cr, acc);
        cairo_fill(cr);
        circlePath(cr, 730, 2555, 10);
        setColour(cr, goldTrim);
        cairo_fill(cr);
        break;
    case 3:
        for (int i = 0; i < 3; ++i) {
            roundedRect(cr, 920 + i * 14, 2500 + i * 26, 40, 12, 6);
            setColour(cr, acc);
            cairo_fill(cr);
        }
        break;
    default: break;
    }
    if (k.rich > 0.75) { // tiara
        cairo_new_path(cr);
        cairo_move_to(cr, 760, 2590);
        // Odd points rise by 40 and the middle one by another 30, which gives three peaks with the
        // tallest, at 2660, in the centre.
        for (int i = 0; i <= 6; ++i) cairo_line_to(cr, 760 + i * 26.7, 2590 + (i % 2 ? 40 : 0) + (i == 3 ? 30 : 0));
        cairo_line_to(cr, 920, 2575);
        cairo_line_to(cr, 760, 2575);
        cairo_close_path(cr);
        setColour(cr, goldTrim);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        setColour(cr, goldLine);
        cairo_stroke(cr);
        gem(cr, centreX, 2615, 12, hex(0xD81B60));
    }
}

// The bag hangs from the right hand, and all shapes are placed relative to its x. The handle is
// drawn first, so that the body covers its lower ends, and the fingers last, so that they seem to
// hold it.
void handbag(cairo_t* cr, int l) {
    const Look k = lookOf(5, l, outfit(5).count, 6);
    const Region box{990, 800, 1300, 1330};
    const double cx = handR.x, top = 1140;
    // hy is the height of the curve's control points, not of the handle. The curve reaches three
    // quarters of the way: from 1130 with hy 1290 it peaks at 1250.
    auto handle = [&](double rx, double hy) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - rx, top - 10);
        cairo_curve_to(cr, cx - rx, hy, cx + rx, hy, cx + rx, top - 10);
        cairo_set_line_width(cr, 16);
        setColour(cr, (k.gold ? goldLine : k.main.darker(0.4)));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 9);
        setColour(cr, k.gold ? goldTrim : k.main.darker(0.15));
        cairo_stroke(cr);
    };
    switch (k.shape) {
    case 0: // tote
        handle(55, 1290);
        garment(cr, [&] {
            cairo_move_to(cr, cx - 95, top);
            cairo_line_to(cr, cx + 95, top);
            cairo_line_to(cr, cx + 115, 900);
            cairo_line_to(cr, cx - 115, 900);
            cairo_close_path(cr);
        }, k, box);
        break;
    case 1: // round
        handle(40, 1280);
        garment(cr, [&] { circlePath(cr, cx, 1040, 100); }, k, box);
        break;
    case 2: // bucket with a drawstring
        handle(60, 1300);
        garment(cr, [&] {
            smoothPath(cr, {{cx - 80, top}, {cx + 80, top}, {cx + 98, 980}, {cx + 60, 900}, {cx - 60, 900}, {cx - 98, 980}}, true);
        }, k, box);
        break;
    case 3: // heart
        handle(45, 1290);
        garment(cr, [&] {
            // Hearts are drawn under a flipped y axis, because heartPath() would stand upside down
            // in coordinates that grow upwards. Restoring the state undoes the flip but keeps the
            // path, which cairo does not save, so garment() can still paint it.
            cairo_save(cr);
            cairo_translate(cr, cx, 1040);
            cairo_scale(cr, 1, -1);
            heartPath(cr, 0, 0, 220);
            cairo_restore(cr);
        }, k, box);
        break;
    case 4: // box bag on a chain
        // The links zigzag by 8 and lean inwards by 2 each, so the two chains draw closer towards
        // the hand.
        for (int i = 0; i < 9; ++i) circlePath(cr, cx - 70 + (i % 2) * 8 + i * 2, 1140 + i * 18, 8);
        for (int i = 0; i < 9; ++i) circlePath(cr, cx + 70 - (i % 2) * 8 - i * 2, 1140 + i * 18, 8);
        cairo_set_line_width(cr, 5);
        setColour(cr, goldLine);
        cairo_stroke(cr);
        garment(cr, [&] { roundedRect(cr, cx - 100, 930, 200, 210, 24); }, k, box);
        break;
    default: // clutch held by its top
        garment(cr, [&] { roundedRect(cr, cx - 120, 1090, 240, 130, 30); }, k, box);
        break;
    }
    // Flap or clasp; the rich ones have a gold clasp and a gem.
    const double claspY = k.shape == 5 ? 1150 : k.shape == 4 ? 1060 : 1080;
    // The heart has no flap, so it gets the clasp but not the line.
    if (k.shape != 3) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 80, claspY + 20);
        cairo_line_to(cr, cx + 80, claspY + 20);
        cairo_set_line_width(cr, 5);
        setColour(cr, k.main.darker(0.35));
        cairo_stroke(cr);
    }
    if (k.gold) gem(cr, cx, claspY, 18, k.second);
    else {
        circlePath(cr, cx, claspY, 12);
        setColour(cr, k.second);
        cairo_fill(cr);
    }
    if (l % 4 == 3) bow(cr, cx + 60, claspY + 40, 30, k.second);
    // Her fingers close over the handle.
    const Skin skin;
    for (int i = 0; i < 3; ++i) {
        // The finger colours come from the same Skin type as its defaults give, so they match a
        // hand drawn with those defaults.
        roundedRect(cr, cx - 30 + i * 20, 1150, 18, 56, 9);
        setColour(cr, skin.tone);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColour(cr, skin.line);
        cairo_stroke(cr);
    }
}

// Draws the pair shoe by shoe at the ankles, both with the same outline rather than mirrored ones.
void shoes(cairo_t* cr, int l) {
    const Look k = lookOf(6, l, outfit(6).count, 6);
    const Region box{600, 90, 980, 640};
    for (const Point& a : {ankleL, ankleR}) {
        switch (k.shape) {
        case 0: // pumps
        case 5: // with an ankle strap
            garment(cr, [&] {
                smoothPath(cr, {{a.x - 38, 250}, {a.x, 232}, {a.x + 38, 250}, {a.x + 30, soleY + 10}, {a.x, soleY - 6}, {a.x - 30, soleY + 10}}, true);
            }, k, box);
            // The strap is the only difference between shapes 0 and 5, which share the rest of the
            // drawing.
            if (k.shape == 5) garment(cr, [&] { roundedRect(cr, a.x - 34, 292, 68, 18, 8); }, k, box, false);
            break;
        case 1: // flats with a bow
            garment(cr, [&] {
                smoothPath(cr, {{a.x - 38, 215}, {a.x, 205}, {a.x + 38, 215}, {a.x + 30, soleY + 8}, {a.x, soleY - 6}, {a.x - 30, soleY + 8}}, true);
            }, k, box);
            bow(cr, a.x, 200, 18, k.second);
            break;
        case 2: // sneakers
            garment(cr, [&] {
                smoothPath(cr, {{a.x - 42, 290}, {a.x + 42, 290}, {a.x + 40, soleY + 10}, {a.x, soleY - 10}, {a.x - 40, soleY + 10}}, true);
            }, k, box);
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, a.x - 18, 265 - i * 26);
                cairo_line_to(cr, a.x + 18, 265 - i * 26);
            }
            cairo_set_line_width(cr, 6);
            setColour(cr, hex(0xFFFFFF));
            cairo_stroke(cr);
            roundedRect(cr, a.x - 42, soleY - 14, 84, 22, 10);
            setColour(cr, hex(0xFFFFFF));
            cairo_fill(cr);
            break;
        case 3: // ankle boots
            garment(cr, [&] {
                smoothPath(cr, {{a.x - 44, 400}, {a.x + 44, 400}, {a.x + 40, soleY + 10}, {a.x, soleY - 8}, {a.x - 40, soleY + 10}}, true);
            }, k, box);
            break;
        case 4: { // knee boots
            // The legs are not straight above the ankles, so the shaft needs its own x at the knee
            // and calf for either side. The four widths belong to the four points in order.
            const bool left = a.x < centreX;
            garment(cr, [&] {
                limbPath(cr, {{left ? 735.0 : 898.0, 640}, {left ? 722.0 : 880.0, 520}, {a.x, 300}, {a.x, soleY + 20}},
                         {54, 58, 40, 38});
            }, k, box);
            break;
        }
        default: break;
        }
    }
    if (k.gold) {
        // A second loop after both shoes, so a gem is never covered by the neighbouring shoe. Knee
        // boots carry it on the shaft at 420, the others at 235.
        for (const Point& a : {ankleL, ankleR}) gem(cr, a.x, k.shape == 4 ? 420 : 235, 12, k.second);
    }
}

// The widths follow the body at the belt's upper and lower edge, 12 further out than the torso, so
// it lies over clothes with a smaller ease. Its height is 44, 56 or 68, depending on l % 3.
void belt(cairo_t* cr, int l) {
    const Look k = lookOf(7, l, outfit(7).count, 5);
    const Region box{680, 1460, 990, 1660};
    const double y = 1556, half = 22 + (l % 3) * 6;
    auto band = [&] {
        cairo_move_to(cr, centreX - side(y + half, 12), y + half);
        cairo_curve_to(cr, centreX - 40, y + half - 12, centreX + 40, y + half - 12, centreX + side(y + half, 12), y + half);
        cairo_line_to(cr, centreX + side(y - half, 12), y - half);
        cairo_curve_to(cr, centreX + 40, y - half - 12, centreX - 40, y - half - 12, centreX - side(y - half, 12), y - half);
        cairo_close_path(cr);
    };
    // A chain has no solid band, so this shape is finished here and skips the buckles and studs
    // below.
    if (k.shape == 3) { // chain belt
        for (int i = 0; i < 11; ++i) ellipsePath(cr, centreX - 110 + i * 22, y - 8, 14, 9);
        cairo_set_line_width(cr, 6);
        setColour(cr, k.gold ? goldTrim : k.main.lighter(0.3));
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) gem(cr, centreX - 44 + i * 44, y - 26, 10, k.second); // charms
        return;
    }
    garment(cr, band, k, box, k.shape != 4);
    // The three buckle cases only set a path; the shared code after the switch fills and outlines
    // it. A new case must leave exactly its own outline as the current path.
    switch (k.shape) {
    case 0: // square buckle
        roundedRect(cr, centreX - 30, y - half - 8, 60, half * 2 + 16, 8);
        break;
    case 1: // round buckle
        circlePath(cr, centreX, y - 6, half + 8);
        break;
    case 2: // heart buckle
        cairo_save(cr);
        cairo_translate(cr, centreX, y - 4);
        cairo_scale(cr, 1, -1);
        heartPath(cr, 0, 0, half * 2.6);
        cairo_restore(cr);
        break;
    default: break;
    }
    if (k.shape <= 2) {
        setColour(cr, k.gold ? goldTrim : hex(0xE0E0EA));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 5);
        setColour(cr, k.gold ? goldLine : hex(0x8A8AA0));
        cairo_stroke(cr);
    } else { // sash with a bow
        bow(cr, centreX + 50, y - 6, 52, k.second);
    }
    if (k.rich > 0.7) {
        for (int i = 0; i < 6; ++i) {
            const double x = centreX - 130 + i * 52;
            // Studs would stand at 26 and 78 and 130 on both sides of the centre. The inner two
            // are left out because the buckle is there, so four remain.
            if (std::fabs(x - centreX) < 40) continue;
            circlePath(cr, x, y - 8, 6);
            setColour(cr, goldTrim);
            cairo_fill(cr);
        }
    }
}

// The shape number selects the hem from the table, so the table needs as many entries as the
// number of shapes passed to lookOf(). Shape 1 is cropped with sleeves to the elbow, 4 is
// sleeveless and 5 is a cape, which returns early and does not use its hem.
void jacket(cairo_t* cr, int l) {
    const Look k = lookOf(8, l, outfit(8).count, 6);
    const Region box{500, 980, 1190, 2110};
    const double hems[6] = {1300, 1640, 1020, 1380, 1480, 1340};
    const double hem = hems[k.shape];
    const bool sleeveless = k.shape == 4;
    const double sleeveEnd = k.shape == 1 ? 1.0 : 1.98;
    if (k.shape == 5) { // cape over the shoulders
        garment(cr, [&] {
            smoothPath(cr, {{centreX - 40, 2100}, {centreX + 40, 2100}, {centreX + 250, 1990}, {centreX + 330, 1500}, {centreX + 180, 1460},
                            {centreX + 90, 1700}, {centreX, 1960}, {centreX - 90, 1700}, {centreX - 180, 1460}, {centreX - 330, 1500},
                            {centreX - 250, 1990}},
                       true);
        }, k, box);
        if (k.gold) gem(cr, centreX, 2060, 18, k.second);
        return;
    }
    if (!sleeveless) {
        Look s = k;
        for (bool right : {false, true}) {
            garment(cr, [&] { sleevePath(cr, right, 0, sleeveEnd, 16); }, s, box);
            // The cropped jacket's sleeves end at 1.0, exactly the elbow, and go without a cuff.
            if (sleeveEnd > 1.5) cuff(cr, right, sleeveEnd, k);
        }
    }
    // Two separate fronts, mirrored by s. Their inner edges stay about 50 from the centre, so the
    // jacket hangs open and the clothes beneath remain visible.
    for (int s = -1; s <= 1; s += 2) {
        garment(cr, [&] {
            std::vector<Point> p = {{centreX + s * 40, 2095}, {centreX + s * 205, 2000}};
            for (double y : {1900.0, 1760.0, 1600.0, 1450.0}) {
                // Side points below the hem are skipped, or the outline would run down past it and
                // back up. With a hem of 1640 only 1900 and 1760 are kept.
                if (y > hem) p.push_back({centreX + s * side(y, 20), y});
            }
            // Only the longest coat, with its hem at 1020, is under the limit of 1200 and flares
            // out by 60.
            p.push_back({centreX + s * (side(hem, 22) + (hem < 1200 ? 60 : 0)), hem});
            p.push_back({centreX + s * 52, hem});
            p.push_back({centreX + s * 46, 1780});
            p.push_back({centreX + s * 110, 1900}); // lapel
            smoothPath(cr, p, true);
        }, k, box);
    }
    // Buttons or zips, and pockets.
    for (int i = 0; i < 3; ++i) {
        const double y = 1740 - i * 90;
        // The buttons go down from 1740 in steps of 90 and stop before the hem: the cropped jacket
        // with its hem at 1640 gets one, the others three.
        if (y < hem + 30) break;
        circlePath(cr, centreX + 66, y, 10);
        setColour(cr, k.gold ? goldTrim : k.second);
        cairo_fill(cr);
    }
    // Pockets need room above the hem, so the cropped and the sleeveless jacket have none.
    if (hem < 1450) {
        for (int s = -1; s <= 1; s += 2) {
            cairo_rectangle(cr, centreX + s * 150 - 40, hem + 80, 80, 12);
            setColour(cr, k.main.darker(0.35));
            cairo_fill(cr);
        }
    }
    if (k.rich > 0.75) {
        for (int s = -1; s <= 1; s += 2) {
            starPath(cr, centreX + s * 130, 1920, 20, 8, 5);
            setColour(cr, goldTrim);
            cairo_fill(cr);
        }
    }
}

// The shapes share nothing but the look and the gem at the end. The pieces are painted in the
// order they lie, so a hanging end or knot covers the part it comes from.
void scarf(cairo_t* cr, int l) {
    const Look k = lookOf(9, l, outfit(9).count, 6);
    const Region box{640, 1500, 1040, 2180};
    switch (k.shape) {
    case 0: // rounded collar
        for (int s = -1; s <= 1; s += 2) {
            garment(cr, [&] {
                smoothPath(cr, {{centreX, 2090}, {centreX + s * 60, 2115}, {centreX + s * 150, 2060}, {centreX + s * 120, 1985}, {centreX + s * 30, 2000}},
                           true);
            }, k, box, false);
        }
        break;
    case 1: // big bow at the neck
        bow(cr, centreX, 2080, 80, k.main);
        break;
    case 2: // long scarf with hanging ends
        garment(cr, [&] {
            smoothPath(cr, {{centreX - 110, 2150}, {centreX + 110, 2150}, {centreX + 120, 2050}, {centreX, 2000}, {centreX - 120, 2050}}, true);
        }, k, box);
        garment(cr, [&] {
            smoothPath(cr, {{centreX + 40, 2040}, {centreX + 110, 2030}, {centreX + 120, 1620}, {centreX + 50, 1600}}, true);
        }, k, box);
        break;
    case 3: // chunky infinity loop
        garment(cr, [&] {
            ellipsePath(cr, centreX, 2060, 150, 95);
        }, k, box);
        cairo_new_path(cr);
        // A darker oval inside the loop stands for the shadowed opening. It is plain paint, so
        // nothing behind the scarf shows through it.
        ellipsePath(cr, centreX, 2075, 52, 36);
        setColour(cr, k.main.darker(0.25));
        cairo_fill(cr);
        break;
    case 4: // neckerchief knotted at the side
        garment(cr, [&] {
            smoothPath(cr, {{centreX - 70, 2130}, {centreX + 70, 2130}, {centreX + 60, 2060}, {centreX, 1960}, {centreX - 60, 2060}}, true);
        }, k, box);
        garment(cr, [&] { circlePath(cr, centreX + 60, 2100, 24); }, k, box, false);
        break;
    default: // fluffy stole over the shoulders
        garment(cr, [&] {
            std::vector<Point> ring;
            // The upper edge runs to the right and the lower one back to the left, both with
            // alternating heights for a fluffy outline. The last term lifts the lower edge by up
            // to 36 towards the ends, so the stole is deepest in the middle.
            for (int i = 0; i <= 12; ++i) ring.push_back({centreX - 230 + i * 38.3, 2040.0 + (i % 2 ? 30 : 10)});
            for (int i = 12; i >= 0; --i) ring.push_back({centreX - 230 + i * 38.3, 1930.0 + (i % 2 ? -20 : 0) + std::abs(i - 6) * 6});
            smoothPath(cr, ring, true);
        }, k, box, false);
        break;
    }
    if (k.gold) gem(cr, centreX, k.shape == 1 ? 2080 : 2040, 14, k.second);
}

// ---- makeup ----

void irises(cairo_t* cr, int l) {
    static const Colour eyes[14] = {hex(0x6B4226), hex(0x8E6B3E), hex(0x3C8D5A), hex(0x3F7CC4), hex(0x8C97A5), hex(0x7E57C2), hex(0xE06C9F),
                                    hex(0xC99A2E), hex(0x2E9D9D), hex(0x9C2F2F), hex(0x5BB5E8), hex(0x2B2B3A), hex(0xB36AD8), hex(0x56A043)};
    const Colour c = l == 0 ? hex(0x5A3A26) : eyes[(l * 5) % 14];
    // Items 1 to 14 are plain and go through all fourteen colours, as 5 and 14 share no factor.
    // From 15 on the colours repeat, with stars for odd items and hearts for even ones.
    const int style = l == 0 ? 0 : (l - 1) / 14; // plain irises first, then starry and heart pupils
    for (const Point& e : {eyeL, eyeR}) {
        const double x = e.x, y = e.y - 2;
        circlePath(cr, x, y, 21);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 2, x, y, 21);
        cairo_pattern_add_color_stop_rgb(g, 0, c.lighter(0.35).r, c.lighter(0.35).g, c.lighter(0.35).b);
        cairo_pattern_add_color_stop_rgb(g, 1, c.darker(0.25).r, c.darker(0.25).g, c.darker(0.25).b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        circlePath(cr, x, y, 21);
        cairo_set_line_width(cr, 2.5);
        setColour(cr, c.darker(0.5));
        cairo_stroke(cr);
        if (style == 0) circlePath(cr, x, y, 9.5);
        else if (l % 2) starPath(cr, x, y, 10, 4.5, 5);
        else {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 1, -1);
            heartPath(cr, 0, 0, 18);
            cairo_restore(cr);
        }
        setColour(cr, hex(0x1E1420));
        cairo_fill(cr);
        circlePath(cr, x - 6, y + 7, 4.5);
        setColour(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    }
}

// The item number splits into shape and finish, four of each, so 16 items show every pair once. It
// must be at least 1; drawMakeup() keeps 0 away.
void lips(cairo_t* cr, int l) {
    static const Colour tints[11] = {hex(0xE53950), hex(0xD81B60), hex(0xF48FB1), hex(0xFF8A65), hex(0xB0415E), hex(0x9C27B0),
                                     hex(0xE57373), hex(0xC2185B), hex(0xFF5E8A), hex(0x8E3B46), hex(0xF7A8B8)};
    const Colour c = tints[(l * 4) % 11];
    const int shape = (l - 1) % 4;
    // Each shape is 4 wider per side than the one before, from 30 to 42. Shape 1 has a fuller
    // lower lip and shape 2 a fuller upper one.
    const double w = 30 + shape * 4, up = 10 + (shape == 2 ? 4 : 0), down = 12 + (shape == 1 ? 4 : 0);
    const double x = mouth.x, y = mouth.y;
    auto path = [&] {
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w * 0.6, y + up, x - w * 0.25, y + up + 4, x, y + up - 3);
        cairo_curve_to(cr, x + w * 0.25, y + up + 4, x + w * 0.6, y + up, x + w, y);
        cairo_curve_to(cr, x + w * 0.6, y - down * 1.3, x - w * 0.6, y - down * 1.3, x - w, y);
        cairo_close_path(cr);
    };
    cairo_new_path(cr);
    path();
    setColour(cr, c);
    cairo_fill(cr);
    const int finish = ((l - 1) / 4) % 4;
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    // Gloss, gradient and glitter are painted more widely than the lips and cut to them here.
    // Finish 0 adds nothing.
    cairo_clip(cr);
    if (finish == 1) { // gloss
        ellipsePath(cr, x + 6, y - 7, w * 0.4, 4);
        setColour(cr, hex(0xFFFFFF, 0.6));
        cairo_fill(cr);
    } else if (finish == 2) { // ombre: darker outer, light inner
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 2, x, y, w);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.9, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.9, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    } else if (finish == 3) { // glitter
        // The products and remainders scatter 14 specks in a way that looks random but is the same
        // in every run. Across, 0 to 59 thirtieths of w cover the full width of the mouth.
        for (int i = 0; i < 14; ++i) circlePath(cr, x - w + (i * 37 % 60) * w / 30, y - 10 + (i * 13 % 22), 1.8);
        setColour(cr, hex(0xFFF4C0));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w + 3, y);
    cairo_curve_to(cr, x - w * 0.3, y - 3, x + w * 0.3, y - 3, x + w - 3, y);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, c.darker(0.45));
    cairo_stroke(cr);
    cairo_new_path(cr);
    path();
    cairo_set_line_width(cr, 2);
    setColour(cr, c.darker(0.3));
    cairo_stroke(cr);
}

// The item number is split into style and round, and both enter the colour sum, so a style returns
// in another colour in each round.
void eyeShadow(cairo_t* cr, int l) {
    const int style = (l - 1) % 4, q = (l - 1) / 4; // each style once in every colour
    const Colour c = fashion[(q * 5 + style * 3) % 12], c2 = fashion[(q * 5 + style * 3 + 4) % 12];
    for (const Point& e : {eyeL, eyeR}) {
        const double outer = e.x < centreX ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, e.x - 40, e.y + 6);
        cairo_curve_to(cr, e.x - 30, e.y + 44, e.x + 30, e.y + 44, e.x + 40, e.y + 10);
        if (style == 2) cairo_line_to(cr, e.x + outer * 56, e.y + 30); // wing
        cairo_curve_to(cr, e.x + 20, e.y + 28, e.x - 20, e.y + 28, e.x - 40, e.y + 6);
        cairo_close_path(cr);
        if (style == 1) { // two tones, light to the inner corner
            // The gradient is turned round for the left eye by outer, which puts c2 at the inner
            // corner and c at the outer corner of both.
            cairo_pattern_t* g = cairo_pattern_create_linear(e.x - outer * 40, 0, e.x + outer * 40, 0);
            cairo_pattern_add_color_stop_rgba(g, 0, c2.r, c2.g, c2.b, 0.75);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.85);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        } else {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, e.y + 8, 0, e.y + 44);
            // Strong at the lid and nearly gone at the brow; the gradient runs upwards from e.y +
            // 8 to e.y + 44.
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.9);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.15);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        if (style == 3 || l > 16) { // shimmer
            for (int i = 0; i < 7; ++i) starPath(cr, e.x - 26 + i * 9, e.y + 22 + (i % 2) * 8, 4, 1.5, 4);
            setColour(cr, hex(0xFFF6D0, 0.95));
            cairo_fill(cr);
        }
    }
}

void lashes(cairo_t* cr, int l) {
    const int style = (l - 1) % 5, q = (l - 1) / 5; // every style in four weights, the last in colour
    const Colour liner = q == 3 ? fashion[(style * 5 + 3) % 12].darker(0.2) : hex(0x1E1420);
    const double thick = 5 + q * 2.5;
    for (const Point& e : {eyeL, eyeR}) {
        const double outer = e.x < centreX ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, e.x - eyeRx - 2, e.y);
        cairo_curve_to(cr, e.x - eyeRx * 0.6, e.y + eyeRy * 1.4, e.x + eyeRx * 0.6, e.y + eyeRy * 1.4, e.x + eyeRx + 2, e.y + eyeRy * 0.2);
        cairo_set_line_width(cr, thick);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, liner);
        cairo_stroke(cr);
        if (style == 1 || style == 4) { // winged liner
            // The lid line ends a little higher on its right side than on its left. The wing
            // starts at whichever end is the outer one, so its start height depends on the eye.
            const double x0 = e.x + outer * (eyeRx + 0), y0 = e.y + (outer > 0 ? eyeRy * 0.2 : 0);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x0 + outer * 24, y0 + 16);
            cairo_line_to(cr, x0 - outer * 4, y0 + 10);
            cairo_close_path(cr);
            setColour(cr, liner);
            cairo_fill(cr);
        }
        const int n = style == 2 ? 9 : style == 0 ? 5 : style == 4 ? 11 : 7;
        const double len = style == 2 ? 22 : style == 3 ? 16 : style == 4 ? 19 : 12;
        for (int i = 0; i < n; ++i) {
            // The lashes are spread from 0.15 to 0.95 along the lid, left to right. n is at least
            // 5 for every style, so n - 1 cannot be zero.
            const double t = 0.15 + 0.8 * i / (n - 1);
            const double a = M_PI * (1 - t);
            const double bx = e.x + std::cos(a) * eyeRx * 0.95, by = e.y + std::sin(a) * eyeRy * 1.05 + 2;
            // Runs from about -1 at the left to 1 at the right. It tips the lashes outwards and
            // shortens the outer ones by up to 30 percent, which gives the fan.
            const double lean = (bx - e.x) / eyeRx;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + lean * len * 0.7, by + len * (1 - 0.3 * std::fabs(lean)));
        }
        cairo_set_line_width(cr, 3.2);
        setColour(cr, liner);
        cairo_stroke(cr);
        if (style == 3) { // lower lashes too
            for (int i = 0; i < 4; ++i) {
                const double bx = e.x - 18 + i * 12;
                cairo_move_to(cr, bx, e.y - eyeRy + 2);
                cairo_line_to(cr, bx + (bx - e.x) * 0.2, e.y - eyeRy - 8);
            }
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
}

// The cases only collect a path, and the common code below fills and outlines it in the tint of
// the round. Five styles share a tint, then the next one follows.
void eyeSparkle(cairo_t* cr, int l) {
    const int style = (l - 1) % 5, q = (l - 1) / 5;
    const Colour tints[4] = {hex(0xFFFFFF), goldTrim, hex(0xF48FB1), hex(0x81D4FA)};
    const Colour c = tints[q % 4];
    for (const Point& e : {eyeL, eyeR}) {
        const double outer = e.x < centreX ? -1 : 1;
        const double ox = e.x + outer * 58;
        switch (style) {
        case 0: // stars at the outer corners
            starPath(cr, ox, e.y + 10, 14, 5, 5);
            starPath(cr, ox + outer * 6, e.y - 22, 8, 3, 5);
            break;
        case 1: // gems under the eye
            for (int i = 0; i < 4; ++i) circlePath(cr, e.x + outer * (8 + i * 14), e.y - 34 - i * 2, 4.5);
            break;
        case 2: // a heart
            cairo_save(cr);
            cairo_translate(cr, ox, e.y - 14);
            cairo_scale(cr, 1, -1);
            heartPath(cr, 0, 0, 24);
            cairo_restore(cr);
            break;
        case 3: // glitter dust across the cheek
            // A fixed scatter like the lip glitter: ten specks within 60 across and 24 down, in
            // the same places each time.
            for (int i = 0; i < 10; ++i) circlePath(cr, e.x - 30 + (i * 17 % 60), e.y - 40 - (i * 11 % 24), 2.5);
            break;
        default: // four-point sparkles
            starPath(cr, ox, e.y, 16, 3.5, 4);
            starPath(cr, ox - outer * 12, e.y - 30, 9, 2, 4);
            break;
        }
        setColour(cr, c);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        setColour(cr, c.darker(0.35));
        cairo_stroke(cr);
    }
}

// Each round of seven moves the tints on by 2, so style 0 takes tints 0, 2 and 4 in its first
// three rounds. The styles mix soft blobs and sharp paths, so each case does its own painting.
void blush(cairo_t* cr, int l) {
    static const Colour tints[7] = {hex(0xF48FB1), hex(0xFF8A80), hex(0xE57399), hex(0xFFAB91), hex(0xCE93D8), hex(0xF06292), hex(0xFFB3C6)};
    const int style = (l - 1) % 7, q = (l - 1) / 7;
    const Colour c = tints[(q * 2 + style) % 7];
    for (const Point& p : {cheekL, cheekR}) {
        switch (style) {
        case 0:
        case 1:
            cairo_save(cr);
            softBlob(cr, p.x, p.y, style == 0 ? 36 : 46, c.alpha(0.65));
            cairo_restore(cr);
            break;
        case 2: // hearts
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            cairo_scale(cr, 1, -1);
            heartPath(cr, 0, 0, 40);
            cairo_restore(cr);
            setColour(cr, c.alpha(0.7));
            cairo_fill(cr);
            break;
        case 3: // doll stripes
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, p.x - 20 + i * 14, p.y - 10);
                cairo_line_to(cr, p.x - 12 + i * 14, p.y + 10);
            }
            cairo_set_line_width(cr, 5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            setColour(cr, c.darker(0.1));
            cairo_stroke(cr);
            softBlob(cr, p.x, p.y, 34, c.alpha(0.4));
            break;
        case 4: // freckles
            // The blush goes under the freckles, which keep one brown tone whatever the tint.
            softBlob(cr, p.x, p.y, 34, c.alpha(0.35));
            for (int i = 0; i < 7; ++i) circlePath(cr, p.x - 22 + (i * 19 % 44), p.y - 10 + (i * 7 % 22), 3);
            setColour(cr, hex(0xA86B4E, 0.7));
            cairo_fill(cr);
            break;
        case 5: // sun-kissed sweep
            ellipsePath(cr, p.x, p.y + 8, 44, 18);
            setColour(cr, c.alpha(0.5));
            cairo_fill(cr);
            break;
        default: // sparkly blush
            softBlob(cr, p.x, p.y, 40, c.alpha(0.55));
            for (int i = 0; i < 5; ++i) starPath(cr, p.x - 20 + i * 10, p.y + (i % 2) * 10 - 4, 5, 1.6, 4);
            setColour(cr, hex(0xFFFFFF, 0.9));
            cairo_fill(cr);
            break;
        }
    }
}

// The look is asked for as category 17, the number this makeup category also has in the thumbnails
// (10 + 7), so its colours differ from those of outfit 7. Choker and pearls are complete in
// themselves and return before the chain.
void necklace(cairo_t* cr, int l) {
    const Look k = lookOf(17, l, makeup(7).count, 5);
    // The condition reads as a whole: gold for the later half and for odd items, silver for the
    // rest.
    const Colour metal = k.rich > 0.5 || l % 2 ? goldTrim : hex(0xDADAE6);
    const Colour metalLine = metal.darker(0.35);
    // The lowest point of the necklace, as y grows upwards: 2000, 1975, 1950 or 1925.
    const double drop = 2000 - (l % 4) * 25;
    switch (k.shape) {
    case 0: // choker
        roundedRect(cr, centreX - 42, 2125, 84, 26, 10);
        setColour(cr, k.main);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColour(cr, k.main.darker(0.4));
        cairo_stroke(cr);
        gem(cr, centreX, 2120, 12, k.second);
        return;
    case 1: // pearls
        for (int i = 0; i <= 14; ++i) {
            const double a = M_PI * (1.05 + 0.9 * i / 14.0);
            // The angles cover the lower half of an oval, where the sine is negative. Its depth is
            // 2130 - drop, so for item 2, with drop 1950, the middle pearl hangs at 1950.
            circlePath(cr, centreX + 92 * std::cos(a), 2130 + 130 * std::sin(a) * (2130 - drop) / 130, 9);
            setColour(cr, hex(0xFFF9F0));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2);
            setColour(cr, hex(0xC8B8A8));
            cairo_stroke(cr);
        }
        return;
    default: break;
    }
    // Chain with a pendant.
    cairo_new_path(cr);
    cairo_move_to(cr, centreX - 46, 2130);
    cairo_curve_to(cr, centreX - 60, drop + 40, centreX - 20, drop, centreX, drop);
    cairo_curve_to(cr, centreX + 20, drop, centreX + 60, drop + 40, centreX + 46, 2130);
    cairo_set_line_width(cr, 5);
    setColour(cr, metalLine);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, metal);
    cairo_stroke(cr);
    const double py = drop - 22;
    if (k.shape == 2) {
        cairo_save(cr);
        // Only the heart needs the flipped axis. As the path outlives the restore, all three
        // pendants can be filled by the same lines below.
        cairo_translate(cr, centreX, py);
        cairo_scale(cr, 1, -1);
        heartPath(cr, 0, 0, 44);
        cairo_restore(cr);
    } else if (k.shape == 3) {
        starPath(cr, centreX, py, 26, 11, 5);
    } else {
        cairo_move_to(cr, centreX, py + 26);
        cairo_line_to(cr, centreX + 18, py);
        cairo_line_to(cr, centreX, py - 30);
        cairo_line_to(cr, centreX - 18, py);
        cairo_close_path(cr);
    }
    setColour(cr, k.main);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColour(cr, metalLine);
    cairo_stroke(cr);
    if (k.rich > 0.7) { // a second, longer strand
        cairo_new_path(cr);
        cairo_move_to(cr, centreX - 60, 2120);
        cairo_curve_to(cr, centreX - 90, drop - 60, centreX + 90, drop - 60, centreX + 60, 2120);
        cairo_set_line_width(cr, 3);
        setColour(cr, goldTrim);
        cairo_stroke(cr);
    }
}

// Each lens is one path used three times: filled as glass, then stroked dark at 10 and in the
// frame colour at 6, which leaves a dark edge of 2. The glass is see-through, so the eyes stay
// visible behind it.
void glasses(cairo_t* cr, int l) {
    const Look k = lookOf(18, l, makeup(8).count, 5);
    const bool sun = l % 3 == 0;
    const Colour frame = k.gold ? goldTrim : k.main;
    for (const Point& e : {eyeL, eyeR}) {
        const double outer = e.x < centreX ? -1 : 1;
        cairo_new_path(cr);
        switch (k.shape) {
        case 0: circlePath(cr, e.x, e.y, 44); break;
        case 1: roundedRect(cr, e.x - 48, e.y - 34, 96, 68, 14); break;
        case 2: // cat eye
            // Built with outer so that the pointed corner is on the outside of both lenses; the
            // other shapes need no mirroring.
            smoothPath(cr, {{e.x - outer * 44, e.y + 14}, {e.x, e.y + 30}, {e.x + outer * 58, e.y + 40}, {e.x + outer * 40, e.y - 26},
                            {e.x - outer * 30, e.y - 30}},
                       true);
            break;
        case 3: // hearts
            cairo_save(cr);
            cairo_translate(cr, e.x, e.y + 4);
            cairo_scale(cr, 1, -1);
            heartPath(cr, 0, 0, 104);
            cairo_restore(cr);
            break;
        default: // stars
            starPath(cr, e.x, e.y, 58, 32, 5);
            break;
        }
        setColour(cr, sun ? hex(0x2A2030, 0.78) : hex(0xBFE6FF, 0.22));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 10);
        setColour(cr, frame.darker(0.3));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 6);
        setColour(cr, frame);
        cairo_stroke(cr);
        // Lens glint.
        cairo_move_to(cr, e.x - 20, e.y + 16);
        cairo_line_to(cr, e.x - 6, e.y + 26);
        cairo_set_line_width(cr, 5);
        setColour(cr, hex(0xFFFFFF, 0.6));
        cairo_stroke(cr);
        // Arm towards the ear.
        cairo_move_to(cr, e.x + outer * 46, e.y + 12);
        cairo_line_to(cr, e.x + outer * 92, e.y + 22);
        cairo_set_line_width(cr, 8);
        setColour(cr, frame.darker(0.2));
        cairo_stroke(cr);
    }
    // The bridge is drawn once after both lenses and over their rims, so it looks attached to
    // them.
    cairo_move_to(cr, eyeL.x + 40, eyeL.y + 10);
    cairo_curve_to(cr, centreX - 10, eyeL.y + 24, centreX + 10, eyeL.y + 24, eyeR.x - 40, eyeR.y + 10);
    cairo_set_line_width(cr, 8);
    setColour(cr, frame.darker(0.2));
    cairo_stroke(cr);
    if (k.rich > 0.7) {
        for (const Point& e : {eyeL, eyeR}) gem(cr, e.x + (e.x < centreX ? -40 : 40), e.y + 34, 9, hex(0xFFFFFF));
    }
}

// A stud marks the lobe and the rest hangs below it. Every shape paints itself, since hoops are
// only stroked while the others are filled too.
void earrings(cairo_t* cr, int l) {
    const Look k = lookOf(19, l, makeup(9).count, 5);
    const Colour metal = k.gold || l % 2 ? goldTrim : hex(0xDADAE6);
    for (const Point& p : {lobeL, lobeR}) {
        circlePath(cr, p.x, p.y, 7);
        setColour(cr, metal);
        cairo_fill(cr);
        cairo_new_path(cr);
        switch (k.shape) {
        case 0: // hoops
            // The hoop's centre is 34 below the lobe and its radius 32 to 44, so the ring passes
            // close to the stud and larger ones reach a little above it.
            circlePath(cr, p.x, p.y - 34, 32 + (l % 3) * 6);
            cairo_set_line_width(cr, 8);
            setColour(cr, metal.darker(0.3));
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 5);
            setColour(cr, metal);
            cairo_stroke(cr);
            break;
        case 1: // drops
            cairo_move_to(cr, p.x, p.y - 6);
            cairo_line_to(cr, p.x, p.y - 40);
            cairo_set_line_width(cr, 4);
            setColour(cr, metal);
            cairo_stroke(cr);
            ellipsePath(cr, p.x, p.y - 60, 14, 22);
            setColour(cr, k.main);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 3);
            setColour(cr, metal.darker(0.3));
            cairo_stroke(cr);
            break;
        case 2: // hearts
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y - 38);
            cairo_scale(cr, 1, -1);
            heartPath(cr, 0, 0, 44);
            cairo_restore(cr);
            setColour(cr, k.main);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 3);
            setColour(cr, metal.darker(0.3));
            cairo_stroke(cr);
            break;
        case 3: // chandeliers
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, p.x, p.y - 6);
                // The middle strand is 20 longer than its neighbours, and the same term places its
                // stone in the loop below.
                cairo_line_to(cr, p.x + (i - 1) * 18, p.y - 70 - (i == 1 ? 20 : 0));
            }
            cairo_set_line_width(cr, 3);
            setColour(cr, metal);
            cairo_stroke(cr);
            for (int i = 0; i < 3; ++i) gem(cr, p.x + (i - 1) * 18, p.y - 74 - (i == 1 ? 20 : 0), 9, k.main);
            break;
        default: // stars
            starPath(cr, p.x, p.y - 24, 20, 8, 5);
            setColour(cr, k.main);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 3);
            setColour(cr, metal.darker(0.3));
            cairo_stroke(cr);
            break;
        }
        if (k.rich > 0.75) gem(cr, p.x, p.y, 9, hex(0xFFFFFF));
    }
}

// Both brows are drawn from the inner end to the tail, mirrored by s, at fixed heights that do not
// follow the eye points.
void brows(cairo_t* cr, int l) {
    static const Colour tints[6] = {hex(0x3A2A25), hex(0x6B4430), hex(0x9C6B45), hex(0xC9A26B), hex(0x5A3A5A), hex(0x2B2B3A)};
    // Every seventh item has a bright fashion colour. For the others (l - 1) / 12 shifts the tint
    // when style and thickness start over: item 1 takes tint 1, while item 13, of the same form,
    // takes tint 2.
    const Colour c = l % 7 == 0 ? fashion[(l * 5) % 12] : tints[((l - 1) / 12 + l) % 6];
    const int style = (l - 1) % 4;
    // Evaluates from the left, remainder before product, so the thickness is 8, 13 or 18 and
    // changes every four items.
    const double thick = 8 + ((l - 1) / 4) % 3 * 5;
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        const double x0 = centreX + s * 20, x1 = centreX + s * 114;
        const double arch = style == 0 ? 18 : style == 1 ? 30 : style == 2 ? 4 : 22;
        cairo_move_to(cr, x0, 2458);
        cairo_curve_to(cr, x0 + s * 30, 2458 + arch, x1 - s * 30, 2460 + arch, x1, 2456 - (style == 3 ? 8 : 0));
        cairo_set_line_width(cr, thick);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, c);
        cairo_stroke(cr);
        if (l > 14) { // a tiny gem at the tail
            gem(cr, x1 - s * 12, 2472, 6, hex(0xFFFFFF));
        }
    }
}

} // namespace

// Overlay matters to categories 1 to 3 only. The others would draw the whole item again, so it
// should be set just for items where hasOverlay() is true. The state is saved around the call
// because drawers leave line caps and widths changed; an unknown category draws nothing.
void drawOutfit(cairo_t* cr, int d, int l, bool overlay) {
    // Item 0 of the hair is let through because it has a drawing of its own.
    if (l == 0 && d != 4) return; // the bare look shows the underwear
    cairo_save(cr);
    switch (d) {
    case 1: dress(cr, l, overlay); break;
    case 2: topAndSkirt(cr, l, overlay); break;
    case 3: gown(cr, l, overlay); break;
    case 4: hair(cr, l); break;
    case 5: handbag(cr, l); break;
    case 6: shoes(cr, l); break;
    case 7: belt(cr, l); break;
    case 8: jacket(cr, l); break;
    case 9: scarf(cr, l); break;
    default: break;
    }
    cairo_restore(cr);
}

// The early return also protects the drawers, which compute styles from l - 1 and would get
// negative remainders for 0. Only irises() handles that number.
void drawMakeup(cairo_t* cr, int m, int l) {
    if (l == 0 && m != 1) return; // no makeup; the eyes keep a plain colour
    cairo_save(cr);
    switch (m) {
    case 1: irises(cr, l); break;
    case 2: lips(cr, l); break;
    case 3: eyeShadow(cr, l); break;
    case 4: lashes(cr, l); break;
    case 5: eyeSparkle(cr, l); break;
    case 6: blush(cr, l); break;
    case 7: necklace(cr, l); break;
    case 8: glasses(cr, l); break;
    case 9: earrings(cr, l); break;
    case 10: brows(cr, l); break;
    default: break;
    }
    cairo_restore(cr);
}

// Measures by drawing, so a changed outline changes the layer size without any table to update.
// Overlays are included, as they are saved at the size of their main layer. The cost is one or two
// drawings per item, so callers should keep the result for the category.
Region outfitExtent(int d) {
    Region r;
    for (int l = 0; l <= outfit(d).count; ++l) {
        r = unite(r, inkExtent([&](cairo_t* cr) { drawOutfit(cr, d, l, false); }));
        if (hasOverlay(d, l)) r = unite(r, inkExtent([&](cairo_t* cr) { drawOutfit(cr, d, l, true); }));
    }
    return r;
}

// Same method without overlays, which makeup does not have. Item 0 adds ink only for the irises.
Region makeupExtent(int m) {
    Region r;
    for (int l = 0; l <= makeup(m).count; ++l) r = unite(r, inkExtent([&](cairo_t* cr) { drawMakeup(cr, m, l); }));
    return r;
}

} // namespace contentgen
