// Every item of every category, drawn in the character's coordinates where it belongs on her body.
// Items combine a few shape families with the palette and a few patterns, so no two items of a
// category look alike; higher item numbers (the pricier ones) carry more gold and detail.
#pragma once

#include "Canvas.h"
#include "Catalogue.h"

namespace contentgen {

// Outfit category d (1..9), item l (0 = bare look). With `overlay`, only the parts that show
// above the hands (sleeves over the forearms) of outfits 1 to 3.
void drawOutfit(cairo_t* cr, int d, int l, bool overlay);
// Makeup part m (1..10), item l (0 = bare look: nothing, or the plain default eye colour).
void drawMakeup(cairo_t* cr, int m, int l);

// What the items of a category cover together, in the character's coordinates (sizes their pictures).
Region outfitExtent(int d);
Region makeupExtent(int m);

} // namespace contentgen
