/*
 * Sorts colours into named families by measuring distance in L*a*b* space. nearestFamily()
 * converts the input and each eligible swatch with lab() and keeps the closest. itemFamily() feeds
 * it an item's base colour, and wornFamily() lets a chosen swatch override that result.
 */
#include "model/Palette.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "model/ItemColours.h"

namespace palette {

const char* familyName(Family f) {
    static constexpr const char* kNames[kFamilies] = {"own",    "reds",  "pinks",   "oranges",  "yellows",
                                                      "greens", "blues", "purples", "neutrals", "metallics"};
    return kNames[int(f)];
}

std::string rgbText(uint32_t hex) {
    // Exactly '#', six digits and the terminating zero; the mask below keeps a larger value from
    // needing more.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", unsigned(hex & 0xFFFFFF));
    return buf;
}

namespace {

// CIE L*a*b* of an sRGB colour (D65): distances there follow what the eye sees far better than in RGB.
std::array<double, 3> lab(uint32_t hex) {
    const Rgb c = rgbOf(hex);
    auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    // White has x, y and z near 1, giving a lightness of 116 - 16 = 100 and both colour axes near
    // 0.
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

} // namespace

Family nearestFamily(uint32_t rgb) {
    const auto p = lab(rgb);
    Family best = Family::Neutrals;
    double bestDistance = INFINITY;
    for (const Swatch& s : kSwatches) {
        if (s.family == Family::Own || s.family == Family::Metallics) continue;
        const auto q = lab(s.rgb);
        // Lightness counts half: a dark and a light blue are both blue before either is a neutral.
        const double d = std::hypot(0.5 * (p[0] - q[0]), p[1] - q[1], p[2] - q[2]);
        // Strictly less, so on a tie the swatch earlier in the table decides.
        if (d < bestDistance) bestDistance = d, best = s.family;
    }
    return best;
}

Family itemFamily(int category, int item) {
    const catalogue::ItemColour c = catalogue::itemColour(category, item);
    if (c.rgb == 0) return Family::Own;
    return c.metal ? Family::Metallics : nearestFamily(c.rgb);
}

Family wornFamily(int category, int item, int swatch) {
    if (catalogue::itemColour(category, item).rgb == 0) return Family::Own;
    // Swatch 0 passes isSwatch() but carries Own, so it has to fall through to the item's base
    // colour, as unknown ids do.
    return swatch > 0 && isSwatch(swatch) ? kSwatches[swatch].family : itemFamily(category, item);
}

} // namespace palette
