// Backgrounds: soft two-colour gradients with large faint shapes, and for the 27 dressing rooms a
// place each (boutique, runway, garden, beach, city night, ballroom, studio, ...) in simple
// silhouettes kept low and to the sides, so the character in front stays the thing to look at. A place
// drawn by hand comes from its SVG source under art/scenery instead.

#include "Pack.h"
#include "Painters.h"
#include "Svg.h"

#include <cmath>

namespace contentgen {

namespace {

using namespace pal;

// A small xorshift generator, so that a picture's scattered shapes come out alike from one run to
// the next. The state must not be zero: shifts and exclusive-ors of zero give zero, and each later
// draw would then be 0. The state is the whole memory, so a copy would repeat the same sequence.
struct Rng {
    uint32_t s;
    // Only the low 24 bits are used, so the result can be 0 but stays below 1. A state of 1, for
    // example, becomes 270369 after the three shifts and returns about 0.016.
    double next() { // 0..1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xFFFFFF) / double(0x1000000);
    }
};

// One bit for each kind of shape, combined with | in a place's elements. The order of the bits and
// the order in which a row lists them have no effect: paintPlace tests them in its own order, and
// that decides what covers what.
enum Element : unsigned {
    Blobs = 1u << 0,
    Hearts = 1u << 1,
    Stars = 1u << 2,
    Skyline = 1u << 3,
    Hills = 1u << 4,
    Trees = 1u << 5,
    Columns = 1u << 6,
    Curtains = 1u << 7,
    Spotlights = 1u << 8,
    Sun = 1u << 9,
    Moon = 1u << 10,
    Sea = 1u << 11,
    Floor = 1u << 12,
    Frames = 1u << 13,
    Shelves = 1u << 14,
    Bunting = 1u << 15,
    Bubbles = 1u << 16,
    Snow = 1u << 17,
    Blossom = 1u << 18,
    Wheel = 1u << 19,
    Palms = 1u << 20,
    Lights = 1u << 21,
    Runway = 1u << 22,
    Arches = 1u << 23,
};

// One background as data. When art is set, paintScene draws that source and reads neither the
// colours nor the elements of the row; they count only for places drawn by paintPlace.
struct Place {
    const char* name;
    uint32_t top, bottom, shape; // gradient colours and silhouette colour
    // Element bits joined with |. A value of 0 would leave just the gradient.
    unsigned elements;
    const char* art = nullptr; // drawn by hand: its SVG source under art/ (the page is the whole picture)
};

// The dressing-room places, 1..27.
const Place places[27] = {
    {"boutique", 0xFCE4EC, 0xF8BBD0, 0xD81B60, Blobs | Shelves | Floor, "scenery/boutique.svg"},
    {"runway", 0x4A2C6E, 0xD81B60, 0xFFFFFF, Spotlights | Runway | Stars},
    {"garden", 0xE0F2F1, 0xA5D6A7, 0x43A047, Hills | Trees | Blobs},
    {"beach", 0x81D4FA, 0xFFE0B2, 0x4FC3F7, Sun | Sea | Palms},
    {"city night", 0x1A237E, 0x6A4FB6, 0x0D1240, Moon | Stars | Skyline},
    {"ballroom", 0xFFF3C4, 0xD81B60, 0xC8922A, Columns | Curtains | Lights},
    {"studio", 0x9575CD, 0xFFF4E6, 0x6A4FB6, Spotlights | Floor | Frames | Lights, "scenery/studio.svg"},
    {"cafe", 0xFFF4E6, 0xF8BBD0, 0xB0415E, Frames | Floor | Hearts},
    {"park", 0xC8E6C9, 0xFFF9C4, 0x66BB6A, Trees | Hills | Sun},
    {"palace", 0xEDE7F6, 0xF6C453, 0xB39DDB, Arches | Columns | Blobs},
    {"winter", 0xE3F2FD, 0xFFFFFF, 0x90CAF9, Snow | Hills | Trees},
    {"sunset pier", 0xFFB74D, 0xF48FB1, 0x8E3B46, Sun | Sea | Lights},
    {"rose garden", 0xFCE4EC, 0xB2DFDB, 0xD81B60, Arches | Blossom | Hills},
    {"blossom park", 0xFFD6E2, 0xFFF4E6, 0xD81B60, Blossom | Hills | Trees | Sun},
    {"stage", 0x311B92, 0x12005E, 0xD81B60, Curtains | Spotlights | Floor},
    {"rooftop", 0x5C6BC0, 0xF8BBD0, 0x303F9F, Skyline | Lights | Stars},
    {"library", 0xA1887F, 0xFFF4E6, 0x6D4C41, Shelves | Floor | Frames | Lights},
    {"candy shop", 0xF06292, 0xB2EBF2, 0xD81B60, Bunting | Hearts | Shelves | Floor, "scenery/candy-shop.svg"},
    {"starry sky", 0x0D1B4C, 0x6A4FB6, 0x1A237E, Stars | Moon | Hills},
    {"autumn", 0xFFE0B2, 0xF6C453, 0xE65100, Trees | Hills | Blobs},
    {"lavender field", 0xD1C4E9, 0xB39DDB, 0x6A4FB6, Hills | Sun | Trees | Blossom},
    {"gallery", 0xFAFAFA, 0xE8EAF6, 0x6A4FB6, Frames | Floor | Spotlights},
    {"spa", 0xE0F7FA, 0xFFF4E6, 0x00838F, Bubbles | Arches | Columns | Floor},
    {"fashion week", 0x212121, 0xD81B60, 0xF6C453, Runway | Spotlights | Lights},
    {"desert", 0xFFCC80, 0xFFE0B2, 0xE65100, Sun | Hills | Palms},
    {"under the sea", 0x4DD0E1, 0x1A237E, 0x00838F, Bubbles | Sea | Blobs},
    {"carnival", 0x7E57C2, 0xF48FB1, 0xF6C453, Wheel | Bunting | Lights},
};

// The other screens' backgrounds, numbered from 101 in the size table.
const Place screens[7] = {
    {"publisher", 0x6A4FB6, 0xB39DDB, 0xFFFFFF, Stars | Blobs},
    {"main", 0xF48FB1, 0xB39DDB, 0xFFFFFF, Hearts | Blobs | Stars},
    {"loading", 0xB39DDB, 0xF48FB1, 0xFFFFFF, Hearts | Blobs},
    {"level", 0x80CBC4, 0xB39DDB, 0xFFFFFF, Blobs | Stars | Hearts},
    {"score", 0x6A4FB6, 0xD81B60, 0xF6C453, Spotlights | Stars | Blobs},
    {"versus", 0xF48FB1, 0x6A4FB6, 0xFFFFFF, Stars},
    {"connecting", 0x6A4FB6, 0xB39DDB, 0xFFFFFF, Blobs | Stars},
};

// Paints the place into its design band 0..H; the picture itself spans y0..y1 (y0 <= 0, y1 >= H) so that
// tall screens see the gradient, the ground and the scattered shapes carry on past the band.
void paintPlace(const Place& pl, int seed, double W, double H, double y0, double y1, cairo_t* cr) {
    // Scattered shapes are counted per band, so their density stays the same in a taller picture.
    // With a band of 1136 rows in a picture of 1520 the span is about 1.34, and scattered(7) gives
    // 9 while scattered(60) gives 80.
    const double span = (y1 - y0) / H; // how many bands the picture is tall
    auto scattered = [&](int n) { return int(std::lround(n * span)); };
    cairo_rectangle(cr, 0, y0, W, y1 - y0);
    verticalGradient(cr, y0, y1, hex(pl.top), hex(pl.bottom));
    cairo_fill(cr);
    // The picture's number is the seed, multiplied with wrap-around so that neighbouring numbers
    // start far apart; the + 1 keeps a seed of 0 from giving the zero state. The elements below
    // share this one stream, so an added or removed draw in one of them also moves the random
    // shapes painted after it in the same place.
    Rng rng{uint32_t(seed * 2654435761u + 1)};
    const Colour shape = hex(pl.shape);
    // This is a height above the band's bottom, not a y value: the line itself lies at H - ground,
    // which is 795.2 for a band of 1136.
    const double ground = H * 0.3; // silhouettes stand on this line from the bottom
    // From here the elements are painted back to front. Each block paints over the ones before it,
    // so moving a block changes which shapes are hidden.
    const unsigned e = pl.elements;
    if (e & Blobs) {
        for (int i = 0, n = scattered(7); i < n; ++i) softBlob(cr, rng.next() * W, y0 + rng.next() * (y1 - y0), W * (0.15 + 0.2 * rng.next()), hex(0xFFFFFF, 0.22));
    }
    // Placed by the band's width and height, not by y0 and y1, so the sun keeps its place in the
    // design frame however tall the picture is.
    if (e & Sun) softBlob(cr, W * 0.78, H * 0.22, W * 0.22, hex(0xFFF59D, 0.9));
    if (e & Moon) {
        circlePath(cr, W * 0.8, H * 0.14, W * 0.07);
        setColour(cr, hex(0xFFF9E0));
        cairo_fill(cr);
        // A second, slightly smaller disc up and to the right cuts the moon down to a crescent. It
        // is filled with the sky's own gradient over the same y0..y1, so its colours match the sky
        // behind it; other limits would make the disc show. Stars come later and are not wiped out
        // by it.
        circlePath(cr, W * 0.83, H * 0.125, W * 0.065);
        verticalGradient(cr, y0, y1, hex(pl.top), hex(pl.bottom));
        cairo_fill(cr);
    }
    if (e & Stars) {
        // Stars fill the rows from the picture's top down to three quarters of the band, so their
        // number grows with the rows above the band only. For y0 = -192 and H = 1136 that is 40 *
        // 1044 / 852, rounded to 49.
        for (int i = 0, n = int(std::lround(40 * (H * 0.75 - y0) / (H * 0.75))); i < n; ++i) {
            const double x = rng.next() * W, y = y0 + rng.next() * (H * 0.75 - y0), r = 3 + rng.next() * 7;
            starPath(cr, x, y, r, r * 0.4, 4);
            setColour(cr, hex(0xFFFFFF, 0.35 + 0.4 * rng.next()));
            cairo_fill(cr);
        }
    }
    if (e & Hearts) {
        for (int i = 0, n = scattered(12); i < n; ++i) {
            heartPath(cr, rng.next() * W, y0 + rng.next() * (y1 - y0), W * (0.05 + 0.08 * rng.next()));
            setColour(cr, hex(0xFFFFFF, 0.18));
            cairo_fill(cr);
        }
    }
    if (e & Spotlights) {
        for (int i = 0; i < 3; ++i) {
            const double x = W * (0.2 + 0.3 * i);
            // The beam keeps its slope up to the picture's top.
            const double spread = (W * 0.2 - 20) / (H * 0.8), top = 20 + spread * y0;
            cairo_move_to(cr, x - top, y0);
            cairo_line_to(cr, x + top, y0);
            cairo_line_to(cr, x + W * 0.2, H * 0.8);
            cairo_line_to(cr, x - W * 0.2, H * 0.8);
            cairo_close_path(cr);
            // The light fades to nothing exactly where the beam ends, at 0.8 H, so its wide lower
            // edge cannot be seen.
            verticalGradient(cr, y0, H * 0.8, hex(0xFFFFFF, 0.3), hex(0xFFFFFF, 0.0));
            cairo_fill(cr);
        }
    }
    if (e & Curtains) {
        for (int s = 0; s < 2; ++s) {
            // The right curtain is the left one mirrored: x0 is the side it hangs from and dir
            // turns every offset inward.
            const double x0 = s ? W : 0, dir = s ? -1 : 1;
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x0 + dir * W * 0.22, y0);
            // The curtain's edge runs straight above the band, curves only inside it and runs
            // straight again below. The drape thus keeps its design shape in a tall picture, 0.22
            // W wide at the top and 0.16 W at the bottom.
            cairo_line_to(cr, x0 + dir * W * 0.22, 0);
            cairo_curve_to(cr, x0 + dir * W * 0.12, H * 0.3, x0 + dir * W * 0.1, H * 0.6, x0 + dir * W * 0.16, H);
            cairo_line_to(cr, x0 + dir * W * 0.16, y1);
            cairo_line_to(cr, x0, y1);
            cairo_close_path(cr);
            setColour(cr, shape.alpha(0.75));
            cairo_fill(cr);
        }
        // The strip across the top starts at y0, and subtracting y0 from its height holds its
        // lower edge at 0.05 H. With y0 = -192 and H = 1136 it is 248.8 high and ends at 56.8.
        cairo_rectangle(cr, 0, y0, W, H * 0.05 - y0);
        setColour(cr, shape.darker(0.2).alpha(0.85));
        cairo_fill(cr);
    }
    if (e & Sea) {
        // The water is a strip from 0.6 H to 0.74 H, so it crosses the ground line at 0.7 H.
        cairo_rectangle(cr, 0, H - ground - H * 0.1, W, H * 0.14);
        setColour(cr, shape.alpha(0.55));
        cairo_fill(cr);
        // The six short wave lines are gathered in one path, each begun by its own move, and
        // stroked together after the loop.
        for (int i = 0; i < 6; ++i) {
            cairo_move_to(cr, rng.next() * W, H - ground - H * 0.06 + i * 10);
            cairo_rel_line_to(cr, 40, 0);
        }
        cairo_set_line_width(cr, 4);
        setColour(cr, hex(0xFFFFFF, 0.5));
        cairo_stroke(cr);
    }
    if (e & Skyline) {
        double x = 0;
        // A building is at least 0.07 W wide, so the loop ends after 15 of them at the latest. The
        // last one may run over the right edge, where the surface cuts it off.
        while (x < W) {
            const double bw = W * (0.07 + 0.08 * rng.next()), bh = H * (0.12 + 0.25 * rng.next());
            // The roof lies at 0.8 H - bh, between 0.43 H and 0.68 H, and the wall goes down to y1
            // so that no gap opens below the band. The wall is 4 narrower than its step, which
            // leaves a slit between neighbours.
            cairo_rectangle(cr, x, H - ground - bh + H * 0.1, bw - 4, y1 - (H - ground - bh + H * 0.1));
            setColour(cr, shape.alpha(0.8));
            cairo_fill(cr);
            // Windows sit on a grid of 18 by 28 and stop at 0.78 H, although the wall goes on. The
            // limit bw - 16 keeps an 8 wide window inside the wall with at least 4 to spare on the
            // right.
            for (double wy = H - ground - bh + H * 0.12; wy < H - ground + H * 0.08; wy += 28) {
                for (double wx = x + 8; wx < x + bw - 16; wx += 18) {
                    // A number is drawn for each grid cell, lit or dark, so a change of the grid
                    // also changes the sizes of the buildings that follow.
                    if (rng.next() < 0.45) {
                        cairo_rectangle(cr, wx, wy, 8, 12);
                        setColour(cr, hex(0xFFF59D, 0.7));
                        cairo_fill(cr);
                    }
                }
            }
            x += bw;
        }
    }
    if (e & Columns) {
        for (int i = 0; i < 4; ++i) {
            const double x = W * (0.06 + 0.29 * i);
            cairo_rectangle(cr, x, H * 0.1, W * 0.06, H * 0.65);
            setColour(cr, shape.alpha(0.3));
            cairo_fill(cr);
            // Head and foot lie within the shaft's ends and stick out 8 on both sides. All three
            // are translucent, so the shaft shows through and these ends look denser.
            cairo_rectangle(cr, x - 8, H * 0.1, W * 0.06 + 16, 16);
            cairo_rectangle(cr, x - 8, H * 0.75 - 16, W * 0.06 + 16, 16);
            setColour(cr, shape.alpha(0.4));
            cairo_fill(cr);
        }
    }
    if (e & Arches) {
        for (int i = 0; i < 2; ++i) {
            const double cx = W * (0.3 + 0.45 * i), r = W * 0.18;
            // cairo_arc joins its start to a current point if there is one; a new sub-path rules
            // out such a stray line. From pi to 2 pi the arc passes over the top, because y grows
            // downwards.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, H * 0.35, r, M_PI, 2 * M_PI);
            cairo_line_to(cr, cx + r, H * 0.72);
            cairo_line_to(cr, cx - r, H * 0.72);
            cairo_close_path(cr);
            cairo_set_line_width(cr, 18);
            setColour(cr, shape.alpha(0.35));
            cairo_stroke(cr);
        }
    }
    if (e & Frames) {
        for (int i = 0; i < 4; ++i) {
            // The four frames hang alternately at 0.15 H and 0.23 H.
            const double x = W * (0.08 + 0.24 * i), y = H * (0.15 + 0.08 * (i % 2));
            cairo_rectangle(cr, x, y, W * 0.16, H * 0.12);
            cairo_set_line_width(cr, 10);
            setColour(cr, shape.alpha(0.45));
            cairo_stroke(cr);
            // The pane is inset by 10 while the 10 wide stroke reaches only 5 inwards, so a strip
            // of 5 shows the wall between frame and pane.
            cairo_rectangle(cr, x + 10, y + 10, W * 0.16 - 20, H * 0.12 - 20);
            setColour(cr, hex(0xFFFFFF, 0.35));
            cairo_fill(cr);
        }
    }
    if (e & Shelves) {
        for (int i = 0; i < 3; ++i) {
            const double y = H * (0.18 + 0.14 * i);
            cairo_rectangle(cr, W * 0.55, y, W * 0.42, 10);
            setColour(cr, shape.alpha(0.4));
            cairo_fill(cr);
            for (int j = 0; j < 5; ++j) { // folded clothes or books
                // Odd items are 14 shorter and start 14 lower, so all of them stand on the board:
                // y - 50 + 50 and y - 36 + 36 both end at y.
                cairo_rectangle(cr, W * 0.57 + j * W * 0.08, y - 50 + (j % 2) * 14, W * 0.06, 50 - (j % 2) * 14);
                setColour(cr, (j % 2 ? shape : shape.lighter(0.4)).alpha(0.35));
                cairo_fill(cr);
            }
        }
    }
    if (e & Bunting) {
        cairo_move_to(cr, 0, H * 0.08);
        cairo_curve_to(cr, W * 0.3, H * 0.14, W * 0.7, H * 0.14, W, H * 0.08);
        cairo_set_line_width(cr, 3);
        setColour(cr, shape.alpha(0.7));
        cairo_stroke(cr);
        for (int i = 0; i < 10; ++i) {
            // The half step puts each flag in the middle of one of ten equal slots, so the sides
            // cut none of them: at W = 640 the first flag is centred on x = 32 and spans 10 to 54.
            const double t = (i + 0.5) / 10, x = W * t, y = H * (0.08 + 0.06 * 4 * t * (1 - t));
            cairo_move_to(cr, x - 22, y);
            cairo_line_to(cr, x + 22, y);
            cairo_line_to(cr, x, y + 44);
            cairo_close_path(cr);
            setColour(cr, (i % 2 ? shape : hex(0xFFFFFF)).alpha(0.75));
            cairo_fill(cr);
        }
    }
    if (e & Lights) {
        for (int i = 0; i < 14; ++i) {
            // Dividing by 13 puts the first and last of the 14 bulbs right on the picture's sides,
            // where half of each is cut off. The chain hangs from 0.05 H at the ends to 0.1 H in
            // the middle.
            const double t = i / 13.0, x = W * t, y = H * (0.05 + 0.05 * std::sin(M_PI * t));
            softBlob(cr, x, y, 18, hex(0xFFF59D, 0.8));
            circlePath(cr, x, y, 5);
            setColour(cr, hex(0xFFFFFF));
            cairo_fill(cr);
        }
    }
    if (e & Wheel) {
        const double cx = W * 0.72, cy = H * 0.38, r = W * 0.24;
        circlePath(cr, cx, cy, r);
        cairo_set_line_width(cr, 8);
        setColour(cr, shape.alpha(0.5));
        cairo_stroke(cr);
        // Spokes and cabins of all eight directions are collected in one path, 45 degrees apart,
        // and stroked once after the loop.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            circlePath(cr, cx + r * std::cos(a), cy + r * std::sin(a), 16);
        }
        // The rim's colour is still the source, so for the spokes and the legs only the line width
        // is changed.
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - r * 0.5, H - ground + 40);
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * 0.5, H - ground + 40);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
    if (e & Hills) {
        for (int layer = 0; layer < 2; ++layer) {
            // The far layer is drawn first and lighter, the near one 60 lower and over it. Both
            // are filled down to y1, so the ground carries on below the band.
            const double base = H - ground + layer * 60;
            cairo_move_to(cr, 0, y1);
            cairo_line_to(cr, 0, base);
            for (int i = 0; i <= 4; ++i) {
                // Each curve starts where the last one ended and makes a hump W / 4 wide. A cubic
                // rises to three quarters of its control points' height, so the far humps are 60
                // high and the near ones 45. The fifth hump lies beyond the right edge.
                cairo_curve_to(cr, W * (i + 0.3) / 4, base - 80 + layer * 20, W * (i + 0.7) / 4, base - 80 + layer * 20, W * (i + 1) / 4, base);
            }
            cairo_line_to(cr, W, y1);
            cairo_close_path(cr);
            setColour(cr, shape.lighter(layer ? 0.1 : 0.4).alpha(0.55));
            cairo_fill(cr);
        }
    }
    // Either bit grows the same four trees. Blossom only changes the crown to pink and adds
    // petals, so a place with both bits still gets four trees, not eight.
    if (e & (Trees | Blossom)) {
        for (int i = 0; i < 4; ++i) {
            const double x = W * (0.1 + 0.28 * i + 0.05 * rng.next()), y = H - ground - 20 - 30 * rng.next();
            cairo_rectangle(cr, x - 8, y, 16, 140);
            setColour(cr, hex(0x8D6E63, 0.6));
            cairo_fill(cr);
            // The four overlapping discs of a crown are filled as one path. Filled one by one, the
            // translucent colour would be darker where they overlap.
            for (int b = 0; b < 4; ++b) {
                circlePath(cr, x + (b - 1.5) * 30, y - 40 - (b % 2) * 40, 60);
            }
            setColour(cr, ((e & Blossom) ? hex(0xF8BBD0) : shape).alpha(0.6));
            cairo_fill(cr);
            if (e & Blossom) {
                for (int f = 0; f < 8; ++f) {
                    circlePath(cr, x - 70 + rng.next() * 140, y - 120 + rng.next() * 110, 8);
                    setColour(cr, hex(0xFFFFFF, 0.8));
                    cairo_fill(cr);
                }
            }
        }
    }
    if (e & Palms) {
        for (int i = 0; i < 2; ++i) {
            const double x = i ? W * 0.9 : W * 0.08, y = H - ground + 40;
            cairo_move_to(cr, x, y + 200);
            cairo_curve_to(cr, x + 10, y + 100, x + 20, y, x + 30, y - 160);
            cairo_set_line_width(cr, 18);
            setColour(cr, shape.darker(0.3).alpha(0.7));
            cairo_stroke(cr);
            for (int f = 0; f < 5; ++f) {
                // The five angles go from 1.1 pi to 1.9 pi, which is the upper half as y grows
                // downwards. The outer fronds end about 18 below the point they grow from and the
                // middle one 30 above it.
                const double a = M_PI * (1.1 + 0.2 * f);
                cairo_move_to(cr, x + 30, y - 160);
                cairo_curve_to(cr, x + 30 + 60 * std::cos(a), y - 200 + 40 * std::sin(a), x + 30 + 110 * std::cos(a), y - 160 + 60 * std::sin(a),
                               x + 30 + 130 * std::cos(a), y - 120 + 70 * std::sin(a));
            }
            // The fronds are stroked together, so that their translucent colour does not build up
            // where they meet.
            cairo_set_line_width(cr, 14);
            setColour(cr, hex(0x43A047, 0.7));
            cairo_stroke(cr);
        }
    }
    if (e & Floor) {
        // The floor is a faint tint laid over what is already painted, from 30 below the ground
        // line to the picture's bottom, so the feet of shelves or columns stay visible through it.
        cairo_rectangle(cr, 0, H - ground + 30, W, y1 - (H - ground + 30));
        setColour(cr, shape.alpha(0.16));
        cairo_fill(cr);
        cairo_move_to(cr, 0, H - ground + 30);
        cairo_line_to(cr, W, H - ground + 30);
        cairo_set_line_width(cr, 4);
        setColour(cr, shape.alpha(0.3));
        cairo_stroke(cr);
    }
    if (e & Runway) {
        // The runway widens on down to the picture's bottom edge.
        const double reach = 0.35 * (y1 - H * 0.45) / (H * 0.55);
        // The sides pass 0.05 W and 0.95 W at the band's bottom and keep that slope to y1. For H =
        // 1136 and y1 = 1328 reach is about 0.46, so the lower corners lie some 37 outside a 640
        // wide picture.
        cairo_move_to(cr, W * 0.4, H * 0.45);
        cairo_line_to(cr, W * 0.6, H * 0.45);
        cairo_line_to(cr, W * (0.6 + reach), y1);
        cairo_line_to(cr, W * (0.4 - reach), y1);
        cairo_close_path(cr);
        verticalGradient(cr, H * 0.45, y1, hex(0xFFFFFF, 0.12), hex(0xFFFFFF, 0.35));
        cairo_fill(cr);
        for (int i = 0; i < 8; ++i) {
            const double t = i / 7.0;
            // The lamps follow the same slope as the runway's sides but stop at the band's bottom:
            // t = 1 gives y = H with x at 0.05 W and 0.95 W.
            softBlob(cr, W * (0.4 - 0.35 * t), H * (0.45 + 0.55 * t), 10, hex(0xF6C453, 0.9));
            softBlob(cr, W * (0.6 + 0.35 * t), H * (0.45 + 0.55 * t), 10, hex(0xF6C453, 0.9));
        }
    }
    if (e & Bubbles) {
        for (int i = 0, n = scattered(18); i < n; ++i) {
            circlePath(cr, rng.next() * W, y0 + rng.next() * (y1 - y0), 8 + rng.next() * 26);
            cairo_set_line_width(cr, 3);
            setColour(cr, hex(0xFFFFFF, 0.55));
            cairo_stroke(cr);
        }
    }
    // Snow is painted last, so the flakes also fall in front of hills and trees.
    if (e & Snow) {
        for (int i = 0, n = scattered(60); i < n; ++i) {
            circlePath(cr, rng.next() * W, y0 + rng.next() * (y1 - y0), 3 + rng.next() * 5);
            setColour(cr, hex(0xFFFFFF, 0.85));
            cairo_fill(cr);
        }
    }
}

} // namespace

// The design band of a tall picture: its height (the size table's second parameter, or the whole
// picture) and the rows above it.
double bandHeight(const Picture& p) { return p.b > 0 ? p.b : p.h; }
// With no band given the result is 0. A picture of 1520 rows with a band of 1136 has 192 rows
// above it and as many below.
double bandTop(const Picture& p) { return (p.h - bandHeight(p)) / 2.0; }

// The row's first parameter picks the background and also seeds its scatter; the second is the
// band's height. Drawing happens in band coordinates, with y = 0 at the top of the band and
// negative values above it, so the painters of places need not know how tall the picture is.
void paintScene(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double H = bandHeight(p), pad = bandTop(p), y0 = -pad, y1 = p.h - pad;
    // This moves the origin to the band's top, after which y0..y1 covers the whole picture. It has
    // to come before all drawing in band coordinates.
    cairo_translate(cr, 0, pad);
    if (p.a == 106) { // versus: the player's rose side against the rival's violet side
        // The starry place is painted whole in violet tones first; the rose side is then laid over
        // its left part, translucent, so that the stars show through.
        paintPlace(screens[5], p.a, p.w, H, y0, y1, cr);
        // The border leans from 0.58 of the width at the band's top to 0.42 at its bottom and goes
        // on in a straight line outside it. For a 640 by 1520 picture it runs from about x = 388
        // at y0 to 252 at y1.
        auto divide = [&](double y) { return p.w * (0.58 - 0.16 * y / H); };
        cairo_move_to(cr, 0, y0);
        cairo_line_to(cr, divide(y0), y0);
        cairo_line_to(cr, divide(y1), y1);
        cairo_line_to(cr, 0, y1);
        cairo_close_path(cr);
        setColour(cr, rose.alpha(0.85));
        cairo_fill(cr);
        // The fill above used up the path, so the border is traced again for the gold line. It is
        // stroked last to cover the edge between the two sides.
        cairo_move_to(cr, divide(y0), y0);
        cairo_line_to(cr, divide(y1), y1);
        cairo_set_line_width(cr, 10);
        setColour(cr, gold);
        cairo_stroke(cr);
        return;
    }
    // Numbers from 101 on index the screens and must not exceed 107. Smaller numbers must be at
    // least 1 and wrap round after 27, so 28 would be the boutique again.
    const Place& pl = p.a >= 101 ? screens[p.a - 101] : places[(p.a - 1) % 27];
    if (pl.art) {
        // A hand-drawn page covers the whole picture, not just the band, so the shift to the
        // band's top is taken back before it is drawn at full size.
        cairo_translate(cr, 0, -pad);
        drawArtPage(cr, pl.art, p.w, p.h);
        return;
    }
    paintPlace(pl, p.a, p.w, H, y0, y1, cr);
}

void paintBlack(const Picture&, Surface& s) {
    setColour(s.cr(), hex(0x000000));
    cairo_paint(s.cr());
}

// Ink at 62 percent opacity goes over the full surface. Nothing is read from the row, so size and
// band need no care here.
void paintDim(const Picture&, Surface& s) {
    setColour(s.cr(), ink.alpha(0.62));
    cairo_paint(s.cr());
}

void paintLight(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double H = bandHeight(p), pad = bandTop(p);
    cairo_translate(cr, 0, pad);
    // Spotlight beams from the top of the picture, light enough to sit over the score background.
    for (int i = 0; i < 5; ++i) {
        // Five lamps at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width, spaced evenly about the middle.
        const double x = p.w * (0.1 + 0.2 * i);
        cairo_move_to(cr, x - 30, -pad);
        cairo_line_to(cr, x + 30, -pad);
        // A beam's foot is drawn in to three tenths of its lamp's distance from the middle and is
        // 280 wide against 60 at the top. At a width of 640 the first lamp at x = 64 lights the
        // rows around x = 243, so the beams overlap and brighten the centre.
        cairo_line_to(cr, p.w / 2.0 + (x - p.w / 2.0) * 0.3 + 140, H * 0.75);
        cairo_line_to(cr, p.w / 2.0 + (x - p.w / 2.0) * 0.3 - 140, H * 0.75);
        cairo_close_path(cr);
        verticalGradient(cr, -pad, H * 0.75, white.alpha(0.32), white.alpha(0.0));
        cairo_fill(cr);
    }
    softBlob(cr, p.w / 2.0, H * 0.5, p.w * 0.45, gold.alpha(0.25));
}

// The rays are drawn at full strength in a group first and then laid down through a radial fade,
// so one mask dims them all evenly from the centre outwards. The radius comes from the width
// alone, so the picture should be square.
void paintRays(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double cx = p.w / 2.0, cy = p.h / 2.0, r = p.w / 2.0;
    cairo_push_group(cr);
    for (int i = 0; i < 16; ++i) {
        // A ray takes pi / 16 of its step of pi / 8, so rays and gaps are equally wide. The gaps
        // stay clear because the group starts out empty.
        const double a0 = i * 2 * M_PI / 16, a1 = a0 + M_PI / 16;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
        cairo_close_path(cr);
    }
    setColour(cr, p.base);
    cairo_fill(cr);
    // The finished group becomes the source that cairo_mask paints below; setting another colour
    // in between would lose the rays.
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, r * 0.15, cx, cy, r);
    // A mask uses only the alpha of its pattern, so the black has no effect. Up to 0.15 r the rays
    // have 85 percent of their strength, and they fade to nothing at r.
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.85);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

} // namespace contentgen
