// The outfit half of the wardrobe: dresses, tops and skirts, gowns, hair, bags, shoes, belts, jackets, scarves.
#include "Wardrobe.h"
#include "WardrobeKit.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace contentgen {

namespace {

using namespace body;
using namespace wardrobe;

// ---- shared garment shapes ----

// A side of the torso at height y, widened by `ease` for clothes.
double side(double y, double ease) { return torsoHalf(y) + ease; }

// Bodice from its top edge (neckline) to the waist; `top` is the height of the sides under the arms.
void bodicePath(cairo_t* cr, int neckline, double bottomY, double ease) {
    std::vector<Point> r;
    // The page's y grows upwards, so sampling starts at the armpit height and subtracts. Seven
    // heights are taken; with bottomY 1545 the step is (1875 - 1545) / 6 = 55, giving 1875, 1820
    // and so on to 1545. The extra 1 in the loop test keeps that last sample when rounding lands
    // it a hair low.
    const double topY = neckline == 2 ? 1850 : 1875;
    for (double y = topY; y > bottomY - 1; y -= (topY - bottomY) / 6) r.push_back({centreX + side(y, ease), y});
    std::vector<Point> ring;
    // Right side going down, bottom edge, left side going up, then the neckline from left to right.
    for (const Point& p : r) ring.push_back(p);
    // Mirrors each right-hand point about centreX in reverse order, so the outline climbs the left
    // side and ends at the upper left. The neckline points must therefore run from left to right,
    // or the outline crosses itself.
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
    // Unlike the other necklines, this one takes its widths from side(), so the cloth follows the
    // shoulders and neck with the same ease as the rest of the bodice.
    case 5: // high: over the shoulders and up the neck (a turtleneck's collar sits on it)
        ring.push_back({centreX - side(1990, ease) + 4, 1990});
        ring.push_back({centreX - side(2065, ease), 2065});
        ring.push_back({centreX - side(2140, ease), 2140});
        ring.push_back({centreX - side(2180, ease), 2180});
        ring.push_back({centreX, 2186});
        ring.push_back({centreX + side(2180, ease), 2180});
        ring.push_back({centreX + side(2140, ease), 2140});
        ring.push_back({centreX + side(2065, ease), 2065});
        ring.push_back({centreX + side(1990, ease) - 4, 1990});
        break;
    case 3: // halter: up to the neck
        ring.push_back({centreX - 70, 2040});
        ring.push_back({centreX - 30, 2090});
        ring.push_back({centreX + 30, 2090});
        ring.push_back({centreX + 70, 2040});
        break;
    // Neckline 4 lands here. Dresses and gowns with long sleeves force it, because its shoulder
    // points at 185 either side reach towards the sleeve tops, which start at 205.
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

// Only the scoop and V necklines have straps; for the rest the path is left as it was, so callers
// test the neckline before filling. Both straps go into one path as separate closed shapes,
// leaning outwards from 95-128 at the chest to 108-138 at the shoulder.
void strapsPath(cairo_t* cr, int neckline) {
    if (neckline != 0 && neckline != 1) return;
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, centreX + s * 95, 1890);
        cairo_line_to(cr, centreX + s * 128, 1896);
        cairo_line_to(cr, centreX + s * 138, 2045);
        cairo_line_to(cr, centreX + s * 108, 2048);
        cairo_close_path(cr);
    }
}

// topY is the waist and hemY the hem, so topY is the larger number. hemHalf is measured from
// centreX to one side.
struct Skirt {
    double topY, hemY, hemHalf;
    int kind; // 0 A-line, 1 pencil, 2 flared with waves, 3 tulip, 4 tiered
};

// Builds the right side from waist to hem, runs along the hem to the left, then mirrors the side
// back up. The kind picks both the side's curve and the number of hem waves, and the two choices
// are independent.
void skirtPath(cairo_t* cr, const Skirt& s, double ease) {
    const double topHalf = side(s.topY, ease);
    std::vector<Point> r;
    // The hip point sits 35% of the way down: a skirt from 1555 to 960 gets 1555 - 595 * 0.35,
    // about 1347.
    const double midY = s.topY - (s.topY - s.hemY) * 0.35;
    // The hip is never narrower than the waist. The torso is measured no lower than 1200, so a
    // skirt whose hip point falls below that height still uses the width at 1200.
    const double hipHalf = std::max(side(std::max(midY, 1200.0), ease + 6), topHalf);
    switch (s.kind) {
    case 1: r = {{centreX + topHalf, s.topY}, {centreX + hipHalf, midY}, {centreX + s.hemHalf, s.hemY}}; break;
    case 3:
        // The tulip is widest at the hip and draws in below it: with hemHalf 240 the half-widths
        // are 259 at the hip, 221 just above the hem and 168 at the hem itself.
        r = {{centreX + topHalf, s.topY}, {centreX + s.hemHalf * 1.08, midY}, {centreX + s.hemHalf * 0.92, s.hemY + 40},
             {centreX + s.hemHalf * 0.7, s.hemY}};
        break;
    default:
        // Ten more than the average of hip and hem makes the side bulge slightly instead of
        // running straight.
        r = {{centreX + topHalf, s.topY}, {centreX + (hipHalf + s.hemHalf) / 2 + 10, midY}, {centreX + s.hemHalf, s.hemY}};
        break;
    }
    std::vector<Point> ring = r;
    // Hem from right to left, wavy for the flared skirts.
    const int waves = s.kind == 2 ? 6 : s.kind == 4 ? 8 : 1;
    const double rightX = r.back().x, leftX = 2 * centreX - rightX;
    // The two end points already belong to the sides, so only the points between them are added:
    // 11 for six waves, 15 for eight, and a single one at the centre for a plain hem.
    for (int i = 1; i < waves * 2; ++i) {
        const double x = rightX + (leftX - rightX) * i / (waves * 2.0);
        // Waved hems alternate between 22 below and 6 above hemY. A plain hem has only i = 1,
        // where the sine is 1, so its centre hangs 18 below hemY and the hem reads as a soft
        // curve.
        const double dip = waves > 1 ? (i % 2 ? -22 : 6) : -18 * std::sin(M_PI * i / 2.0);
        ring.push_back({x, s.hemY + dip});
    }
    for (auto it = r.rbegin(); it != r.rend(); ++it) ring.push_back({2 * centreX - it->x, it->y});
    smoothPath(cr, ring, true);
}

void sleevePath(cairo_t* cr, bool right, double fromT, double toT, double ease) {
    // Along shoulder -> elbow -> wrist; t 0 at the shoulder, 1 at the elbow, 2 at the wrist.
    const double s = right ? 1 : -1;
    // The shoulder point is fixed here, while elbow and wrist come from the body's own landmarks,
    // so sleeves follow the arms if those move.
    const Point sh{centreX + s * 205, 1962}, el = right ? elbowR : elbowL, wr = right ? wristR : wristL;
    auto at = [&](double t) -> Point {
        if (t <= 1) return {sh.x + (el.x - sh.x) * t, sh.y + (el.y - sh.y) * t};
        return {el.x + (wr.x - el.x) * (t - 1), el.y + (wr.y - el.y) * (t - 1)};
    };
    // Tapers from 52 at the shoulder to 34 at the elbow and 25 at the wrist, before ease. Both
    // halves give 34 at t = 1, so the sleeve has no step at the elbow.
    auto width = [&](double t) { return (t <= 1 ? 52 - 18 * t : 34 - 9 * (t - 1)) + ease; };
    std::vector<Point> c;
    std::vector<double> w;
    const int n = 4;
    for (int i = 0; i <= n; ++i) {
        // Five even samples, whatever the length. For a sleeve from 0 to 1.95 they fall at 0,
        // 0.49, 0.98, 1.46 and 1.95, so the elbow is approached closely but is not itself a
        // sample.
        const double t = fromT + (toT - fromT) * i / n;
        c.push_back(at(t));
        w.push_back(width(t));
    }
    limbPath(cr, c, w);
}

// Places the cuff on the forearm line only, so t must be above 1; a smaller value would put it on
// that line extended past the elbow. Callers check the sleeve length first.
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

// Sleeves in full (main layer) or only their forearm part (overlay above the hands). The overlay draws
// the very same sleeve cut where the hand picture's forearms begin, so the two join without a seam.
void sleeves(cairo_t* cr, const Look& k, double endT, bool overlay, double alpha = 1) {
    Look sl = k;
    // Only the cloth becomes translucent. The cuffs below are drawn from the untouched look, so
    // they stay solid even on sheer sleeves.
    sl.main = k.main.alpha(alpha);
    // A sleeve that ends at or above the elbow has no forearm part. Returning before cairo_save
    // keeps the save and restore calls paired.
    if (overlay && endT <= 1) return;
    cairo_save(cr);
    if (overlay) {
        // With y growing upwards, this keeps what lies between 0 and handsFromY, which is the
        // lower part of the arms.
        cairo_rectangle(cr, 0, 0, 1600, handsFromY);
        cairo_clip(cr);
    }
    for (bool right : {false, true}) {
        garment(cr, [&] { sleevePath(cr, right, 0, endT, 8); }, sl, {400, 1200, 1280, 2000}, alpha >= 1);
        // Short sleeves get no cuff; a three-quarter sleeve at 1.6 and a full one at 1.95 both do.
        if (endT > 1.2) cuff(cr, right, endT, k);
    }
    cairo_restore(cr);
}

// ---- outfits ----

void dress(cairo_t* cr, int l, bool overlay) {
    const int count = outfit(1).count;
    const Look k = lookOf(1, l, count, 5);
    // Long sleeves and the overlay are one decision: an item has them exactly when hasOverlay says
    // so. Changing one without the other would leave sleeves cut off at the hands, or an overlay
    // with nothing to join.
    const bool longSleeves = hasOverlay(1, l);
    if (overlay) {
        // The same look and the same end, 1.95, as the main pass below. The two must stay equal
        // for the forearms to line up.
        sleeves(cr, k, 1.95, true);
        return;
    }
    const int neckline = longSleeves ? 4 : k.shape;
    // The kind moves on by one per item and skips one more after every five. Items 1 to 5 get 1,
    // 2, 3, 4, 0, and items 6 to 10 get 2, 3, 4, 0, 1, so a new group of five does not repeat the
    // skirts of the last.
    const int skirtKind = ((l - 1) / 5 + l) % 5;
    // Hems cycle through 1000, 960, 920 and 880. The pencil skirt is narrow at 175 and the flared
    // one wide at 300; the others vary between 240 and 256.
    const Skirt sk{1555, 1000.0 - 40 * (l % 4), skirtKind == 1 ? 175.0 : skirtKind == 2 ? 300.0 : 240.0 + 8 * (l % 3), skirtKind};
    const Region box{540, 780, 1140, 2100};
    // Sleeves go first so that the bodice covers their shoulder ends. Without long sleeves, a boat
    // neckline still gets short ones that stop at 0.45, about halfway down the upper arm.
    if (longSleeves) sleeves(cr, k, 1.95, false);
    else if (neckline == 4) sleeves(cr, k, 0.45, false);
    garment(cr, [&] { skirtPath(cr, sk, 8); }, k, box);
    if (skirtKind == 4) { // a second tier
        Look tier = k;
        tier.main = k.main.lighter(0.15);
        // The upper tier ends 220 above the real hem and is 30 narrower on each side. Drawn
        // second, it lies over the long tier: item 4 has its hems at 1000 and 1220.
        const Skirt top{1555, sk.hemY + 220, sk.hemHalf - 30, 4};
        garment(cr, [&] { skirtPath(cr, top, 8); }, tier, box);
    }
    // The bodice ends at 1545 and the skirt starts at 1555, so they overlap by 10 and no skin
    // shows between them.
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
        // Starts from an empty path, so that nothing left by the previous piece is stroked along
        // with the sash.
        cairo_new_path(cr);
        waist();
        cairo_set_line_width(cr, 22);
        setColour(cr, k.second);
        cairo_stroke(cr);
    }
    if (l % 4 == 2) bow(cr, centreX + 60, 1552, 40, k.gold ? goldTrim : k.second);
    if (k.rich > 0.8) {
        // Five gems in a shallow arc, at heights 1856, 1868, 1880, 1868 and 1856.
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

void topAndSkirt(cairo_t* cr, int l, bool overlay) {
    const int count = outfit(2).count;
    Look top = lookOf(2, l, count, 4);
    Look skirt = top;
    skirt.main = top.second;
    skirt.second = top.main;
    skirt.pattern = (top.pattern + 2) % PatternCount;
    top.pattern = l % 3 == 0 ? Plain : top.pattern;
    const double sleeveEnd = l % 3 == 1 ? 1.6 : 1.95; // three-quarter or full sleeves
    if (overlay) {
        sleeves(cr, top, sleeveEnd, true);
        return;
    }
    const int skirtKind = ((l - 1) / 4) % 5;
    const double hems[5] = {1080, 1000, 880, 760, 1120};
    const double halves[5] = {230, 260, 175, 250, 290};
    const Region box{540, 640, 1140, 2100};
    garment(cr, [&] { skirtPath(cr, {1560, hems[skirtKind], halves[skirtKind], skirtKind == 4 ? 2 : skirtKind == 2 ? 1 : 0}, 10); }, skirt,
            box);
    if (skirtKind == 1) { // pleats
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, centreX + i * 26, 1540);
            cairo_line_to(cr, centreX + i * 70, hems[1] + 10);
        }
        cairo_set_line_width(cr, 4);
        setColour(cr, skirt.main.darker(0.3));
        cairo_stroke(cr);
    }
    sleeves(cr, top, sleeveEnd, false);
    const double topBottom = top.shape % 2 ? 1440 : 1530;
    const int neckline = top.shape == 3 ? 3 : top.shape == 1 ? 1 : top.shape == 2 ? 5 : 4;
    garment(cr, [&] { bodicePath(cr, neckline, topBottom, 14); }, top, box);
    if (top.shape == 2) { // a turtleneck: the collar rolled over at the top of the neck
        Look collar = top;
        collar.pattern = Plain;
        garment(cr, [&] { roundedRect(cr, centreX - side(2150, 20), 2132, 2 * side(2150, 20), 64, 26); }, collar, box, false);
        cairo_new_path(cr);
        cairo_move_to(cr, centreX - side(2150, 10), 2160);
        cairo_curve_to(cr, centreX - 20, 2150, centreX + 20, 2150, centreX + side(2150, 10), 2160);
        cairo_set_line_width(cr, 4);
        setColour(cr, top.main.darker(0.3));
        cairo_stroke(cr);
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
    // The bow sits low, off the chest: the dressing room draws necklaces above tops, and a necklace must
    // never lie across a bow. On a long top it stays above where belts go.
    if (l % 5 == 0) bow(cr, centreX + 70, topBottom > 1500 ? 1618 : topBottom + 50, 36, skirt.main);
}

void gown(cairo_t* cr, int l, bool overlay) {
    const int count = outfit(3).count;
    const Look k = lookOf(3, l, count, 5);
    const bool longSleeves = hasOverlay(3, l);
    if (overlay) {
        // The 0.75 has to match the main pass, or the forearms would change in opacity where the
        // two pictures join.
        sleeves(cr, k, 1.95, true, 0.75);
        return;
    }
    const int kind = k.shape;
    const Region box{420, 150, 1260, 2100};
    if (longSleeves) sleeves(cr, k, 1.95, false, 0.75);
    // Ball, mermaid, A-line, column and empire skirts, all to the floor.
    std::vector<Point> r;
    // Each case lists the right side from waist to floor. All end at 180; the empire shape alone
    // starts higher, at 1730 under the bust, and the bodice and belt below follow it.
    switch (kind) {
    case 0: r = {{centreX + side(1555, 8), 1555}, {centreX + 300, 900}, {centreX + 410, 180}}; break;
    case 1: r = {{centreX + side(1555, 8), 1555}, {centreX + 175, 1240}, {centreX + 140, 820}, {centreX + 300, 180}}; break;
    case 2: r = {{centreX + side(1555, 8), 1555}, {centreX + 230, 900}, {centreX + 330, 180}}; break;
    case 3: r = {{centreX + side(1555, 8), 1555}, {centreX + 180, 1200}, {centreX + 195, 180}}; break;
    default: r = {{centreX + side(1730, 8), 1730}, {centreX + 210, 1100}, {centreX + 300, 180}}; break;
    }
    // Closes the side into a full outline as skirtPath does, but with seven hem points in between,
    // the odd ones dipping from 180 to 166.
    const auto skirt = [&] {
        std::vector<Point> ring = r;
        const double rx = r.back().x, lx = 2 * centreX - rx;
        for (int i = 1; i < 8; ++i) ring.push_back({rx + (lx - rx) * i / 8.0, 180.0 + (i % 2 ? -14 : 0)});
        for (auto it = r.rbegin(); it != r.rend(); ++it) ring.push_back({2 * centreX - it->x, it->y});
        smoothPath(cr, ring, true);
    };
    garment(cr, skirt, k, box);
    // Folds.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, centreX + i * 30, 1450);
        // The folds spread with the hem, so wide skirts get wide folds. For the ball gown each
        // step is 410 / 2.6, about 158, which puts the outer folds 315 from the centre.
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
    // Long sleeves need the boat neckline. Otherwise items rotate by l % 3: 0 is halter, 1
    // sweetheart and 2 scoop, and only the scoop gets straps below.
    const int neckline = longSleeves ? 4 : (l % 3 == 0 ? 3 : l % 3 == 1 ? 2 : 0);
    garment(cr, [&] { bodicePath(cr, neckline, kind == 4 ? 1720 : 1545, 8); }, k, box);
    Look strap = k;
    strap.pattern = Plain;
    if (neckline <= 1) garment(cr, [&] { strapsPath(cr, neckline); }, strap, box, false);
    // Lies inside the 10-unit overlap of bodice and skirt, 1720 to 1730 for the empire shape and
    // 1545 to 1555 for the others, so the belt covers the seam.
    const double beltY = kind == 4 ? 1725 : 1552;
    const Path waist = [&] {
        cairo_move_to(cr, centreX - side(beltY, 10), beltY);
        cairo_line_to(cr, centreX + side(beltY, 10), beltY);
    };
    if (k.gold) goldBand(cr, waist, 16);
    if (k.rich > 0.5) gem(cr, centreX, beltY, 20, k.second);
    if (k.rich > 0.75) { // a jewelled hem
        for (int i = 0; i < 9; ++i) {
            // Nine stars spread evenly over 85% of the hem: i = 0 is at the left end, i = 4 at the
            // centre and i = 8 at the right end.
            const double x = centreX - (r.back().x - centreX) * 0.85 + i * (r.back().x - centreX) * 0.85 / 4;
            starPath(cr, x, 230, 18, 7, 5);
            setColour(cr, goldTrim);
            cairo_fill(cr);
        }
    }
    if (l % 4 == 1) bow(cr, centreX - 90, beltY, 44, k.second);
}

// The outline runs from the left side over the crown to the right, so each fringe must list its
// points from right to left to lead back to the start.
void hairCapPath(cairo_t* cr, int fringe) {
    // The sides end above the ears: the hair is tucked behind them.
    std::vector<Point> ring = {{690, 2420}, {684, 2480}, {730, 2585}, {840, 2625}, {950, 2585}, {996, 2480}, {990, 2420}, {972, 2426}, {968, 2450}};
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
    ring.insert(ring.end(), {{712, 2450}, {708, 2426}});
    smoothPath(cr, ring, true);
}

void lockPath(cairo_t* cr, int sideSign, double endY, double spread, double wave) {
    const double s = sideSign;
    // Falls from the crown behind the ear, so its inner edge runs outside the ear and the earring.
    // Its top wraps round the outside of the ear, so the lock hangs from the head, not beside it.
    std::vector<Point> ring = {{centreX + s * 150, 2480}, {centreX + s * (192 + spread * 0.15), 2410},
                               {centreX + s * (200 + spread * 0.3), 2300}};
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        const double y = 2300 - (2300 - endY) * i / steps;
        ring.push_back({centreX + s * (210 + spread * (0.35 + 0.75 * i / steps)) + (i % 2 ? wave : -wave) * s, y});
    }
    ring.push_back({centreX + s * (200 + spread * 0.6), endY - 10});
    for (int i = steps; i >= 1; --i) {
        const double y = 2300 - (2300 - endY) * i / steps;
        ring.push_back({centreX + s * (190 + spread * 0.1 * i / steps) + (i % 2 ? wave : -wave) * s, y + 10});
    }
    ring.push_back({centreX + s * 190, 2300});
    ring.push_back({centreX + s * 172, 2420});
    smoothPath(cr, ring, true);
}

void hairStyle(cairo_t* cr, int l);
Look hairLook(int l);

// Strands over a piece of hair: fine darker and lighter lines from its top down, combed away from the
// middle of the head, so the hair reads as many strands rather than one fill.
void strands(cairo_t* cr, const Path& path, const Look& k) {
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_clip(cr);
    const Colour dark = k.main.darker(0.45), light = k.main.lighter(0.55);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    int i = 0;
    // Uneven spacing and starts, so the strands do not read as stripes.
    for (double x = x0 + 7; x < x1; x += 9 + (i * 5) % 8, ++i) {
        const double away = (x - centreX) * 0.18, h = y1 - y0;
        cairo_move_to(cr, x - away * 0.3, y1 + 4 - (i % 4) * h * 0.06);
        cairo_curve_to(cr, x + away * 0.2, y1 - h * 0.35, x + away * 0.6, y1 - h * 0.7, x + away, y0 - 4);
        const bool lit = i % 3 == 1;
        cairo_set_line_width(cr, lit ? 3 : 2.5);
        setColour(cr, lit ? light.alpha(0.3) : dark.alpha(0.32));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Every hairstyle is tucked behind the ears, so that earrings always have an ear to hang from.
void hair(cairo_t* cr, int l) {
    cairo_push_group(cr);
    hairStyle(cr, l);
    cairo_new_path(cr);
    earWindowPath(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(cr);
    // The hair cut round the ear keeps an outline there, as everywhere else.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_line_width(cr, 12);
    setColour(cr, hairLook(l).main.darker(0.4));
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
}

Look hairLook(int l) {
    Look k = lookOf(4, l, outfit(4).count, 10);
    k.main = baseColour(4, l);
    k.pattern = Plain;
    return k;
}

void hairStyle(cairo_t* cr, int l) {
    const Look k = hairLook(l);
    const int style = l == 0 ? 1 : k.shape;
    const Region box{560, 1830, 1090, 2660};
    auto piece = [&](const Path& p) {
        garment(cr, p, k, box, false);
        strands(cr, p, k);
    };
    // Hair that falls behind the shoulders is drawn first.
    switch (style) {
    case 0: // bob
        // Close to the head: it falls straight behind the ears instead of flaring away from them.
        piece([&] { lockPath(cr, -1, 2210, 40, 0); });
        piece([&] { lockPath(cr, 1, 2210, 40, 0); });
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
            smoothPath(cr, {{950, 2560}, {1060, 2540}, {1110, 2380}, {1090, 2150}, {1050, 2000}, {1040, 2160}, {1046, 2380}, {980, 2500}}, true);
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
                for (int i = 0; i < 9; ++i) ring.push_back({centreX + sd * (xs[i] + (i % 2 ? 14 : 0)), ys[i]});
                smoothPath(cr, ring, true);
            });
        }
        for (int i = 0; i < 7; ++i) { // curls along the crown
            const double a = M_PI * (0.12 + 0.76 * i / 6.0);
            piece([&] { circlePath(cr, centreX + 175 * std::cos(a), 2410 + 200 * std::sin(a), 46); });
        }
        break;
    case 7: // side braid
        // Plaited from the side of the crown down past the ear, clear of it and of the earring.
        piece([&] { lockPath(cr, -1, 2260, 10, 0); });
        for (int i = 0; i < 6; ++i) {
            const double y = 2430 - i * 64;
            piece([&] { ellipsePath(cr, 624 - std::min(i, 2) * 10, y, 40, 38); });
        }
        piece([&] { lockPath(cr, 1, 2280, 20, 0); });
        break;
    case 8: // pixie
        break;
    default: // half up with long back
        piece([&] { lockPath(cr, -1, 1960, 60, 12); });
        piece([&] { lockPath(cr, 1, 1960, 60, 12); });
        break;
    }
    piece([&] { hairCapPath(cr, l == 0 ? 2 : (l + style) % 3); });
    // Shine where the light from the upper left meets the crown: a soft band and a bright streak in it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (auto [width, alpha] : {std::pair{34.0, 0.14}, {12.0, 0.34}}) {
        cairo_new_path(cr);
        cairo_arc(cr, 830, 2440, 140, M_PI * 0.58, M_PI * 0.86);
        cairo_set_line_width(cr, width);
        setColour(cr, hex(0xFFFFFF, alpha));
        cairo_stroke(cr);
    }
    if (l == 0) return;
    // Accessories by pattern slot: headband, bow, flower, hair clips, tiara for the rich ones.
    const Colour acc = k.rich > 0.55 ? goldTrim : fashion[(l * 3) % 12];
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

void handbag(cairo_t* cr, int l) {
    const Look k = lookOf(5, l, outfit(5).count, 6);
    const Region box{990, 800, 1300, 1330};
    // Every bag hangs from the right hand's x, so it follows the hand if that moves. top is the
    // height of the opening, which the handles start just below.
    const double cx = handR.x, top = 1140;
    // Must be called before the body is drawn, because the body hides the handle's ends at top -
    // 10. hy is where the curve aims and not its peak: with 1290 the handle rises to 1130 / 4 +
    // 1290 * 3 / 4 = 1250.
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
            // The flip applies only while the heart is being traced. cairo_restore brings back the
            // coordinates but leaves the path in place, so garment still receives the heart.
            cairo_save(cr);
            cairo_translate(cr, cx, 1040);
            cairo_scale(cr, 1, -1);
            heartPath(cr, 0, 0, 220);
            cairo_restore(cr);
        }, k, box);
        break;
    case 4: // box bag on a chain
        // Nine links on each side climb from 1140 to 1284, zigzagging by 8 and drifting inwards by
        // 2 per link, so the two chains draw closer at the top.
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
    // The heart bag has no flap line, only the clasp.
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
    // Drawn last so that the fingers lie over the handle and the bag.
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, cx - 30 + i * 20, 1150, 18, 56, 9);
        setColour(cr, skin.tone);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColour(cr, skin.line);
        cairo_stroke(cr);
    }
}

void shoes(cairo_t* cr, int l) {
    const Look k = lookOf(6, l, outfit(6).count, 6);
    const Region box{600, 90, 980, 760};
    // Every shoe is the foot (and, for boots, the leg) grown a little and cut off at its top, so it
    // always sits on the foot and covers it.
    struct Cut {
        // top is the height at which the leg shape is cut off, and grow is how far it extends
        // beyond the bare foot.
        double top, grow;
    };
    // Indexed by shape, in the order of the cases below. A new shape needs a row here as well as a
    // case, or the lookup runs past the end.
    static const Cut cuts[6] = {{236, 7}, {226, 6}, {330, 10}, {440, 10}, {700, 9}, {236, 7}};
    const Cut cut = cuts[k.shape];
    for (bool right : {false, true}) {
        const Point a = right ? ankleR : ankleL;
        const double s = right ? 1 : -1;
        garment(cr, [&] { legPath(cr, right, cut.top, cut.grow); }, k, box);
        switch (k.shape) {
        case 0: // pumps: a pointed toe cap and a sheen
        case 5: // with an ankle strap
            cairo_new_path(cr);
            cairo_move_to(cr, a.x - 28, 200);
            cairo_curve_to(cr, a.x - 14, 214, a.x + 14, 214, a.x + 28, 200);
            cairo_set_line_width(cr, 5);
            setColour(cr, k.main.lighter(0.5).alpha(0.8));
            cairo_stroke(cr);
            // The strap lies at 288 to 308, well above the shoe's edge at 236, so the foot shows
            // between them.
            if (k.shape == 5) garment(cr, [&] { roundedRect(cr, a.x - 34, 288, 68, 20, 9); }, k, box, false);
            break;
        case 1: // ballet flats with a bow
            bow(cr, a.x + s * 4, 212, 20, k.second);
            break;
        case 2: // sneakers: laces and a white toe cap
            for (int i = 0; i < 4; ++i) {
                // Four slanted laces, 26 apart going down; the top one reaches 312 and stays under
                // the sneaker's edge at 330.
                cairo_move_to(cr, a.x - 14, 312 - i * 26);
                cairo_line_to(cr, a.x + 14, 300 - i * 26);
            }
            cairo_set_line_width(cr, 6);
            setColour(cr, hex(0xFFFFFF));
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_new_path(cr);
            // Clips to the shoe's own outline, so the plain white rectangle takes the shape of the
            // toe. The clip has to be undone by cairo_restore, or it would also cut off the other
            // shoe.
            legPath(cr, right, cut.top, cut.grow);
            cairo_clip(cr);
            cairo_rectangle(cr, a.x - 80, 0, 160, 172);
            setColour(cr, hex(0xFFFFFF, 0.92));
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        case 3: // ankle boots with a turned-down cuff
        case 4: { // knee boots with a cuff
            cairo_save(cr);
            cairo_new_path(cr);
            // The cuff is the top 40 units of the boot, clipped to an outline 2 wider than the
            // boot so that it stands out slightly.
            legPath(cr, right, cut.top, cut.grow + 2);
            cairo_clip(cr);
            cairo_rectangle(cr, a.x - 100, cut.top - 40, 200, 40);
            setColour(cr, k.second.alpha(0.9));
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        }
        default: break;
        }
        // The sole's front edge under the toes.
        cairo_new_path(cr);
        // With y upwards, these angles pass through the lowest point of the circle, so the line
        // curves under the toes.
        cairo_arc(cr, a.x + s * 10, toeY + 34, 30, M_PI * 1.15, M_PI * 1.85);
        cairo_set_line_width(cr, 5);
        setColour(cr, k.main.darker(0.45));
        cairo_stroke(cr);
    }
    if (k.gold) {
        // The gem's height follows the shoe: 520 on knee boots, 380 on ankle boots, 228 on the low
        // shoes.
        for (const Point& a : {ankleL, ankleR}) gem(cr, a.x, k.shape == 4 ? 520 : k.shape == 3 ? 380 : 228, 12, k.second);
    }
}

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
    if (k.shape == 3) { // chain belt
        for (int i = 0; i < 11; ++i) ellipsePath(cr, centreX - 110 + i * 22, y - 8, 14, 9);
        cairo_set_line_width(cr, 6);
        setColour(cr, k.main);  // the table's: light links, or gold on the rich ones
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) gem(cr, centreX - 44 + i * 44, y - 26, 10, k.second); // charms
        return;
    }
    garment(cr, band, k, box, k.shape != 4);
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
            if (std::fabs(x - centreX) < 40) continue;
            circlePath(cr, x, y - 8, 6);
            setColour(cr, goldTrim);
            cairo_fill(cr);
        }
    }
}

void jacket(cairo_t* cr, int l) {
    const Look k = lookOf(8, l, outfit(8).count, 6);
    const Region box{500, 980, 1190, 2110};
    // Hem height by shape; a larger number is a shorter jacket. The buttons, the pockets and the
    // flare all depend on it.
    const double hems[6] = {1300, 1640, 1020, 1380, 1480, 1340};
    const double hem = hems[k.shape];
    const bool sleeveless = k.shape == 4;
    // Shape 1 stops at the elbow and gets no cuff. The rest reach 1.98, a little past the 1.95 of
    // the clothes beneath, and the ease of 16 used below makes them wider as well.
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
            if (sleeveEnd > 1.5) cuff(cr, right, sleeveEnd, k);
        }
    }
    // The two fronts are separate mirrored pieces. Their inner edges stay about 50 from the
    // centre, so the jacket hangs open and shows what is worn under it.
    for (int s = -1; s <= 1; s += 2) {
        garment(cr, [&] {
            std::vector<Point> p = {{centreX + s * 40, 2095}, {centreX + s * 205, 2000}};
            for (double y : {1900.0, 1760.0, 1600.0, 1450.0}) {
                // Only side points above the hem are used: a hem at 1640 keeps 1900 and 1760,
                // while one at 1020 keeps all four. A point below the hem would fold the outline
                // back on itself.
                if (y > hem) p.push_back({centreX + s * side(y, 20), y});
            }
            // Only the longest jacket, with its hem at 1020, flares by an extra 60 here.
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
        // Stops the buttons at least 30 above the hem. The cropped jacket at 1640 keeps only the
        // one at 1740; the others have room for all three.
        if (y < hem + 30) break;
        circlePath(cr, centreX + 66, y, 10);
        setColour(cr, k.gold ? goldTrim : k.second);
        cairo_fill(cr);
    }
    // Short jackets have no pockets. On the longer ones they sit 80 above the hem, centred 150 to
    // either side.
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

void scarf(cairo_t* cr, int l) {
    const Look k = lookOf(9, l, outfit(9).count, 6);
    const Region box{640, 1500, 1040, 2180};
    switch (k.shape) {
    case 0: // rounded collar
        // The two halves are mirror images that meet at the centre of the neck.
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
        // Drawn after the loop around the neck, so the hanging end lies on top of it.
        garment(cr, [&] {
            smoothPath(cr, {{centreX + 40, 2040}, {centreX + 110, 2030}, {centreX + 120, 1620}, {centreX + 50, 1600}}, true);
        }, k, box);
        break;
    case 3: // chunky infinity loop
        garment(cr, [&] {
            ellipsePath(cr, centreX, 2060, 150, 95);
        }, k, box);
        cairo_new_path(cr);
        ellipsePath(cr, centreX, 2075, 52, 36);
        // A darker ellipse inside the first makes the loop look hollow.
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
            for (int i = 0; i <= 12; ++i) ring.push_back({centreX - 230 + i * 38.3, 2040.0 + (i % 2 ? 30 : 10)});
            // The lower edge returns from right to left. The last term lifts it by 6 per step away
            // from the middle, so it hangs at 1930 in the centre and rises to 1966 at the ends,
            // with the odd points 20 lower for the fluffy look.
            for (int i = 12; i >= 0; --i) ring.push_back({centreX - 230 + i * 38.3, 1930.0 + (i % 2 ? -20 : 0) + std::abs(i - 6) * 6});
            smoothPath(cr, ring, true);
        }, k, box, false);
        break;
    }
    if (k.gold) gem(cr, centreX, k.shape == 1 ? 2080 : 2040, 14, k.second);
}

} // namespace

// Draws item l of category d. overlay matters only to categories 1 to 3, where it limits the
// drawing to the forearm sleeves; the others draw the same either way. Item 0 draws nothing except
// for hair, which has a default style.
void drawOutfit(cairo_t* cr, int d, int l, bool overlay) {
    if (l == 0 && d != 4) return; // the bare look shows the underwear
    // These are drawn above the hand picture in the dressing room.
    const bool aboveHands = overlay || d == 4 || d == 7 || d == 8 || d == 9;
    cairo_save(cr);
    // The group keeps clearHands working on this garment alone, and not on what the page already
    // holds. It has to be closed under the same condition below.
    if (aboveHands) cairo_push_group(cr);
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
    if (aboveHands) {
        clearHands(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

Region outfitExtent(int d) {
    // The layers drawn above the hands are cut around them, which Cairo's ink extents take for unbounded:
    // those are measured on a raster, with a margin so that no antialiased edge between its samples
    // touches the picture's border.
    const bool cut = d == 4 || d == 7 || d == 8 || d == 9;
    auto extent = [cut](const std::function<void(cairo_t*)>& draw) {
        if (!cut) return inkExtent(draw);
        const Region r = paintedRegion(draw);
        constexpr double m = 6;
        return r.x1 > r.x0 ? Region{r.x0 - m, r.y0 - m, r.x1 + m, r.y1 + m} : r;
    };
    Region r;
    for (int l = 0; l <= outfit(d).count; ++l) {
        r = unite(r, extent([&](cairo_t* cr) { drawOutfit(cr, d, l, false); }));
        if (hasOverlay(d, l)) r = unite(r, extent([&](cairo_t* cr) { drawOutfit(cr, d, l, true); }));
    }
    return r;
}

} // namespace contentgen
