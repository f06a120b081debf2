#include "Catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace contentgen {

namespace {

constexpr Point at(catalogue::Spot s) { return {s.x, s.y}; }

// The game's catalogue as the generator reads it; built at compile time, so that other files may read
// it during their own static set-up.
constexpr auto outfits = [] {
    std::array<CategoryInfo, catalogue::kOutfits> v{};
    for (int d = 1; d <= catalogue::kOutfits; ++d)
        v[size_t(d - 1)] = {catalogue::outfitCount(d), catalogue::kOutfitKinds[d], at(catalogue::kOutfitSpots[d])};
    return v;
}();

constexpr auto makeups = [] {
    std::array<CategoryInfo, catalogue::kMakeupParts> v{};
    for (int m = 1; m <= catalogue::kMakeupParts; ++m)
        v[size_t(m - 1)] = {catalogue::makeupCount(m), catalogue::kMakeupKinds[m], at(catalogue::kMakeupSpots[m])};
    return v;
}();

constexpr CategoryInfo eyeBackInfo = {0, "eye whites", at(catalogue::kEyeBackSpot)};

} // namespace

const CategoryInfo& outfit(int d) {
    if (!catalogue::isOutfitCategory(d)) throw std::out_of_range("outfit category");
    return outfits[size_t(d - 1)];
}

const CategoryInfo& makeup(int m) {
    if (m < 1 || m > catalogue::kMakeupParts) throw std::out_of_range("makeup part");
    return makeups[size_t(m - 1)];
}

const CategoryInfo& eyeBack() { return eyeBackInfo; }

PixelSize layerSize(Point spot, const Region& covered) {
    const double hw = std::max(spot.x - covered.x0, covered.x1 - spot.x);
    const double hh = std::max(spot.y - covered.y0, covered.y1 - spot.y);
    // Even sizes keep the centre on a whole pixel.
    return {2 * int(std::ceil(hw)) + 4, 2 * int(std::ceil(hh)) + 4};
}

} // namespace contentgen
