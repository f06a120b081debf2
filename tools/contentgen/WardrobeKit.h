// The wardrobe's shared drawing kit: the fashion palette, an item's look (colour, pattern, shape,
// richness) and the fills and trims every category uses. Outfits.cpp and Makeup.cpp draw the items.
#pragma once

#include "Body.h"
#include "Canvas.h"
#include "Catalogue.h"

#include <functional>

namespace contentgen::wardrobe {

using Path = std::function<void()>;

extern const Colour fashion[12];
inline const Colour goldTrim = hex(0xF6C453), goldLine = hex(0xC8922A);

enum Pattern { Plain, Stripes, Dots, Flowers, Sequins, Checks, PatternCount };

struct Look {
    Colour main, second;
    int shape = 0, pattern = Plain;
    double rich = 0; // 0..1 along the category: later items cost more and get more detail
    bool gold = false;
};

double luminance(const Colour& c);
// Item l's own base colour, from the game's table of them (model/ItemColours.h).
Colour baseColour(int cat, int l);
// Item l of category cat (1..20, of `count` items) in one of `shapes` shape families.
Look lookOf(int cat, int l, int count, int shapes);
void patternFill(cairo_t* cr, const Look& k, const Region& b);
// Fills a garment piece: colour, pattern, soft side shading, then its outline.
void garment(cairo_t* cr, const Path& path, const Look& k, const Region& box, bool withPattern = true);
void goldBand(cairo_t* cr, const Path& path, double width);
void gem(cairo_t* cr, double x, double y, double r, const Colour& c);
void bow(cairo_t* cr, double x, double y, double s, const Colour& c);

} // namespace contentgen::wardrobe
