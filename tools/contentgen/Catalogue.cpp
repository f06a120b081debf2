#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace contentgen {

namespace {

// Spots come from the dressing room's layer table; counts from its category table.
const CategoryInfo outfits[9] = {
    {20, "dresses", {779, 1281}, {500, 760, 1200, 2090}},
    {21, "tops with skirts", {779, 1281}, {500, 640, 1200, 2090}},
    {21, "gowns", {779, 1281}, {420, 150, 1260, 2090}},
    {20, "hairstyles", {822, 2245}, {560, 1830, 1090, 2660}},
    {21, "handbags", {1145, 1114}, {990, 800, 1300, 1330}},
    {20, "shoes", {784, 220}, {600, 90, 980, 640}},
    {20, "belts", {829, 1559}, {680, 1460, 990, 1660}},
    {20, "jackets", {803, 1533}, {500, 980, 1190, 2110}},
    {20, "scarves and collars", {821, 1801}, {640, 1500, 1040, 2180}},
};

const CategoryInfo makeups[10] = {
    {28, "eye colour", {842, 2409}, {760, 2386, 925, 2434}},
    {22, "lips", {838, 2331}, {788, 2298, 890, 2362}},
    {21, "eye shadow", {844, 2421}, {748, 2402, 938, 2462}},
    {20, "lashes and liner", {842, 2421}, {742, 2392, 944, 2458}},
    {20, "eye sparkle", {844, 2419}, {728, 2356, 958, 2476}},
    {28, "blush", {844, 2298}, {728, 2296, 960, 2380}},
    {20, "necklaces", {838, 2143}, {736, 1880, 942, 2162}},
    {20, "glasses", {844, 2318}, {716, 2362, 970, 2466}},
    {20, "earrings", {906, 2336}, {668, 2190, 1012, 2368}},
    {21, "brows", {841, 2457}, {748, 2436, 936, 2494}},
};

const CategoryInfo eyeBackInfo = {0, "eye whites", {839, 2405}, {754, 2383, 926, 2437}};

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

PixelSize layerSize(const CategoryInfo& c) {
    const double hw = std::max(c.spot.x - c.region.x0, c.region.x1 - c.spot.x);
    const double hh = std::max(c.spot.y - c.region.y0, c.region.y1 - c.spot.y);
    // Even sizes keep the centre on a whole pixel.
    return {2 * int(std::ceil(hw)) + 4, 2 * int(std::ceil(hh)) + 4};
}

} // namespace contentgen
