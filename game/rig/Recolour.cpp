/*
 * Turns palette entries into colour matrices: a hue change for an item, a line fitted per channel
 * for her skin. Both functions return none when the picture should stay as painted.
 */
#include "rig/Recolour.h"

#include "model/ItemColours.h"
#include "model/Palette.h"

namespace rig {

namespace {

stage::Color3B colour3(uint32_t hex) {
    const palette::Rgb c = palette::rgbOf(hex);
    return {c.r, c.g, c.b};
}

} // namespace

std::optional<stage::ColorMatrix> swatchTransform(int category, int item, int swatch) {
    const catalogue::ItemColour own = catalogue::itemColour(category, item);
    // An item whose own colour is 0 has no base hue to start from and stays as painted.
    if (item == 0 || own.rgb == 0 || swatch == 0 || !palette::isSwatch(swatch)) return std::nullopt;
    return stage::ColorMatrix::hueToSwatch(colour3(own.rgb), colour3(palette::kSwatches[swatch].rgb));
}

std::optional<stage::ColorMatrix> skinTransform(int tone) {
    if (tone == 0 || !palette::isSkinTone(tone)) return std::nullopt;
    const palette::SkinTone &from = palette::kSkinTones[0], &to = palette::kSkinTones[tone];
    const uint32_t a[3] = {from.tone, from.shade, from.line}, b[3] = {to.tone, to.shade, to.line};
    // Per channel, the straight line through the three pairs by least squares: out = gain * in + offset.
    stage::ColorMatrix m;
    for (int k = 0; k < 3; ++k) {
        // Picks the channel from 0xRRGGBB: shifts of 16, 8 and 0 give red, green and blue.
        const int shift = 16 - 8 * k;
        double x[3], y[3], mx = 0, my = 0;
        for (int i = 0; i < 3; ++i) {
            x[i] = ((a[i] >> shift) & 255) / 255.0, y[i] = ((b[i] >> shift) & 255) / 255.0;
            mx += x[i] / 3, my += y[i] / 3;
        }
        double cov = 0, var = 0;
        for (int i = 0; i < 3; ++i) cov += (x[i] - mx) * (y[i] - my), var += (x[i] - mx) * (x[i] - mx);
        // Equal inputs give no slope; gain 1 then leaves a plain shift by the difference of the
        // means.
        const double gain = var > 0 ? cov / var : 1;
        m.m[size_t(k * 4 + 0)] = m.m[size_t(k * 4 + 1)] = m.m[size_t(k * 4 + 2)] = 0;
        m.m[size_t(k * 4 + k)] = float(gain);
        m.m[size_t(k * 4 + 3)] = float(my - gain * mx);
    }
    return m;
}

} // namespace rig
