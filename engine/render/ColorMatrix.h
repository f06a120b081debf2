#pragma once
// A colour transform for a picture: a 3 x 4 matrix applied to each texel's straight (not premultiplied)
// red, green and blue, out = M * (r, g, b, 1) in 0..1, then a tone curve on the result's luma, clamped;
// alpha is kept. Texels with alpha 0 are left as they are (nothing shows of them, and a picture's
// transparent border stays all zero).
#include <array>
#include <cstddef>
#include <cstdint>

#include "../base/Geometry.h"

namespace stage {

struct ColorMatrix {
    // Row-major: row k gives output channel k (r, g, b) from r, g, b and a constant (the fourth column).
    std::array<float, 12> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    // The tone curve: luma (NTSC weights, 0..1) is sent along straight lines through (0, 0),
    // (lumaIn, lumaOut) and (1, 1), each texel moved by the same amount in red, green and blue, which
    // changes its luma alone. lumaIn == lumaOut is no curve; lumaIn 1 makes it one line to (1, lumaOut).
    float lumaIn = 0.5f, lumaOut = 0.5f;
    // Added to red, green and blue in proportion to the same tent on luma: all of it at lumaIn, none at
    // black or white. Its own luma is zero, so it adds chroma alone. (A colour an item has too little of
    // its own to scale into the swatch's, without tinting its outlines or its whites.)
    std::array<float, 3> tint{0, 0, 0};

    bool operator==(const ColorMatrix&) const = default;
    bool isIdentity() const { return m == ColorMatrix{}.m && lumaIn == lumaOut && tint == ColorMatrix{}.tint; }

    Color4B apply(Color4B straight) const;
    // Transforms `count` RGBA8 texels in place.
    void recolour(uint8_t* rgba, size_t count) const;

    // Sends `from` (an item's own base colour) to `to` (a swatch) while keeping the picture's light and
    // shade: in YIQ, where luma is one axis and hue an angle about it, chroma is turned to the swatch's
    // hue and scaled to its strength, and the tone curve takes the base colour's luma to the swatch's,
    // so that outlines stay darker and highlights lighter than the fill. Chroma is scaled at most twice
    // (more would blow up a pattern's colours on a pale or greyish item); the tint makes up the rest, so
    // that the base colour lands on the swatch on any item, a white or grey one too.
    static ColorMatrix hueToSwatch(Color3B from, Color3B to);

private:
    float curve(float luma) const;
    float tent(float luma) const;
};

} // namespace stage
