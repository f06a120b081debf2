// The makeup half of the wardrobe: eyes, lips, shadow, lashes, sparkle, blush, necklaces, glasses, earrings, brows.
#include "Wardrobe.h"
#include "WardrobeKit.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {

using namespace body;
using namespace wardrobe;

// ---- makeup ----

void irises(cairo_t* cr, int l) {
    // The first argument is 10 plus the makeup number that drawMakeup switches on: 11 here for
    // case 1, up to 20 for the brows. A new or renumbered kind must change both together.
    const Colour c = baseColour(11, l);
    // Items 1 to 14 give style 0 and a round pupil. From 15 on the parity of l picks the shape
    // below: 15 gets a star, 16 a heart.
    const int style = l == 0 ? 0 : (l - 1) / 14; // plain irises first, then starry and heart pupils
    for (const Point& e : {eyeL, eyeR}) {
        const double x = e.x, y = e.y - 2;
        circlePath(cr, x, y, 21);
        // The gradient runs from a light middle to a darker rim at radius 21, the same radius as
        // the circle it fills. The context keeps its own reference to the pattern, so it can be
        // destroyed once the fill is done.
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 2, x, y, 21);
        cairo_pattern_add_color_stop_rgb(g, 0, c.lighter(0.35).r, c.lighter(0.35).g, c.lighter(0.35).b);
        cairo_pattern_add_color_stop_rgb(g, 1, c.darker(0.25).r, c.darker(0.25).g, c.darker(0.25).b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // cairo_fill used up the path, so the circle has to be traced again for its outline.
        circlePath(cr, x, y, 21);
        cairo_set_line_width(cr, 2.5);
        setColour(cr, c.darker(0.5));
        cairo_stroke(cr);
        if (style == 0) circlePath(cr, x, y, 9.5);
        else if (l % 2) starPath(cr, x, y, 10, 4.5, 5);
        else {
            // The y axis points up here, so the heart is flipped to stand upright, around its own
            // centre because the origin is moved there first. Cairo's save and restore do not
            // cover the current path, so the heart outlives the restore and is filled by the code
            // shared with the other pupils.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 1, -1);
            heartPath(cr, 0, 0, 18);
            cairo_restore(cr);
        }
        setColour(cr, hex(0x1E1420));
        cairo_fill(cr);
        // The glint comes last so that it lies over the pupil, up and to the left of its centre.
        circlePath(cr, x - 6, y + 7, 4.5);
        setColour(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    }
}

void lips(cairo_t* cr, int l) {
    const Colour c = baseColour(12, l);
    // Shape changes fastest and finish every four items, so the first 16 items cover each pairing
    // once. For l = 7, shape is 2 and finish is 1: a half width of 38, a fuller upper lip and
    // gloss. l is at least 1 here, because drawMakeup returns early on 0.
    const int shape = (l - 1) % 4;
    const double w = 30 + shape * 4, up = 10 + (shape == 2 ? 4 : 0), down = 12 + (shape == 1 ? 4 : 0);
    const double x = mouth.x, y = mouth.y;
    // Adds the lip outline to the current path without clearing it, so callers start a new path
    // first. It goes from the left corner over the upper lip, with its dip in the middle, and back
    // along the lower one. Both lower control points sit 1.3 times `down` below the corners, and a
    // cubic covers three quarters of that, so the lip reaches 0.975 of `down`.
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
    // The finishes are clipped to the lips, which lets them be drawn roughly. A clip can only be
    // narrowed within a state, hence the save here and the restore after the finishes.
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    cairo_clip(cr);
    if (finish == 1) { // gloss
        ellipsePath(cr, x + 6, y - 7, w * 0.4, 4);
        setColour(cr, hex(0xFFFFFF, 0.6));
        cairo_fill(cr);
    } else if (finish == 2) { // ombre: darker outer, light inner
        // The pale tint fades from 0.7 opacity in the middle to nothing at the corners, so the
        // base colour stays at the edge. cairo_paint covers the whole clip, so no path is needed.
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 2, x, y, w);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.9, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.9, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    } else if (finish == 3) { // glitter
        // The remainders scatter the dots the same way on every run. The first spans 0 to 59,
        // which w / 30 stretches over the full lip width; the second spans 0 to 21 in height. With
        // w = 30, dot 1 lands at x + 7, y + 3.
        for (int i = 0; i < 14; ++i) circlePath(cr, x - w + (i * 37 % 60) * w / 30, y - 10 + (i * 13 % 22), 1.8);
        setColour(cr, hex(0xFFF4C0));
        cairo_fill(cr);
    }
    // The clip must be gone before the outline, or the outer half of its stroke would be cut off.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w + 3, y);
    cairo_curve_to(cr, x - w * 0.3, y - 3, x + w * 0.3, y - 3, x + w - 3, y);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, c.darker(0.45));
    cairo_stroke(cr);
    // The outline goes on last, over the edges of the fill and the finish.
    cairo_new_path(cr);
    path();
    cairo_set_line_width(cr, 2);
    setColour(cr, c.darker(0.3));
    cairo_stroke(cr);
}

void eyeShadow(cairo_t* cr, int l) {
    const int style = (l - 1) % 4, q = (l - 1) / 4; // each style once in every colour
    // c2 is used by the two-tone style alone. For l = 6, q and style are both 1, so the index is
    // (5 + 3 + 4) % 12 = 0. Steps of 5 do not repeat within 12, so successive two-tone items get
    // different partners.
    const Colour c = baseColour(13, l), c2 = fashion[(q * 5 + style * 3 + 4) % 12];
    for (const Point& e : {eyeL, eyeR}) {
        // The sign of the direction away from the nose: -1 for the eye left of the centre, 1 for
        // the other. Multiplying x offsets by it mirrors a shape between the eyes.
        const double outer = e.x < centreX ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, e.x - 40, e.y + 6);
        cairo_curve_to(cr, e.x - 30, e.y + 44, e.x + 30, e.y + 44, e.x + 40, e.y + 10);
        cairo_curve_to(cr, e.x + 20, e.y + 28, e.x - 20, e.y + 28, e.x - 40, e.y + 6);
        cairo_close_path(cr);
        if (style == 2) { // a wing out from the outer corner, above the lid
            // The band ends 6 above the eye point on its left and 10 above on its right, for both
            // eyes alike. The wing therefore has to pick the height of whichever end is the outer
            // one.
            const double cornerY = outer > 0 ? e.y + 10 : e.y + 6;
            cairo_move_to(cr, e.x + outer * 40, cornerY);
            cairo_line_to(cr, e.x + outer * 58, e.y + 30);
            cairo_line_to(cr, e.x + outer * 26, e.y + 34);
            cairo_close_path(cr);
        }
        if (style == 1) { // two tones, light to the inner corner
            // Running the gradient along `outer` mirrors the tones too, so c2 is next to the nose
            // on both eyes.
            cairo_pattern_t* g = cairo_pattern_create_linear(e.x - outer * 40, 0, e.x + outer * 40, 0);
            cairo_pattern_add_color_stop_rgba(g, 0, c2.r, c2.g, c2.b, 0.75);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.85);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        } else {
            // Fades upwards from the lid. The middle of the band's upper edge is 35 above the eye
            // point, where the opacity is about 0.34, so a soft but visible edge remains.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, e.y + 8, 0, e.y + 44);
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

// A point of a curve moved along its normal (to the left of its direction, which is upwards for the lid
// and the brows as they run), so that shapes can be built on the lid line and the bare brows.
template <class Curve>
Point offsetAlong(const Curve& at, double t, double by) {
    // The direction is taken from two points 0.01 either side of t, clamped so the curve is not
    // asked for values outside 0 to 1; at the ends it becomes a one-sided difference. The curve
    // must move within that span, because its length divides below.
    const Point a = at(std::max(0.0, t - 0.01)), b = at(std::min(1.0, t + 0.01)), p = at(t);
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // The left normal of (dx, dy) is (-dy, dx). On a curve running straight to the right, a
    // positive `by` therefore moves the point up and a negative one down.
    return {p.x - dy / len * by, p.y + dx / len * by};
}

void lashes(cairo_t* cr, int l) {
    const int style = (l - 1) % 5, q = (l - 1) / 5; // every style in four weights, the last in colour
    const Colour liner = q == 3 ? fashion[(style * 5 + 3) % 12].darker(0.2) : hex(0x1E1420);
    // The weights are 5, 7.5, 10 and 12.5. For l = 16, style is 0 and q is 3, which gives the
    // heaviest liner in a darkened fashion[3].
    const double thick = 5 + q * 2.5;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Point& e : {eyeL, eyeR}) {
        const double outer = e.x < centreX ? -1 : 1;
        // The lid line runs left to right; its left side is up, away from the eye.
        const auto lid = [&](double t) { return lidAt(e, t); };
        const double base = lidWidth / 2, top = base + thick * 0.6; // the liner lies on the lid line and grows upwards
        std::vector<Point> band;
        const int n = 12;
        // The upper edge from left to right. The two end points are lowered by the same 0.6 of the
        // thickness that `top` adds, so the band tapers to the lid line at the corners.
        for (int i = 0; i <= n; ++i) band.push_back(offsetAlong(lid, double(i) / n, top - (i == 0 || i == n ? thick * 0.6 : 0)));
        // Back along the underside, half a unit inside the lid line's lower edge, so that the ring
        // closes without reaching into the eye.
        for (int i = n; i >= 0; --i) band.push_back(offsetAlong(lid, double(i) / n, -base + 0.5));
        cairo_new_path(cr);
        smoothPath(cr, band, true);
        setColour(cr, liner);
        cairo_fill(cr);
        const double tOuter = outer > 0 ? 1 : 0;
        if (style == 1 || style == 4) { // winged liner, flicked up from the outer corner
            // The wing's base runs from just inside the corner's lower edge to a point on the
            // liner's top 15% of the way in, so it overlaps the band and no gap shows. The liner
            // colour is still the source from the fill above.
            const Point c = lid(tOuter), u = offsetAlong(lid, outer > 0 ? 0.85 : 0.15, top);
            cairo_move_to(cr, c.x, c.y - base + 1);
            cairo_line_to(cr, c.x + outer * 26, c.y + 16);
            cairo_line_to(cr, u.x, u.y);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        // Styles 0 to 4 carry 5, 7, 9, 7 and 11 lashes, with lengths 12, 12, 22, 16 and 19. The
        // count must stay above 1, as the spacing divides by count - 1.
        const int count = style == 2 ? 9 : style == 0 ? 5 : style == 4 ? 11 : 7;
        const double len = style == 2 ? 22 : style == 3 ? 16 : style == 4 ? 19 : 12;
        for (int i = 0; i < count; ++i) {
            const double t = 0.12 + 0.8 * i / (count - 1);
            // Rooted in the liner's upper edge, pointing away from the eye and leaning out to the corners.
            const Point root = offsetAlong(lid, t, top - 1.5), away = offsetAlong(lid, t, top - 0.5);
            // Away from the lid and out towards the outer corner; the inner ones nearly upright, so the two
            // eyes' lashes never cross over the nose.
            double dx = away.x - root.x, dy = away.y - root.y + 0.3;
            // A lash that leans towards the nose keeps 30% of its sideways part. The length is
            // measured again afterwards, since this and the added 0.3 leave the direction no
            // longer of unit length.
            if (dx * outer < 0) dx *= 0.3;
            const double dl = std::hypot(dx, dy);
            // Zero on the nose side of the eye's middle, growing to 1 at eyeRx on the outer side,
            // with the sign of `outer`. Halfway out, a lash of length 22 gets about 5 extra units
            // sideways. It is added after normalising, so the outer lashes also come out slightly
            // longer.
            const double lean = std::max(0.0, outer * (root.x - e.x) / eyeRx) * outer;
            cairo_move_to(cr, root.x, root.y);
            cairo_line_to(cr, root.x + (dx / dl + lean * 0.45) * len, root.y + dy / dl * len);
        }
        cairo_set_line_width(cr, 3.2);
        setColour(cr, liner);
        cairo_stroke(cr);
        if (style == 3) { // lower lashes too, from just below the lower lid
            for (int i = 0; i < 4; ++i) {
                // The roots stand at -18, -6, 6 and 18 from the eye's middle, and the tips move
                // out by a fifth of that, so the lashes fan apart on both sides.
                const double bx = e.x - 18 + i * 12;
                const double by = e.y - eyeRy * 0.86 - 3;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + (bx - e.x) * 0.2, by - 9);
            }
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
}

void eyeSparkle(cairo_t* cr, int l) {
    const int style = (l - 1) % 5;
    const Colour c = baseColour(15, l);
    for (const Point& e : {eyeL, eyeR}) {
        const double outer = e.x < centreX ? -1 : 1;
        const double ox = e.x + outer * 58;
        // The cases just build a path; the fill and outline after the switch colour them all. A
        // new style should leave its shapes in the path rather than paint them.
        switch (style) {
        case 0: // stars at the outer corners
            starPath(cr, ox, e.y + 10, 14, 5, 5);
            starPath(cr, ox + outer * 6, e.y - 22, 8, 3, 5);
            break;
        case 1: // gems under the eye
            // The row starts 8 units out from the eye's middle and drops 2 with each gem, so it
            // follows the cheek outwards and ends at 50 out and 40 down.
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

void blush(cairo_t* cr, int l) {
    // Seven styles in turn, so l = 8 starts again at style 0. Styles 0 and 1 share their code and
    // differ in the blob's radius, 36 or 46.
    const int style = (l - 1) % 7;
    const Colour c = baseColour(16, l);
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
            // The stripes come before the blob, so its tint softens them. The freckles below use
            // the opposite order to stay crisp on top.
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

void necklace(cairo_t* cr, int l) {
    const Look k = lookOf(17, l, makeup(7).count, 5);
    // The condition groups as (rich or odd) ? gold : pale metal, so odd items are gold however
    // plain they are.
    const Colour metal = k.rich > 0.5 || l % 2 ? goldTrim : hex(0xDADAE6);
    const Colour metalLine = metal.darker(0.35);
    // The height of the chain's lowest point: 2000, 1975, 1950 or 1925 as l % 4 goes from 0 to 3.
    // A smaller value hangs lower.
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
            // The angles run from 1.05 to 1.95 pi, the lower half of an ellipse since y points up.
            // The two 130s in the height cancel, leaving a depth of 2130 - drop, so the middle
            // pearl, i = 7, hangs exactly at `drop`.
            const double a = M_PI * (1.05 + 0.9 * i / 14.0);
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
    // The dark stroke of 5 under the metal one of 3 leaves a rim one unit wide on either side of
    // the chain.
    cairo_set_line_width(cr, 5);
    setColour(cr, metalLine);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, metal);
    cairo_stroke(cr);
    const double py = drop - 22;
    if (k.shape == 2) {
        cairo_save(cr);
        cairo_translate(cr, centreX, py);
        cairo_scale(cr, 1, -1);
        heartPath(cr, 0, 0, 44);
        cairo_restore(cr);
    } else if (k.shape == 3) {
        starPath(cr, centreX, py, 26, 11, 5);
    } else {
        // The tip is at py + 26, which is drop + 4, so the pendant overlaps the chain instead of
        // floating below it.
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
    // This threshold lies above the 0.5 that already makes the metal gold, so the two strands
    // match.
    if (k.rich > 0.7) { // a second, longer strand
        cairo_new_path(cr);
        cairo_move_to(cr, centreX - 60, 2120);
        cairo_curve_to(cr, centreX - 90, drop - 60, centreX + 90, drop - 60, centreX + 60, 2120);
        cairo_set_line_width(cr, 3);
        setColour(cr, goldTrim);
        cairo_stroke(cr);
    }
}

void glasses(cairo_t* cr, int l) {
    const Look k = lookOf(18, l, makeup(8).count, 5);
    const bool sun = l % 3 == 0;
    const Colour frame = k.gold ? goldTrim : k.main;
    for (const Point& e : {eyeL, eyeR}) {
        const double outer = e.x < centreX ? -1 : 1;
        cairo_new_path(cr);
        // Each shape leaves just its outline in the path. The tint and both frame strokes below
        // reuse that one path, which is why the first two calls preserve it.
        switch (k.shape) {
        case 0: circlePath(cr, e.x, e.y, 44); break;
        case 1: roundedRect(cr, e.x - 48, e.y - 34, 96, 68, 14); break;
        case 2: // cat eye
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
        // Every third pair has dark lenses; the others get a faint tint that leaves the eye makeup
        // visible.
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
    // The bridge is drawn once, after both lenses, so its ends lie over the two frames. It assumes
    // that eyeL is the eye on the left of the picture.
    cairo_move_to(cr, eyeL.x + 40, eyeL.y + 10);
    cairo_curve_to(cr, centreX - 10, eyeL.y + 24, centreX + 10, eyeL.y + 24, eyeR.x - 40, eyeR.y + 10);
    cairo_set_line_width(cr, 8);
    setColour(cr, frame.darker(0.2));
    cairo_stroke(cr);
    if (k.rich > 0.7) {
        for (const Point& e : {eyeL, eyeR}) gem(cr, e.x + (e.x < centreX ? -40 : 40), e.y + 34, 9, hex(0xFFFFFF));
    }
}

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
            // The radius is 30, 34 or 38 around a centre 38 below the lobe, so the top of the hoop
            // lies between 8 below the lobe point and level with it, close enough to meet the
            // stud.
            circlePath(cr, p.x, p.y - 38, 30 + (l % 3) * 4);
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
                // The chains fan out to -18, 0 and 18, the middle one 20 longer. The gems below
                // repeat these offsets 4 units lower to cover the chain ends, so the two loops
                // must change together.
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
        // Drawn after the shapes, so the gem sits on top of the stud and whatever hangs from it.
        if (k.rich > 0.75) gem(cr, p.x, p.y, 9, hex(0xFFFFFF));
    }
}

void brows(cairo_t* cr, int l) {
    const Colour c = baseColour(20, l);
    const int style = (l - 1) % 4;
    // The thickness goes 8, 13, 18 and starts again: items 1 to 4 are thin, 5 to 8 medium, 9 to 12
    // thick, and 13 is thin once more.
    const double thick = 8 + ((l - 1) / 4) % 3 * 5;
    // Drawn on the bare brows, a little wider all round so none of them shows beside the styled ones:
    // the styles differ in how far the upper edge rises (soft, high arch, straight) and in the tail.
    const double cover = bareBrowWidth / 2 + 2.5;
    for (int s = -1; s <= 1; s += 2) {
        // Run from the tail over the top to the inner end so that "up" is the normal's side on both brows.
        const auto inner = [s](double t) { return s < 0 ? 1 - t : t; }; // 0 at the inner end, 1 at the tail
        const auto brow = [s, inner](double t) { return browAt(s, inner(t)); };
        const Point peak = browAt(s, 0.5);
        std::vector<Point> ring;
        const int n = 12;
        for (int i = 0; i <= n; ++i) {
            const double t = double(i) / n, u = inner(t);
            const Point p = brow(t);
            // `up` is the height of the upper edge above the brow's centre line. It starts from
            // half the thickness, or from `cover` where that is larger, and the styles then adjust
            // it.
            double up = std::max(cover, thick / 2);
            // Style 0 adds up to 3 in the middle and nothing at the ends. Style 1 adds a bump of
            // 12 centred 62% of the way to the tail. Style 2 lifts points lying below the brow's
            // midpoint by 60% of the difference, which levels the top.
            if (style == 0) up += 3 * std::sin(M_PI * u);
            else if (style == 1) up += 12 * std::exp(-std::pow((u - 0.62) / 0.2, 2));
            else if (style == 2) up = std::max(up, 0.6 * (peak.y - p.y) + cover); // a flatter top
            if (style == 3) up *= 1 - 0.35 * u; // a fine tail
            // The limit is applied again because the fine tail may have shrunk `up` by as much as
            // 35%, which could uncover the bare brow.
            ring.push_back(offsetAlong(brow, t, std::max(up, cover)));
        }
        // Rounded ends beyond both ends of the bare brow, the tail a little longer.
        const auto beyond = [&](double t, double by) {
            // Takes the direction from a neighbour 0.02 inside the curve to the end point and
            // carries on along it, so the cap follows the brow's own slope.
            const Point a = brow(t), b = brow(t > 0.5 ? t - 0.02 : t + 0.02);
            const double dx = a.x - b.x, dy = a.y - b.y, len = std::hypot(dx, dy);
            return Point{a.x + dx / len * by, a.y + dy / len * by};
        };
        const double tailLength = style == 3 ? 14 : 8;
        // The ring's order matters: upper edge left to right, right cap, lower edge back, left
        // cap. inner(1) is 1 on the right brow and 0 on the left, so this cap is the tail on one
        // and the nose end on the other.
        ring.push_back(beyond(1, inner(1) > 0.5 ? tailLength : 6));
        for (int i = n; i >= 0; --i) ring.push_back(offsetAlong(brow, double(i) / n, -std::max(cover, thick / 2 * 0.8)));
        ring.push_back(beyond(0, inner(0) > 0.5 ? tailLength : 6));
        cairo_new_path(cr);
        smoothPath(cr, ring, true);
        setColour(cr, c);
        cairo_fill(cr);
        if (l > 14) { // a tiny gem at the tail
            const Point g = browAt(s, 0.86);
            gem(cr, g.x, g.y + thick / 2 + 4, 6, hex(0xFFFFFF));
        }
    }
}

} // namespace

// The save and restore keep colours, line widths, caps and clips set by one kind from leaking into
// the caller's drawing. An m outside 1 to 10 draws nothing.
void drawMakeup(cairo_t* cr, int m, int l) {
    // Because of this return, the helpers other than irises can rely on l being at least 1 when
    // they compute (l - 1) % n.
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

Region makeupExtent(int m) {
    Region r;
    // Joins the ink of every item of the kind, count included, so one region holds them all. Item
    // 0 matters for the eyes, the kind that draws something there. A shape enlarged in a helper is
    // picked up here without any change.
    for (int l = 0; l <= makeup(m).count; ++l) r = unite(r, inkExtent([&](cairo_t* cr) { drawMakeup(cr, m, l); }));
    return r;
}

} // namespace contentgen
