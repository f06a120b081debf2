#pragma once
// A colour transform for a picture: a 3 x 4 matrix applied to each texel's straight (not premultiplied)
// red, green and blue, out = M * (r, g, b, 1) in 0..1, clamped; alpha is kept. Texels with alpha 0 are
// left as they are (nothing shows of them, and a picture's transparent border stays all zero).
#include <array>
#include <cstddef>
#include <cstdint>

#include "../base/Geometry.h"

namespace stage {

struct ColorMatrix {
    // Row-major: row k gives output channel k (r, g, b) from r, g, b and a constant (the fourth column).
    std::array<float, 12> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

    bool operator==(const ColorMatrix&) const = default;
    bool isIdentity() const { return *this == ColorMatrix{}; }

    Color4B apply(Color4B straight) const;
    // Transforms `count` RGBA8 texels in place.
    void recolour(uint8_t* rgba, size_t count) const;

    // Sends the hue of `from` (an item's own base colour) to that of `to` (a swatch) and scales its
    // saturation to match, keeping every texel's luma: outlines stay dark, highlights stay light, and
    // shading keeps its steps. Computed in YIQ, where luma is one axis and hue an angle about it. A grey
    // `from` has no hue to send: the identity.
    static ColorMatrix hueToSwatch(Color3B from, Color3B to);
};

} // namespace stage
