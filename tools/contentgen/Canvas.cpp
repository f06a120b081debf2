/*
 * Wraps a Cairo image and supplies the shapes, buttons and words drawn on it. Path helpers such as
 * roundedRect only add to the current path; the caller then sets a source with setColour or
 * verticalGradient and fills or strokes, and both of those replace the context's source. Composite
 * drawings such as panel and ribbon run that sequence several times, back to front, and leave
 * their last source and line width behind. Finished pixels leave a Surface through preview, as a
 * shrunken copy, or through png, which hands Cairo's premultiplied words to encodePng for
 * unpremultiplying, row filtering and zlib compression.
 */
#include "Canvas.h"

#include "Fonts.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace contentgen {

// Alpha is blended along with the colour, and t is not clamped. With t = 0.25, a channel going
// from 0.2 to 1 becomes 0.4. The two helpers below pass their own alpha as the target, so they
// leave the opacity unchanged.
Colour Colour::mix(const Colour& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}
Colour Colour::lighter(double t) const { return mix({1, 1, 1, a}, t); }
Colour Colour::darker(double t) const { return mix({0, 0, 0, a}, t); }

// The top byte of rgb is ignored; opacity comes only from a. For example 0xF48FB1 gives r =
// 244/255, g = 143/255 and b = 177/255.
Colour hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}

Surface::Surface(int w, int h) : w_(w), h_(h) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    // A context made on a failed surface carries that surface's error, so this one check covers
    // both calls above.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo could not make a " + std::to_string(w) + "x" + std::to_string(h) + " surface");
}

Surface::~Surface() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::vector<uint8_t> Surface::png() const {
    // Pending drawing must be flushed before the pixel memory is read directly.
    cairo_surface_flush(surface_);
    // Cairo gives the stride in bytes, while encodePng steps through 32-bit words, hence the
    // division by 4.
    return encodePng(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_)), w_, h_,
                     cairo_image_surface_get_stride(surface_) / 4);
}

Preview Surface::preview(int maxSide) const {
    cairo_surface_flush(surface_);
    // The factor is capped at 1, so a small picture is never enlarged. A 1600 x 2700 picture with
    // maxSide 270 gets s = 0.1 and becomes 160 x 270.
    const double s = std::min(1.0, double(maxSide) / std::max(w_, h_));
    Preview p;
    // Each side keeps at least one pixel, because a very thin picture could otherwise round to
    // zero.
    p.w = std::max(1, int(std::lround(w_ * s)));
    p.h = std::max(1, int(std::lround(h_ * s)));
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h);
    cairo_t* c = cairo_create(small);
    // The scale is taken from the rounded sizes rather than from s, so the picture fills the small
    // surface exactly to its edges.
    cairo_scale(c, double(p.w) / w_, double(p.h) / h_);
    cairo_set_source_surface(c, surface_, 0, 0);
    // A box filter keeps thin details from vanishing when a tall picture is shrunk a lot.
    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_flush(small);
    const int stride = cairo_image_surface_get_stride(small) / 4;
    const uint32_t* d = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(small));
    p.argb.resize(size_t(p.w) * p.h);
    // Rows are copied one at a time because Cairo may pad them, while argb is packed with exactly
    // p.w words per row.
    for (int y = 0; y < p.h; ++y) std::memcpy(&p.argb[size_t(y) * p.w], d + size_t(y) * stride, size_t(p.w) * 4);
    cairo_surface_destroy(small);
    return p;
}

namespace {

// PNG stores its integers with the most significant byte first, whatever the byte order of the
// machine.
void put32(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x >> 24));
    v.push_back(uint8_t(x >> 16));
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}

// The length counts only the data, but the checksum covers the type and the data. That is why
// start is taken after the length has been written.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uint32_t crc = uint32_t(crc32(0, out.data() + start, uInt(out.size() - start)));
    put32(out, crc);
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours, picking the one
// closest to a + b - c. With a = 10, b = 20, c = 12 the estimate is 18, the distances are 8, 2 and
// 6, and b wins. Ties must resolve in the order a, b, c, or decoders would rebuild different
// bytes.
uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

} // namespace

// Turns premultiplied ARGB words into a complete PNG. A first pass looks for a pixel that is not
// fully opaque; if there is none, the alpha channel is dropped and pixels take three bytes instead
// of four.
std::vector<uint8_t> encodePng(const uint32_t* argb, int w, int h, int strideWords) {
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y) {
        for (int x = 0; x < w; ++x) {
            if ((argb[size_t(y) * strideWords + x] >> 24) != 255) {
                opaque = false;
                break;
            }
        }
    }
    const int bpp = opaque ? 3 : 4;
    const size_t rowBytes = size_t(w) * bpp;
    // PNG filters treat the row above the first one as zeros, so prev starts zeroed.
    std::vector<uint8_t> prev(rowBytes, 0), cur(rowBytes), raw;
    raw.reserve((rowBytes + 1) * h);
    std::vector<uint8_t> trial[5];
    for (auto& t : trial) t.resize(rowBytes);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = argb + size_t(y) * strideWords;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a != 0 && a != 255) { // Cairo stores premultiplied colour
                // Dividing by alpha restores the straight colour PNG expects, and a / 2 rounds to
                // nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap keeps
                // a result above 255 from wrapping in the byte.
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            } else if (a == 0) {
                // A fully transparent pixel has no colour to recover and would divide by zero, so
                // it is written as plain zeros.
                r = g = b = 0;
            }
            uint8_t* o = &cur[size_t(x) * bpp];
            o[0] = uint8_t(r);
            o[1] = uint8_t(g);
            o[2] = uint8_t(b);
            if (bpp == 4) o[3] = uint8_t(a);
        }
        // Pick the filter with the smallest sum of absolute values (the usual heuristic).
        size_t best = 0;
        // Starting from the largest value lets filter 0 take the lead, and the strict comparison
        // below gives ties to the lower filter number.
        unsigned long bestScore = ~0ul;
        for (int f = 0; f < 5; ++f) {
            unsigned long score = 0;
            for (size_t i = 0; i < rowBytes; ++i) {
                // The left neighbour is bpp bytes back, so a channel is compared with the same
                // channel of the previous pixel. All neighbours are unfiltered bytes, which is
                // what the decoder has at that point.
                const int left = i >= size_t(bpp) ? cur[i - bpp] : 0;
                const int up = prev[i];
                const int ul = i >= size_t(bpp) ? prev[i - bpp] : 0;
                int v = cur[i];
                switch (f) {
                case 1: v -= left; break;
                case 2: v -= up; break;
                case 3: v -= (left + up) / 2; break;
                case 4: v -= paeth(left, up, ul); break;
                default: break;
                }
                // The difference wraps modulo 256 and the decoder's addition wraps back. A
                // difference of -3 is stored as 253 and scores 256 - 253 = 3, the same as +3.
                const uint8_t byte = uint8_t(v);
                trial[f][i] = byte;
                score += byte < 128 ? byte : 256 - byte;
            }
            if (score < bestScore) {
                bestScore = score;
                best = size_t(f);
            }
        }
        // Each row is preceded by its filter number, which accounts for the extra byte per row in
        // the reserve above.
        raw.push_back(uint8_t(best));
        raw.insert(raw.end(), trial[best].begin(), trial[best].end());
        // The unfiltered row becomes the reference for the next one; the old buffer now in cur is
        // fully overwritten on the next pass.
        std::swap(prev, cur);
    }
    uLongf zsize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(zsize);
    // zsize goes in as the buffer's capacity and comes back as the compressed length, so z has to
    // be resized afterwards. The fixed level keeps the output repeatable with the same zlib.
    if (compress2(z.data(), &zsize, raw.data(), uLong(raw.size()), 7) != Z_OK) throw std::runtime_error("zlib failed");
    z.resize(zsize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(w));
    put32(ihdr, uint32_t(h));
    // Eight bits per channel, then colour type 2 for RGB or 6 for RGBA, which must agree with bpp.
    // The three zeros are standard compression, standard filtering and no interlacing.
    ihdr.push_back(8);
    ihdr.push_back(opaque ? 2 : 6);
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

void setColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap, so larger values
    // are reduced to a pill shape.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, Cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    // With y pointing down, growing angles run clockwise on screen: top right, bottom right,
    // bottom left, top left. Cairo joins consecutive arcs with the straight sides.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void pillPath(cairo_t* cr, double x, double y, double w, double h) { roundedRect(cr, x, y, w, h, std::min(w, h) / 2); }

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        // Outer and inner corners alternate at steps of pi / points, so five points give ten
        // corners 36 degrees apart. Subtracting a quarter turn puts the first tip straight up when
        // rotation is 0 and y points down.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    // s is the full width; the point is at the bottom.
    const double h = s * 0.5;
    // The two halves mirror each other around cx. For s = 100, h is 50, so the tip lies 47.5 below
    // cy and the notch 22.5 above it.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + h * 0.95);
    cairo_curve_to(cr, cx - s * 0.1, cy + h * 0.6, cx - s * 0.5, cy + h * 0.25, cx - s * 0.5, cy - h * 0.25);
    cairo_curve_to(cr, cx - s * 0.5, cy - h * 0.85, cx - s * 0.05, cy - h * 0.95, cx, cy - h * 0.45);
    cairo_curve_to(cr, cx + s * 0.05, cy - h * 0.95, cx + s * 0.5, cy - h * 0.85, cx + s * 0.5, cy - h * 0.25);
    cairo_curve_to(cr, cx + s * 0.5, cy + h * 0.25, cx + s * 0.1, cy + h * 0.6, cx, cy + h * 0.95);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A unit circle is drawn under a stretched matrix. The path survives the restore, but the
    // scaling does not, so a later stroke keeps an even width. Both radii must be non-zero, as
    // Cairo rejects a matrix that cannot be inverted.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so ours can be released at once. Outside
    // y0 to y1 the end colours simply continue.
    cairo_pattern_destroy(p);
}

void softBlob(cairo_t* cr, double cx, double cy, double r, const Colour& c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // The middle stop bends the fade: the glow still has 60% of its alpha at 55% of the radius,
    // then drops to nothing at the rim.
    cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, c.a * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circlePath(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void softEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Only y is scaled, so a blob of radius rx comes out ry tall each way; rx = 200 and ry = 50
    // give a factor of 0.25.
    cairo_scale(cr, 1, ry / rx);
    softBlob(cr, 0, 0, rx, c);
    cairo_restore(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, const Colour& border, const Colour& fill) {
    // A strip of 2.5% of the shorter side, at least 4, is kept for the shadow. For 400 x 200 it is
    // 5, leaving a 395 x 195 panel with a corner radius of 15.6.
    const double shadow = std::max(4.0, std::min(w, h) * 0.025);
    const double pw = w - shadow, ph = h - shadow;
    const double r = std::min(pw, ph) * 0.08;
    // Soft shadow: a few widening translucent outlines below and right of the panel.
    for (int i = 3; i >= 1; --i) {
        // The layers overlap, so the shadow is darkest next to the panel, about 0.2 where all
        // three lie on each other, and lighter further out.
        roundedRect(cr, x + shadow - i, y + shadow - i, pw + 2 * i, ph + 2 * i, r + i);
        setColour(cr, pal::ink.alpha(0.07));
        cairo_fill(cr);
    }
    // The inset of 3 is half the border width, so the stroke's outer edge lands exactly on x, y
    // and on pw, ph.
    roundedRect(cr, x + 3, y + 3, pw - 6, ph - 6, r);
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    setColour(cr, border);
    cairo_stroke(cr);
    // A thin inner line gives the border some depth.
    roundedRect(cr, x + 11, y + 11, pw - 22, ph - 22, std::max(2.0, r - 8));
    cairo_set_line_width(cr, 2);
    setColour(cr, border.alpha(0.35));
    cairo_stroke(cr);
}

void ribbon(cairo_t* cr, double cx, double cy, double w, double h, const Colour& base, const std::string& words) {
    const double x0 = cx - w / 2, x1 = cx + w / 2, tail = h * 0.45;
    // Folded tails behind the band.
    for (int side = -1; side <= 1; side += 2) {
        // The side factor mirrors one outline for both ends. The inner corners reach under the
        // band, which is drawn afterwards and hides the joint, and the middle corner cuts the
        // notch.
        const double ex = side < 0 ? x0 : x1;
        cairo_move_to(cr, ex - side * tail * 0.2, cy - h * 0.2);
        cairo_line_to(cr, ex + side * tail, cy - h * 0.2);
        cairo_line_to(cr, ex + side * tail * 0.55, cy + h * 0.2);
        cairo_line_to(cr, ex + side * tail, cy + h * 0.62);
        cairo_line_to(cr, ex - side * tail * 0.2, cy + h * 0.62);
        cairo_close_path(cr);
        setColour(cr, base.darker(0.25));
        cairo_fill(cr);
    }
    roundedRect(cr, x0, cy - h / 2, w, h, h * 0.18);
    verticalGradient(cr, cy - h / 2, cy + h / 2, base.lighter(0.25), base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColour(cr, base.darker(0.3));
    cairo_stroke(cr);
    TextStyle t;
    t.size = h * 0.58;
    t.outline = base.darker(0.45);
    // Long words shrink to leave a quarter of the height free at either end.
    drawText(cr, words, cx, cy, t, w - h * 0.5);
}

void glossyPill(cairo_t* cr, double x, double y, double w, double h, const Colour& base) {
    // Shadow beneath.
    pillPath(cr, x + 1, y + 4, w - 2, h - 4);
    setColour(cr, pal::ink.alpha(0.25));
    cairo_fill(cr);
    // The body and its rim stop at y + h - 2 while the shadow reaches y + h, which leaves a dark
    // edge below the button.
    pillPath(cr, x + 2, y + 2, w - 4, h - 6);
    verticalGradient(cr, y, y + h - 4, base.lighter(0.45), base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColour(cr, base.darker(0.3));
    cairo_stroke(cr);
    // Gloss arc on the upper third.
    const double gh = (h - 6) * 0.36;
    pillPath(cr, x + h * 0.3, y + 6, w - h * 0.6, gh);
    verticalGradient(cr, y + 6, y + 6 + gh, pal::white.alpha(0.7), pal::white.alpha(0.08));
    cairo_fill(cr);
}

void glossyRound(cairo_t* cr, double cx, double cy, double r, const Colour& base) {
    circlePath(cr, cx + 1, cy + 3, r - 1);
    setColour(cr, pal::ink.alpha(0.25));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r - 3);
    verticalGradient(cr, cy - r, cy + r, base.lighter(0.45), base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColour(cr, base.darker(0.3));
    cairo_stroke(cr);
    // The gloss ellipse spans cy - 0.75r to cy - 0.15r, the same range as its gradient, so change
    // them together.
    ellipsePath(cr, cx, cy - r * 0.45, r * 0.62, r * 0.3);
    verticalGradient(cr, cy - r * 0.75, cy - r * 0.15, pal::white.alpha(0.7), pal::white.alpha(0.06));
    cairo_fill(cr);
}

void coinIcon(cairo_t* cr, double cx, double cy, double r) {
    circlePath(cr, cx, cy + r * 0.08, r);
    setColour(cr, pal::goldShade);
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    verticalGradient(cr, cy - r, cy + r, pal::gold.lighter(0.35), pal::gold);
    cairo_fill_preserve(cr);
    // Minimum line widths keep the rim and the inner ring visible on very small coins.
    cairo_set_line_width(cr, std::max(1.5, r * 0.12));
    setColour(cr, pal::goldShade);
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r * 0.66);
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    // The inner ring reuses the goldShade source set for the rim.
    cairo_stroke(cr);
    starPath(cr, cx, cy, r * 0.42, r * 0.18, 5);
    setColour(cr, pal::goldShade);
    cairo_fill(cr);
}

void playSign(cairo_t* cr, double cx, double cy, double s, const Colour& c) {
    cairo_move_to(cr, cx - s * 0.35, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.35, cy + s * 0.45);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
}

double drawText(cairo_t* cr, const std::string& text, double x, double cy, const TextStyle& style, double maxWidth) {
    if (text.empty()) return 0;
    // Font, line settings and source are undone at the end, so callers keep their own.
    cairo_save(cr);
    cairo_set_font_face(cr, fontFace(style.font));
    double size = style.size;
    cairo_text_extents_t ext;
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
        // The outline counts on both sides of the text. The size falls by 6% per round, 30 to 28.2
        // to about 26.5, and is measured again each time. Below 6 the loop gives up, so very long
        // text can still exceed maxWidth.
        if (maxWidth <= 0 || ext.x_advance + style.outlineWidth * 2 <= maxWidth || size < 6) break;
        size *= 0.94;
    }
    cairo_font_extents_t fext;
    cairo_font_extents(cr, &fext);
    double left = x;
    if (style.align == Align::Centre) left = x - ext.x_advance / 2;
    else if (style.align == Align::Right) left = x - ext.x_advance;
    // Centre on the capital height so that words sit in the middle of their buttons.
    const double baseline = cy + (fext.ascent - fext.descent) / 2 - size * 0.02;
    cairo_move_to(cr, left, baseline);
    // The words become a path rather than being shown directly, so the same outline can be stroked
    // and then filled.
    cairo_text_path(cr, text.c_str());
    if (style.outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // A stroke is centred on the glyph edge, so twice the width is drawn; the fill then covers
        // the inner half and leaves outlineWidth visible outside.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        setColour(cr, style.outline);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
    // The returned width is the text's advance after shrinking, without the outline.
    return ext.x_advance;
}

void drawLines(cairo_t* cr, const std::vector<std::string>& lines, double cx, double cy, double lineHeight,
               const TextStyle& style, double maxWidth) {
    // Three lines of height 40 sit at cy - 40, cy and cy + 40. Converting the count to double
    // before subtracting keeps an empty list from wrapping around. An empty string draws nothing
    // but still takes up its line.
    const double top = cy - lineHeight * (double(lines.size()) - 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i) drawText(cr, lines[i], cx, top + lineHeight * double(i), style, maxWidth);
}

// Empty pieces are kept, so "a||b" gives "a", "" and "b", and an empty string gives one empty
// piece. The result therefore has one entry more than there are separators.
std::vector<std::string> splitWords(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

} // namespace contentgen
