#include "Body.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace body {

double torsoHalf(double y) {
    // A neck that widens into sloping shoulders, then bust, waist and hips.
    static const double pts[][2] = {{2250, 47},  {2180, 50},  {2140, 58},  {2105, 88},  {2065, 138}, {2025, 182},
                                    {1990, 204}, {1960, 208}, {1860, 168}, {1760, 160}, {1650, 122}, {1550, 96},
                                    {1440, 130}, {1320, 165}, {1190, 150}};
    const int n = int(sizeof pts / sizeof pts[0]);
    if (y >= pts[0][0]) return pts[0][1];
    for (int i = 1; i < n; ++i) {
        if (y >= pts[i][0]) {
            const double t = (y - pts[i][0]) / (pts[i - 1][0] - pts[i][0]);
            return pts[i][1] + (pts[i - 1][1] - pts[i][1]) * t;
        }
    }
    return pts[n - 1][1];
}

namespace {
Point bezier(const Point (&p)[4], double t) {
    const double u = 1 - t, b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return {b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x, b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y};
}
} // namespace

BrowCurve browCurve(int s) {
    return {{{centreX + s * 22, 2462}, {centreX + s * 50, 2480}, {centreX + s * 90, 2482}, {centreX + s * 112, 2462}}};
}

Point browAt(int s, double t) { return bezier(browCurve(s).p, t); }

} // namespace body

using namespace body;

namespace {
// The centre line of the upper lid stroke.
void lidCurve(Point e, Point (&p)[4]) {
    p[0] = {e.x - eyeRx - 2, e.y};
    p[1] = {e.x - eyeRx * 0.6, e.y + eyeRy * 1.4};
    p[2] = {e.x + eyeRx * 0.6, e.y + eyeRy * 1.4};
    p[3] = {e.x + eyeRx + 2, e.y + eyeRy * 0.2};
}
} // namespace

Point lidAt(Point eye, double t) {
    Point p[4];
    lidCurve(eye, p);
    return body::bezier(p, t);
}

void enterCharacterSpace(cairo_t* cr, int pictureW, int pictureH, Point spot) {
    cairo_translate(cr, pictureW / 2.0 - spot.x, pictureH / 2.0 + spot.y);
    cairo_scale(cr, 1, -1);
}

void smoothPath(cairo_t* cr, const std::vector<Point>& p, bool closed) {
    const size_t n = p.size();
    if (n < 2) return;
    auto at = [&](long i) -> const Point& {
        if (closed) return p[size_t((i % long(n) + long(n)) % long(n))];
        return p[size_t(std::clamp<long>(i, 0, long(n) - 1))];
    };
    cairo_move_to(cr, p[0].x, p[0].y);
    const long segs = closed ? long(n) : long(n) - 1;
    for (long i = 0; i < segs; ++i) {
        const Point &p0 = at(i - 1), &p1 = at(i), &p2 = at(i + 1), &p3 = at(i + 2);
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6,
                       p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

void limbPath(cairo_t* cr, const std::vector<Point>& c, const std::vector<double>& w) {
    std::vector<Point> left, right;
    for (size_t i = 0; i < c.size(); ++i) {
        const Point a = c[i > 0 ? i - 1 : i], b = c[i + 1 < c.size() ? i + 1 : i];
        double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        dx /= len;
        dy /= len;
        left.push_back({c[i].x - dy * w[i], c[i].y + dx * w[i]});
        right.push_back({c[i].x + dy * w[i], c[i].y - dx * w[i]});
    }
    std::vector<Point> ring = left;
    // A rounded end: one point beyond the last centre point.
    const Point e = c.back(), f = c[c.size() - 2];
    const double ex = e.x - f.x, ey = e.y - f.y, el = std::hypot(ex, ey);
    ring.push_back({e.x + ex / el * w.back() * 0.8, e.y + ey / el * w.back() * 0.8});
    for (auto it = right.rbegin(); it != right.rend(); ++it) ring.push_back(*it);
    smoothPath(cr, ring, true);
}

namespace {

// The centre line of a leg from the hip to the toes, with its half widths: the feet stand on tiptoe,
// seen from the front, so each foot continues the leg and turns a little outwards.
struct LegLine {
    std::vector<Point> centre;
    std::vector<double> half;
};

LegLine legLine(bool right) {
    const double s = right ? 1 : -1;
    const Point a = right ? ankleR : ankleL;
    const double x = right ? 920 : 760, k = right ? 898 : 735, c = right ? 880 : 722;
    return {{{x, 1330}, {x - 7 + (right ? 0 : -1), 1000}, {k, 720}, {c, 520}, {a.x, 390}, a, {a.x + s * 4, 230}, {a.x + s * 10, toeY + 30}},
            {88, 78, 46, 50, 38, 27, 37, 31}};
}

} // namespace

void legPath(cairo_t* cr, bool right, double fromY, double grow) {
    const LegLine l = legLine(right);
    std::vector<Point> c;
    std::vector<double> w;
    for (size_t i = 0; i < l.centre.size(); ++i) {
        if (l.centre[i].y > fromY) {
            // Start where the line crosses fromY, between this point and the next one below it.
            if (i + 1 < l.centre.size() && l.centre[i + 1].y < fromY) {
                const double t = (l.centre[i].y - fromY) / (l.centre[i].y - l.centre[i + 1].y);
                c.push_back({l.centre[i].x + (l.centre[i + 1].x - l.centre[i].x) * t, fromY});
                w.push_back(l.half[i] + (l.half[i + 1] - l.half[i]) * t + grow);
            }
            continue;
        }
        c.push_back(l.centre[i]);
        w.push_back(l.half[i] + grow);
    }
    limbPath(cr, c, w);
}

void earWindowPath(cairo_t* cr) {
    for (int s = -1; s <= 1; s += 2) {
        const Point e = s < 0 ? earL : earR, lobe = s < 0 ? lobeL : lobeR;
        // Close round the ear itself, so that the hair behind it shows right beside its rim; wide below the
        // lobe, where the earrings hang.
        smoothPath(cr, {{e.x - s * 14, e.y + 58}, {e.x + s * 22, e.y + 52}, {e.x + s * 34, e.y + 6}, {lobe.x + s * 50, lobe.y - 40},
                        {lobe.x + s * 52, earringBottom + 30}, {lobe.x + s * 20, earringBottom - 6},
                        {lobe.x - s * 20, earringBottom - 6}, {lobe.x - s * 52, earringBottom + 30}, {lobe.x - s * 34, lobe.y - 30},
                        {e.x - s * 28, e.y + 20}},
                   true);
    }
}

namespace {

void legPaths(cairo_t* cr) {
    for (bool right : {false, true}) legPath(cr, right, 2000, 0);
}

std::vector<Point> armLine(bool right) {
    const double s = right ? 1 : -1;
    const Point shoulder{centreX + s * 205, 1962};
    return {shoulder, right ? elbowR : elbowL, right ? wristR : wristL};
}

void upperArmPaths(cairo_t* cr) {
    for (bool right : {false, true}) {
        const auto l = armLine(right);
        limbPath(cr, {l[0], {(l[0].x + l[1].x) / 2, (l[0].y + l[1].y) / 2}, l[1]}, {50, 40, 33});
    }
}

void forearmPaths(cairo_t* cr) {
    for (bool right : {false, true}) {
        const auto l = armLine(right);
        limbPath(cr, {l[1], {(l[1].x + l[2].x) / 2, (l[1].y + l[2].y) / 2}, l[2]}, {33, 30, 25});
    }
}

void handPaths(cairo_t* cr);

} // namespace

void clearHands(cairo_t* cr) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 1600, wristR.y - 4);
    cairo_clip(cr);
    cairo_new_path(cr);
    handPaths(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, 16);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {

void handPaths(cairo_t* cr) {
    for (bool right : {false, true}) {
        const Point h = right ? handR : handL;
        const double s = right ? 1 : -1;
        // Palm and closed fingers hanging down, the thumb to the front.
        smoothPath(cr, {{h.x - 26, h.y + 78}, {h.x + 26, h.y + 78}, {h.x + 34, h.y + 20}, {h.x + 26, h.y - 40}, {h.x + 6, h.y - 62},
                        {h.x - 14, h.y - 56}, {h.x - 30, h.y - 20}, {h.x - 32, h.y + 30}},
                   true);
        smoothPath(cr, {{h.x - s * 24, h.y + 44}, {h.x - s * 44, h.y + 10}, {h.x - s * 40, h.y - 12}, {h.x - s * 22, h.y + 8}}, true);
    }
}

void torsoPath(cairo_t* cr) {
    std::vector<Point> r, l;
    for (double y : {2250.0, 2180.0, 2140.0, 2105.0, 2065.0, 2025.0, 1990.0, 1960.0, 1860.0, 1760.0, 1650.0, 1550.0, 1440.0, 1320.0, 1240.0}) {
        r.push_back({centreX + torsoHalf(y), y});
    }
    std::vector<Point> ring = r;
    ring.push_back({centreX + 60, crotchY - 10});
    ring.push_back({centreX - 60, crotchY - 10});
    for (auto it = r.rbegin(); it != r.rend(); ++it) ring.push_back({2 * centreX - it->x, it->y});
    smoothPath(cr, ring, true);
}

void headPath(cairo_t* cr) {
    smoothPath(cr, {{head.x, head.y + headRy}, {head.x + 100, head.y + 140}, {head.x + headRx, head.y + 30}, {head.x + 128, head.y - 70},
                    {head.x + 72, head.y - 146}, {head.x, head.y - 172}, {head.x - 72, head.y - 146}, {head.x - 128, head.y - 70},
                    {head.x - headRx, head.y + 30}, {head.x - 100, head.y + 140}},
               true);
}

void earPaths(cairo_t* cr) {
    for (int s = -1; s <= 1; s += 2) {
        const Point e = s < 0 ? earL : earR, lobe = s < 0 ? lobeL : lobeR;
        // The rim round the top and outside, down to a soft lobe; the inside tucks under the head.
        smoothPath(cr, {{e.x - s * 4, e.y + 44}, {e.x + s * 14, e.y + 40}, {e.x + s * 22, e.y + 6}, {e.x + s * 18, e.y - 22},
                        {lobe.x + s * 10, lobe.y - 6}, {lobe.x - s * 4, lobe.y - 14}, {lobe.x - s * 16, lobe.y}, {e.x - s * 18, e.y + 20}},
                   true);
    }
}

// Skin with a single outline round the whole silhouette: outline every shape first, then fill them all.
void skinShapes(cairo_t* cr, const Skin& skin, void (*const* shapes)(cairo_t*), int n) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < n; ++i) {
        cairo_new_path(cr);
        shapes[i](cr);
        cairo_set_line_width(cr, 10);
        setColour(cr, skin.line);
        cairo_stroke(cr);
    }
    for (int i = 0; i < n; ++i) {
        cairo_new_path(cr);
        shapes[i](cr);
        setColour(cr, skin.tone);
        cairo_fill(cr);
    }
}

void underwear(cairo_t* cr) {
    const Colour c = hex(0xD7C9F0), line = hex(0x8E7CC3);
    // Bra top: a band across the chest with two thin straps.
    std::vector<Point> top;
    for (double y : {1830.0, 1790.0, 1740.0, 1710.0}) top.push_back({centreX + torsoHalf(y) - 12, y});
    std::vector<Point> ring = top;
    for (auto it = top.rbegin(); it != top.rend(); ++it) ring.push_back({2 * centreX - it->x, it->y});
    cairo_new_path(cr);
    smoothPath(cr, ring, true);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColour(cr, line);
    cairo_stroke(cr);
    // Briefs.
    cairo_new_path(cr);
    smoothPath(cr, {{centreX - torsoHalf(1370) + 10, 1370}, {centreX + torsoHalf(1370) - 10, 1370}, {centreX + 140, 1290},
                    {centreX + 66, 1205}, {centreX, 1188}, {centreX - 66, 1205}, {centreX - 140, 1290}},
               true);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColour(cr, line);
    cairo_stroke(cr);
}

void face(cairo_t* cr, const Skin& skin) {
    // Faint bare brows; makeup part 10 draws styled ones over them.
    for (int s = -1; s <= 1; s += 2) {
        const BrowCurve b = browCurve(s);
        cairo_move_to(cr, b.p[0].x, b.p[0].y);
        cairo_curve_to(cr, b.p[1].x, b.p[1].y, b.p[2].x, b.p[2].y, b.p[3].x, b.p[3].y);
    }
    cairo_set_line_width(cr, bareBrowWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, hex(0xB08868, 0.55));
    cairo_stroke(cr);
    // A faint natural flush and the lid creases.
    for (const Point& c : {cheekL, cheekR}) softBlob(cr, c.x, c.y, 34, hex(0xF4A0A8, 0.22));
    for (const Point& e : {eyeL, eyeR}) {
        cairo_move_to(cr, e.x - eyeRx * 0.8, e.y + eyeRy * 1.25);
        cairo_curve_to(cr, e.x - eyeRx * 0.3, e.y + eyeRy * 1.75, e.x + eyeRx * 0.4, e.y + eyeRy * 1.75, e.x + eyeRx * 0.85, e.y + eyeRy * 1.2);
    }
    cairo_set_line_width(cr, 3);
    setColour(cr, skin.shade.alpha(0.8));
    cairo_stroke(cr);
    // Nose.
    cairo_move_to(cr, centreX - 8, 2372);
    cairo_curve_to(cr, centreX - 2, 2362, centreX + 6, 2362, centreX + 12, 2368);
    cairo_set_line_width(cr, 5);
    setColour(cr, skin.shade);
    cairo_stroke(cr);
    // Natural mouth.
    cairo_move_to(cr, mouth.x - 30, mouth.y + 4);
    cairo_curve_to(cr, mouth.x - 12, mouth.y - 12, mouth.x + 12, mouth.y - 12, mouth.x + 30, mouth.y + 4);
    cairo_curve_to(cr, mouth.x + 12, mouth.y - 2, mouth.x - 12, mouth.y - 2, mouth.x - 30, mouth.y + 4);
    cairo_close_path(cr);
    setColour(cr, hex(0xE59A98));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, hex(0xC06D70));
    cairo_stroke(cr);
    // The ear's inner fold.
    for (int s = -1; s <= 1; s += 2) {
        const Point e = s < 0 ? earL : earR;
        cairo_move_to(cr, e.x + s * 2, e.y + 30);
        cairo_curve_to(cr, e.x + s * 14, e.y + 24, e.x + s * 14, e.y - 10, e.x + s * 2, e.y - 20);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, skin.shade.alpha(0.8));
        cairo_stroke(cr);
    }
}

} // namespace

void eyePath(cairo_t* cr, Point c, double g) {
    const double rx = eyeRx + g, ry = eyeRy + g;
    cairo_move_to(cr, c.x - rx, c.y);
    cairo_curve_to(cr, c.x - rx * 0.6, c.y + ry * 1.35, c.x + rx * 0.6, c.y + ry * 1.35, c.x + rx, c.y + ry * 0.2);
    cairo_curve_to(cr, c.x + rx * 0.6, c.y - ry * 1.15, c.x - rx * 0.6, c.y - ry * 1.15, c.x - rx, c.y);
    cairo_close_path(cr);
}

void drawBody(cairo_t* cr, const Skin& skin) {
    // Drawn as a group so that the eye openings cut only the body, not what lies behind it.
    cairo_push_group(cr);
    void (*const lower[])(cairo_t*) = {legPaths};
    skinShapes(cr, skin, lower, 1);
    void (*const upper[])(cairo_t*) = {upperArmPaths, forearmPaths, handPaths, torsoPath, earPaths, headPath};
    skinShapes(cr, skin, upper, 6);
    // Soft shading under the chin, the collarbones, the ankles and the knees.
    cairo_save(cr);
    cairo_translate(cr, centreX, 2236);
    cairo_scale(cr, 1, 0.4);
    softBlob(cr, 0, 0, 50, skin.shade.alpha(0.45));
    cairo_restore(cr);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, centreX + s * 30, 2040);
        cairo_curve_to(cr, centreX + s * 70, 2026, centreX + s * 110, 2030, centreX + s * 150, 2044);
    }
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, skin.shade.alpha(0.6));
    cairo_stroke(cr);
    for (const Point& a : {ankleL, ankleR}) {
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            cairo_arc(cr, a.x + s * 20, a.y + 4, 9, 0, 2 * M_PI);
            setColour(cr, skin.shade.alpha(0.35));
            cairo_fill(cr);
        }
    }
    for (double x : {735.0, 898.0}) {
        ellipsePath(cr, x, 720, 22, 14);
        setColour(cr, skin.shade.alpha(0.3));
        cairo_fill(cr);
    }
    underwear(cr);
    face(cr, skin);
    // Eye openings: punched through so the eye layers behind the face show.
    for (const Point& e : {eyeL, eyeR}) {
        cairo_new_path(cr);
        eyePath(cr, e, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // Upper lid line, always there; lashes and liner come with makeup part 4.
        Point lid[4];
        lidCurve(e, lid);
        cairo_move_to(cr, lid[0].x, lid[0].y);
        cairo_curve_to(cr, lid[1].x, lid[1].y, lid[2].x, lid[2].y, lid[3].x, lid[3].y);
        cairo_set_line_width(cr, lidWidth);
        setColour(cr, hex(0x4A3040));
        cairo_stroke(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void drawHands(cairo_t* cr, const Skin& skin) {
    // Cut just below the elbows: the forearm joins the arm of the body beneath without a seam.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 1600, handsFromY);
    cairo_clip(cr);
    void (*const parts[])(cairo_t*) = {forearmPaths, handPaths};
    skinShapes(cr, skin, parts, 2);
    cairo_restore(cr);
    // Finger lines.
    for (bool right : {false, true}) {
        const Point h = right ? handR : handL;
        for (int i = 0; i < 2; ++i) {
            cairo_move_to(cr, h.x - 14 + i * 14, h.y - 10);
            cairo_line_to(cr, h.x - 12 + i * 14, h.y - 48);
        }
    }
    cairo_set_line_width(cr, 3);
    setColour(cr, skin.shade);
    cairo_stroke(cr);
}

Region inkExtent(const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* c = cairo_create(rec);
    cairo_scale(c, 1, -1); // recording space is y down
    draw(c);
    cairo_destroy(c);
    double x, y, w, h;
    cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
    cairo_surface_destroy(rec);
    if (w <= 0 || h <= 0) return {};
    const double m = 4;
    return {x - m, -(y + h) - m, x + w + m, -y + m};
}

Region unite(const Region& a, const Region& b) {
    if (a.x1 <= a.x0) return b;
    if (b.x1 <= b.x0) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Region eyeWhitesExtent() { return inkExtent(drawEyeWhites); }

void drawEyeWhites(cairo_t* cr) {
    for (const Point& e : {eyeL, eyeR}) {
        cairo_new_path(cr);
        eyePath(cr, e, 5);
        setColour(cr, hex(0xFFFFFF));
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        ellipsePath(cr, e.x, e.y + eyeRy + 4, eyeRx + 6, 12);
        setColour(cr, hex(0xD8D4E8));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

} // namespace contentgen
