#include "Body.h"

#include "Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace contentgen {

namespace body {

double torsoHalf(double y) {
    // A neck that widens into sloping shoulders, then bust, waist and hips.
    static const double pts[][2] = {{2250, 51},  {2180, 54},  {2140, 63},  {2105, 98},  {2065, 148}, {2025, 186},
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

// Puts spot at the centre of the picture and turns y upwards. The translation has to come first: a
// point then lands at pictureH / 2 + spot.y - y, which is pictureH / 2 when y equals spot.y.
void enterCharacterSpace(cairo_t* cr, int pictureW, int pictureH, Point spot) {
    cairo_translate(cr, pictureW / 2.0 - spot.x, pictureH / 2.0 + spot.y);
    cairo_scale(cr, 1, -1);
}

// Appends a curve that passes through every point, as a Catmull-Rom spline written as Bezier
// segments. Fewer than two points add nothing. It starts with a move, so several shapes can gather
// in one path before a single fill or stroke.
void smoothPath(cairo_t* cr, const std::vector<Point>& p, bool closed) {
    const size_t n = p.size();
    if (n < 2) return;
    auto at = [&](long i) -> const Point& {
        // Adding n before the second remainder keeps index -1 valid: with n = 8 it becomes 7, the
        // last point.
        if (closed) return p[size_t((i % long(n) + long(n)) % long(n))];
        // An open curve repeats its end points as the missing neighbours.
        return p[size_t(std::clamp<long>(i, 0, long(n) - 1))];
    };
    cairo_move_to(cr, p[0].x, p[0].y);
    const long segs = closed ? long(n) : long(n) - 1;
    for (long i = 0; i < segs; ++i) {
        const Point &p0 = at(i - 1), &p1 = at(i), &p2 = at(i + 1), &p3 = at(i + 2);
        // Each control point lies a sixth of the way along the chord between the neighbours on
        // both sides, so adjoining segments share a tangent and meet without a corner.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6,
                       p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

// Turns a centre line into a closed outline by stepping w[i] to both sides of each point, at right
// angles to the line through its neighbours. It needs at least two points, a width for each, and
// neighbours that do not coincide, since the direction is divided by its length.
void limbPath(cairo_t* cr, const std::vector<Point>& c, const std::vector<double>& w) {
    std::vector<Point> left, right;
    for (size_t i = 0; i < c.size(); ++i) {
        const Point a = c[i > 0 ? i - 1 : i], b = c[i + 1 < c.size() ? i + 1 : i];
        double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        dx /= len;
        dy /= len;
        // For a limb running straight down the direction is (0, -1), so a half width of 30 puts
        // this point at x + 30 and its partner at x - 30.
        left.push_back({c[i].x - dy * w[i], c[i].y + dx * w[i]});
        right.push_back({c[i].x + dy * w[i], c[i].y - dx * w[i]});
    }
    // The ring runs down one side, round the tip and back up the other side; that is why the right
    // side is added in reverse.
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
    // One entry per centre point, matched by index, so both lists must grow or shrink together.
    std::vector<double> half;
};

LegLine legLine(bool right) {
    const double s = right ? 1 : -1;
    const Point a = right ? ankleR : ankleL;
    const double x = right ? 920 : 760, k = right ? 898 : 735, c = right ? 880 : 722;
    // The points run from top to bottom with falling y, which legPath relies on when it looks for
    // its cut.
    return {{{x, 1330}, {x - 7 + (right ? 0 : -1), 1000}, {k, 720}, {c, 520}, {a.x, 390}, a, {a.x + s * 4, 230}, {a.x + s * 10, toeY + 30}},
            {88, 78, 46, 50, 38, 27, 37, 31}};
}

} // namespace

// Outlines the part of a leg below fromY, with grow added to every half width. A fromY of 1330 or
// more keeps the whole leg. It must lie above the last centre point, or too few points remain for
// limbPath.
void legPath(cairo_t* cr, bool right, double fromY, double grow) {
    const LegLine l = legLine(right);
    std::vector<Point> c;
    std::vector<double> w;
    for (size_t i = 0; i < l.centre.size(); ++i) {
        if (l.centre[i].y > fromY) {
            // Start where the line crosses fromY, between this point and the next one below it.
            if (i + 1 < l.centre.size() && l.centre[i + 1].y < fromY) {
                // With fromY = 1165 between the points at 1330 and 1000, t is 0.5, so the half
                // width is midway between 88 and 78: 83, plus grow.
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

// The hands as a mask in her space, grown by a margin, for cutting them out of what is drawn above them.
// Made once per worker thread from the hand layer of the figure's source, so the cut always matches
// the hands as drawn.
struct HandMask {
    static constexpr int x0 = 380, x1 = 1320, y0 = 1040; // her space; the top is just above the wrists
    static constexpr int margin = 8;
    cairo_surface_t* surface = nullptr;
    HandMask() {
        const int top = int(wristR.y) - 4, w = x1 - x0, h = top - y0;
        cairo_surface_t* hands = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* c = cairo_create(hands);
        cairo_translate(c, -x0, top);
        cairo_scale(c, 1, -1);
        drawArtLayer(c, "figure.svg", "hands");
        cairo_destroy(c);
        cairo_surface_flush(hands);
        const unsigned char* in = cairo_image_surface_get_data(hands);
        const int inStride = cairo_image_surface_get_stride(hands);
        std::vector<uint8_t> solid(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) solid[size_t(y) * size_t(w) + size_t(x)] = in[size_t(y) * size_t(inStride) + size_t(x) * 4 + 3] >= 96;
        cairo_surface_destroy(hands);
        surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
        cairo_surface_flush(surface);
        unsigned char* out = cairo_image_surface_get_data(surface);
        const int outStride = cairo_image_surface_get_stride(surface);
        // Distance to the nearest hand pixel within the margin, with one pixel of soft edge.
        const int reach = margin + 1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double best = reach + 1;
                for (int dy = -reach; dy <= reach && best > 0; ++dy) {
                    const int yy = y + dy;
                    if (yy < 0 || yy >= h) continue;
                    for (int dx = -reach; dx <= reach; ++dx) {
                        const int xx = x + dx;
                        if (xx < 0 || xx >= w || !solid[size_t(yy) * size_t(w) + size_t(xx)]) continue;
                        best = std::min(best, std::hypot(double(dx), double(dy)));
                    }
                }
                const double a = std::clamp(reach - best, 0.0, 1.0);
                out[size_t(y) * size_t(outStride) + size_t(x)] = uint8_t(std::lround(a * 255));
            }
        cairo_surface_mark_dirty(surface);
    }
    ~HandMask() { cairo_surface_destroy(surface); }
    HandMask(const HandMask&) = delete;
    HandMask& operator=(const HandMask&) = delete;
};

std::string cssColour(const Colour& c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255)));
    return buf;
}

// The skin's palette classes of the figure's source, set to this skin.
std::string skinCss(const Skin& skin) {
    return ".skin { fill: " + cssColour(skin.tone) + "; } .skin-shade { fill: " + cssColour(skin.shade) +
           "; } .skin-shade-stop { stop-color: " + cssColour(skin.shade.darker(0.05)) + "; } .crease { stroke: " +
           cssColour(skin.shade.darker(0.03)) + "; } .skin-line { stroke: " + cssColour(skin.line) + "; }";
}

// The skin's classes of the figure's source hidden, its shading and blush made clear: what is left of
// the body layer is not skin.
constexpr const char* kNoSkinCss = ".skin, .skin-shade, .skin-line, .crease { display: none; } "
                                   ".skin-shade-stop, .skin-light-stop, .flush-stop { stop-opacity: 0; }";

} // namespace

void clearHands(cairo_t* cr) {
    thread_local const HandMask mask;
    cairo_save(cr);
    cairo_translate(cr, HandMask::x0, wristR.y - 4);
    cairo_scale(cr, 1, -1);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_mask_surface(cr, mask.surface, 0, 0);
    cairo_restore(cr);
}

// Outlines one eye around c, with both radii enlarged by g. The body's opening uses 0 and the eye
// whites use 5, so both come from the same curve.
void eyePath(cairo_t* cr, Point c, double g) {
    const double rx = eyeRx + g, ry = eyeRy + g;
    cairo_move_to(cr, c.x - rx, c.y);
    // A Bezier curve does not reach its control points: halfway along, this one is at 0.75 * 1.35
    // + 0.125 * 0.2, about 1.04 times ry above c.y.
    cairo_curve_to(cr, c.x - rx * 0.6, c.y + ry * 1.35, c.x + rx * 0.6, c.y + ry * 1.35, c.x + rx, c.y + ry * 0.2);
    cairo_curve_to(cr, c.x + rx * 0.6, c.y - ry * 1.15, c.x - rx * 0.6, c.y - ry * 1.15, c.x - rx, c.y);
    cairo_close_path(cr);
}

void drawBody(cairo_t* cr, const Skin& skin) { drawArtLayer(cr, "figure.svg", "body", skinCss(skin)); }

void drawBodyNotSkin(cairo_t* cr) { drawArtLayer(cr, "figure.svg", "body", kNoSkinCss); }

void drawHands(cairo_t* cr, const Skin& skin) { drawArtLayer(cr, "figure.svg", "hands", skinCss(skin)); }

// Measures what a draw function paints, in character space, with a margin of 4 units on each side.
// The recording surface has no bounds, so nothing is cut off. If nothing is painted, the result is
// a default Region.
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
    // Flipping y back swaps top and bottom. A shape from 300 to 500 is recorded with y = -500 and
    // h = 200, which gives 296 to 504 with the margin.
    return {x - m, -(y + h) - m, x + w + m, -y + m};
}

Region paintedRegion(const std::function<void(cairo_t*)>& draw) {
    constexpr double step = 4, left = -200, bottom = -200, width = 2000, height = 3100;
    const int pw = int(width / step), ph = int(height / step);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, pw, ph);
    cairo_t* c = cairo_create(mask);
    cairo_scale(c, 1 / step, -1 / step);
    cairo_translate(c, -left, -(bottom + height));
    draw(c);
    cairo_destroy(c);
    cairo_surface_flush(mask);
    const unsigned char* px = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    int x0 = pw, x1 = -1, y0 = ph, y1 = -1;
    for (int y = 0; y < ph; ++y) {
        for (int x = 0; x < pw; ++x) {
            if (px[size_t(y) * size_t(stride) + size_t(x)] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    cairo_surface_destroy(mask);
    if (x1 < 0) return {};
    return {left + x0 * step, bottom + height - (y1 + 1) * step, left + (x1 + 1) * step, bottom + height - y0 * step};
}

// Smallest region holding both. One whose x1 is not greater than its x0 counts as empty and is
// ignored, so that it cannot stretch the result.
Region unite(const Region& a, const Region& b) {
    if (a.x1 <= a.x0) return b;
    if (b.x1 <= b.x0) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Measured from the eye outlines the makeup is fitted to, so the eye picture keeps its size.
Region eyeWhitesExtent() {
    return inkExtent([](cairo_t* cr) {
        for (const Point& e : {eyeL, eyeR}) eyePath(cr, e, 5);
        cairo_fill(cr);
    });
}

void drawEyeWhites(cairo_t* cr) { drawArtLayer(cr, "figure.svg", "eye-whites"); }

} // namespace contentgen
