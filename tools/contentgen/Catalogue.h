// The dressing room's categories as the generator sees them: the game's catalogue (counts, spots)
// with what the items are, and the part of the body their pictures may cover. The character's own
// coordinates have the origin at her bottom left, y up, 1600 x 2700.
#pragma once

#include <string>

#include "model/ItemCatalogue.h"

namespace contentgen {

struct Point {
    double x = 0, y = 0;
};

// A rectangle in the character's coordinates (y up).
struct Region {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

inline constexpr int characterWidth = catalogue::kCharacterWidth;
inline constexpr int characterHeight = catalogue::kCharacterHeight;

struct CategoryInfo {
    int count;           // items 1..count (item 0 is the bare look)
    const char* meaning; // what the items are
    Point spot;          // where the layer picture's centre sits
};

// Outfit categories 1..9 and makeup parts 1..10.
const CategoryInfo& outfit(int d);
const CategoryInfo& makeup(int m);
// The eye back part behind the face's eye openings.
const CategoryInfo& eyeBack();

// Items of outfits 1 to 3 whose sleeves or fronts must show above the hands ("_2" pictures).
constexpr bool hasOverlay(int d, int item) { return catalogue::outfitHasOverlay(d, item); }

// Size of a layer picture: what its items cover, padded with transparency so that the spot is its centre.
struct PixelSize {
    int w = 0, h = 0;
};
PixelSize layerSize(Point spot, const Region& covered);

} // namespace contentgen
