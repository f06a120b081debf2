// The colour transform: the matrix as texels see it, the hue-to-swatch map, and how recoloured sprites
// join the draw list's commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "media/Texture.h"
#include "render/ColorMatrix.h"
#include "render/DrawList.h"

using namespace stage;

namespace {

int luma(Color4B c) { return int(std::lround(0.299 * c.r + 0.587 * c.g + 0.114 * c.b)); }

// Hue in degrees, as HSV has it.
float hue(Color4B c) {
    const float r = c.r, g = c.g, b = c.b, mx = std::max({r, g, b}), mn = std::min({r, g, b});
    if (mx == mn) return 0;
    float h = mx == r ? (g - b) / (mx - mn) : mx == g ? 2 + (b - r) / (mx - mn) : 4 + (r - g) / (mx - mn);
    h *= 60;
    return h < 0 ? h + 360 : h;
}

float hueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

} // namespace

TEST(ColorMatrix, AppliesToStraightColourClampedAndKeepsAlpha) {
    ColorMatrix m;
    EXPECT_TRUE(m.isIdentity());
    EXPECT_EQ(m.apply({10, 20, 30, 40}), (Color4B{10, 20, 30, 40}));
    // Swap red and blue, add a quarter to green, double blue (which clamps).
    m.m = {0, 0, 1, 0, 0, 1, 0, 0.25f, 2, 0, 0, 0};
    EXPECT_EQ(m.apply({200, 100, 50, 128}), (Color4B{50, 164, 255, 128}));
    // Fully transparent texels are left alone.
    EXPECT_EQ(m.apply({0, 0, 0, 0}), (Color4B{0, 0, 0, 0}));

    // The texel loop gives what apply gives, texel by texel.
    std::vector<uint8_t> rgba;
    std::vector<Color4B> want;
    for (int i = 0; i < 500; ++i) {
        const Color4B c{uint8_t(i * 37), uint8_t(i * 91 + 5), uint8_t(i * 13 + 200), uint8_t(i % 7 == 0 ? 0 : i * 3)};
        rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        want.push_back(m.apply(c));
    }
    m.recolour(rgba.data(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const Color4B got{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
        EXPECT_EQ(got, want[i]) << "texel " << i;
    }
}

// An item's own colour sent to a swatch: its base colour takes the swatch's hue, its outline stays dark,
// its highlight stays light, and every shade keeps its luma.
TEST(ColorMatrix, HueToSwatchKeepsLightAndShade) {
    struct Case {
        Color3B from, to;
    };
    const Case cases[] = {
        {{220, 60, 90}, {40, 90, 200}},    // a pink dress to blue
        {{40, 90, 200}, {230, 200, 40}},   // blue to yellow
        {{70, 160, 80}, {150, 60, 170}},   // green to purple
        {{200, 120, 60}, {200, 30, 30}},   // orange to red
        {{180, 170, 150}, {60, 160, 150}}, // a nearly grey beige to teal (saturation scaled up, capped)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << int(c.from.r) << "," << int(c.from.g) << "," << int(c.from.b)
                                        << " to " << int(c.to.r) << "," << int(c.to.g) << "," << int(c.to.b));
        const ColorMatrix m = ColorMatrix::hueToSwatch(c.from, c.to);
        const Color4B base = m.apply({c.from.r, c.from.g, c.from.b, 255});
        EXPECT_LT(hueDistance(hue(base), hue({c.to.r, c.to.g, c.to.b, 255})), 12.0f);
        // Within a few steps (a swatch's full chroma at the item's luma may lie outside RGB and clamp).
        EXPECT_LE(std::abs(luma(base) - luma({c.from.r, c.from.g, c.from.b, 255})), 8);
        // Outline and deep shadow.
        for (Color4B dark : {Color4B{0, 0, 0, 255}, Color4B{20, 12, 16, 255}, Color4B{35, 25, 30, 255}}) {
            const Color4B out = m.apply(dark);
            EXPECT_LE(std::max({out.r, out.g, out.b}), 60) << int(out.r) << " " << int(out.g) << " " << int(out.b);
            EXPECT_LE(std::abs(luma(out) - luma(dark)), 3);
        }
        // Highlights and eye whites.
        for (Color4B light : {Color4B{255, 255, 255, 255}, Color4B{248, 244, 246, 255}, Color4B{240, 236, 232, 255}}) {
            const Color4B out = m.apply(light);
            EXPECT_GE(std::min({out.r, out.g, out.b}), 215) << int(out.r) << " " << int(out.g) << " " << int(out.b);
        }
    }
    // A grey item has no hue to send anywhere.
    EXPECT_TRUE(ColorMatrix::hueToSwatch({128, 128, 128}, {200, 30, 30}).isIdentity());
}

// Recoloured quads batch with quads of the same picture and transform only; plain quads batch as ever.
TEST(ColorMatrix, RecolouredQuadsBatchOnlyWithTheSameTransform) {
    auto a = std::make_shared<Texture>("a", Image{}), b = std::make_shared<Texture>("b", Image{});
    ColorMatrix red = ColorMatrix::hueToSwatch({40, 90, 200}, {200, 30, 30});
    ColorMatrix green = ColorMatrix::hueToSwatch({40, 90, 200}, {30, 200, 30});
    const Rect r(0, 0, 10, 10), uv(0, 0, 1, 1);
    const Color4B white{255, 255, 255, 255};
    DrawList dl;
    dl.quad(a, Affine::identity(), r, uv, white);
    dl.quad(a, Affine::identity(), r, uv, white);                      // joins
    dl.quad(a, Affine::identity(), r, uv, white, Blend::Alpha, red);   // new
    dl.quad(a, Affine::identity(), r, uv, white, Blend::Alpha, red);   // joins
    dl.quad(a, Affine::identity(), r, uv, white, Blend::Alpha, green); // new
    dl.quad(a, Affine::identity(), r, uv, white);                      // new: plain again
    dl.quad(a, Affine::identity(), r, uv, white);                      // joins
    dl.quad(b, Affine::identity(), r, uv, white, Blend::Alpha, green); // new: another picture
    DrawCommand pushed;
    pushed.texture = b;
    pushed.recolour = green;
    pushed.vertices.resize(6);
    dl.push(pushed);  // joins the one before
    dl.quad(b, Affine::identity(), r, uv, white);  // new
    const auto& cmds = dl.commands();
    ASSERT_EQ(cmds.size(), 6u);
    const size_t quads[] = {2, 2, 1, 2, 2, 1};
    for (size_t i = 0; i < cmds.size(); ++i) EXPECT_EQ(cmds[i].vertices.size(), quads[i] * 6) << "command " << i;
    EXPECT_FALSE(cmds[0].recolour);
    EXPECT_EQ(cmds[1].recolour, red);
    EXPECT_EQ(cmds[2].recolour, green);
    EXPECT_FALSE(cmds[3].recolour);
    EXPECT_EQ(cmds[4].recolour, green);
    EXPECT_FALSE(cmds[5].recolour);
}
