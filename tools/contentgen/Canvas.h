// The drawing kit: colours of the palette, a Cairo surface that encodes itself as PNG, and the
// shapes every picture is built from (rounded panels, glossy buttons, outlined words, stars).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
    Colour mix(const Colour& o, double t) const;
    Colour lighter(double t) const; // towards white
    Colour darker(double t) const;  // towards black
    Colour alpha(double na) const { return {r, g, b, na}; }
};

Colour hex(uint32_t rgb, double a = 1.0);

namespace pal {
inline const Colour rose = hex(0xF48FB1);
inline const Colour deepRose = hex(0xD81B60);
inline const Colour lilac = hex(0xB39DDB);
inline const Colour violet = hex(0x6A4FB6);
inline const Colour mint = hex(0x80CBC4);
inline const Colour cream = hex(0xFFF4E6);
inline const Colour gold = hex(0xF6C453);
inline const Colour goldShade = hex(0xC8922A);
inline const Colour ink = hex(0x3B2A4A);
inline const Colour white = hex(0xFFFFFF);
inline const Colour clear = hex(0x000000, 0.0);
} // namespace pal

// A small downscaled copy of a picture, kept for the contact sheet.
struct Preview {
    int w = 0, h = 0;
    std::vector<uint32_t> argb; // premultiplied, Cairo's native layout
};

class Surface {
public:
    Surface(int w, int h);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* raw() const { return surface_; }
    int width() const { return w_; }
    int height() const { return h_; }

    // PNG bytes: 8-bit RGBA (or RGB when fully opaque), no time or text chunks, so identical pixels give identical files.
    std::vector<uint8_t> png() const;
    Preview preview(int maxSide) const;

private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

std::vector<uint8_t> encodePng(const uint32_t* argb, int w, int h, int strideWords);

void setColour(cairo_t* cr, const Colour& c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pillPath(cairo_t* cr, double x, double y, double w, double h);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void circlePath(cairo_t* cr, double cx, double cy, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// Vertical gradient source from top colour to bottom colour over [y0, y1].
void verticalGradient(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom);
// A soft round glow: the colour at the centre fading to nothing at radius r (stands in for a blur).
void softBlob(cairo_t* cr, double cx, double cy, double r, const Colour& c);
// The same glow stretched to an ellipse, for a glow that must fade out inside a wide, low picture.
void softEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Colour& c);

// Cream panel with a coloured border and a soft shadow; the panel fills (x, y, w, h) minus the shadow.
void panel(cairo_t* cr, double x, double y, double w, double h, const Colour& border, const Colour& fill = pal::cream);
// A title ribbon across the top of a popup with its words.
void ribbon(cairo_t* cr, double cx, double cy, double w, double h, const Colour& base, const std::string& words);
// Pill or round button with gradient, darker rim and gloss arc.
void glossyPill(cairo_t* cr, double x, double y, double w, double h, const Colour& base);
void glossyRound(cairo_t* cr, double cx, double cy, double r, const Colour& base);
void coinIcon(cairo_t* cr, double cx, double cy, double r);
void playSign(cairo_t* cr, double cx, double cy, double size, const Colour& c);

enum class Font { Display, Rounded };
enum class Align { Left, Centre, Right };

struct TextStyle {
    Font font = Font::Display;
    double size = 30;
    Colour fill = pal::white;
    Colour outline = pal::ink;
    double outlineWidth = 3; // 0: no outline
    Align align = Align::Centre;
};

// Draws one line of text centred vertically on cy; shrinks the size until it fits maxWidth (0 = any width).
// Returns the width used.
double drawText(cairo_t* cr, const std::string& text, double x, double cy, const TextStyle& style, double maxWidth = 0);
// Several lines centred on cy, each shrunk to maxWidth.
void drawLines(cairo_t* cr, const std::vector<std::string>& lines, double cx, double cy, double lineHeight,
               const TextStyle& style, double maxWidth);

std::vector<std::string> splitWords(const std::string& s, char sep = '|');

} // namespace contentgen
