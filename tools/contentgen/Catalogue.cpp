#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace contentgen {

namespace {

// Spots come from the dressing room's layer table; counts from its category table.
const CategoryInfo outfits[9] = {
    {20, "dresses", {779, 1281}},
    {21, "tops with skirts", {779, 1281}},
    {21, "gowns", {779, 1281}},
    {20, "hairstyles", {822, 2245}},
    {21, "handbags", {1145, 1114}},
    {20, "shoes", {784, 220}},
    {20, "belts", {829, 1559}},
    {20, "jackets", {803, 1533}},
    {20, "scarves and collars", {821, 1801}},
};

const CategoryInfo makeups[10] = {
    {28, "eye colour", {842, 2409}},
    {22, "lips", {838, 2331}},
    {21, "eye shadow", {844, 2421}},
    {20, "lashes and liner", {842, 2421}},
    {20, "eye sparkle", {844, 2419}},
    {28, "blush", {844, 2298}},
    {20, "necklaces", {838, 2143}},
    {20, "glasses", {844, 2318}},
    {20, "earrings", {906, 2336}},
    {21, "brows", {841, 2457}},
};

const CategoryInfo eyeBackInfo = {0, "eye whites", {839, 2405}};

} // namespace

const CategoryInfo& outfit(int d) {
    if (d < 1 || d > 9) throw std::out_of_range("outfit category");
    return outfits[d - 1];
}

const CategoryInfo& makeup(int m) {
    if (m < 1 || m > 10) throw std::out_of_range("makeup part");
    return makeups[m - 1];
}

const CategoryInfo& eyeBack() { return eyeBackInfo; }

bool hasOverlay(int d, int item) {
    switch (d) {
    case 1: return item == 1 || item == 3 || item == 11;
    case 2: return item >= 1;
    case 3: return item == 7 || item == 13 || item == 14 || item == 16 || item == 17 || item == 20 || item == 21;
    default: return false;
    }
}

PixelSize layerSize(Point spot, const Region& covered) {
    const double hw = std::max(spot.x - covered.x0, covered.x1 - spot.x);
    const double hh = std::max(spot.y - covered.y0, covered.y1 - spot.y);
    // Even sizes keep the centre on a whole pixel.
    return {2 * int(std::ceil(hw)) + 4, 2 * int(std::ceil(hh)) + 4};
}

} // namespace contentgen
