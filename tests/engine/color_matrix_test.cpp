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

namespace {

int farthest(Color4B a, Color3B b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// The picture of an item painted in `base`: its shade (the base darkened), its outline (darker still)
// and its highlight (the base lifted towards white).
struct Painted {
    Color4B base, shade, outline, highlight;
};
Painted paint(Color3B c) {
    auto scaled = [&](float k) { return Color4B{uint8_t(c.r * k), uint8_t(c.g * k), uint8_t(c.b * k), 255}; };
    auto lifted = [&](float k) {
        return Color4B{uint8_t(c.r + (255 - c.r) * k), uint8_t(c.g + (255 - c.g) * k), uint8_t(c.b + (255 - c.b) * k), 255};
    };
    return {scaled(1), scaled(0.72f), scaled(0.3f), lifted(0.5f)};
}

} // namespace

// An item's own colour sent to a swatch: its base colour becomes the swatch (hue, strength and light),
// light or dark, on light and dark items alike, while its outline stays darker than its shade, its shade
// darker than its fill and its highlight lighter.
TEST(ColorMatrix, HueToSwatchLandsTheBaseOnTheSwatchAndKeepsLightAndShade) {
    const Color3B items[] = {
        {220, 60, 90},   // a pink dress
        {244, 143, 177}, // a light pink one
        {40, 90, 200},   // blue
        {59, 52, 69},    // a dark, nearly grey plum
        {241, 227, 200}, // cream
        {255, 255, 255}, // white: no hue of its own at all
        {128, 128, 128}, // grey
    };
    const Color3B swatches[] = {
        {247, 245, 240}, // white
        {28, 26, 31},    // black
        {255, 228, 92},  // lemon
        {255, 241, 168}, // butter
        {135, 206, 235}, // sky
        {27, 42, 92},    // navy
        {212, 175, 55},  // gold
        {192, 192, 200}, // silver
        {142, 36, 56},   // wine
    };
    for (const Color3B& from : items)
        for (const Color3B& to : swatches) {
            SCOPED_TRACE(testing::Message() << "from " << int(from.r) << "," << int(from.g) << "," << int(from.b)
                                            << " to " << int(to.r) << "," << int(to.g) << "," << int(to.b));
            const ColorMatrix m = ColorMatrix::hueToSwatch(from, to);
            const Painted p = paint(from);
            const Color4B base = m.apply(p.base), shade = m.apply(p.shade), outline = m.apply(p.outline),
                          highlight = m.apply(p.highlight);
            EXPECT_LE(farthest(base, to), 3) << int(base.r) << " " << int(base.g) << " " << int(base.b);
            if (from.r == from.g && from.g == from.b) continue;  // a grey item's shades are its outline's too
            EXPECT_LT(luma(shade), luma(base));
            EXPECT_LT(luma(outline), luma(shade));
            EXPECT_LE(luma(outline), std::max(luma(base) / 2, 24));
            if (luma(base) < 250) {
                EXPECT_GT(luma(highlight), luma(base));
            }
        }
    // What light there is stays: black stays black, and a white highlight white whatever the swatch
    // (the eye whites and shine of a coloured item).
    for (const Color3B& to : swatches) {
        const ColorMatrix m = ColorMatrix::hueToSwatch({220, 60, 90}, to);
        EXPECT_EQ(m.apply({0, 0, 0, 255}), (Color4B{0, 0, 0, 255}));
        EXPECT_EQ(m.apply({255, 255, 255, 255}), (Color4B{255, 255, 255, 255}));
        EXPECT_EQ(m.apply({0, 0, 0, 0}), (Color4B{0, 0, 0, 0})) << "a transparent texel is left alone";
    }
    // A pattern in another colour on a greyish item keeps about the strength it had (not blown up by
    // the tens of times the item's own faint colour needs), while the item itself lands on the swatch.
    const ColorMatrix plumToGold = ColorMatrix::hueToSwatch({59, 52, 69}, {212, 175, 55});
    const Color4B dot = plumToGold.apply({246, 196, 83, 255});
    const auto spread = [](Color4B c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
    EXPECT_LE(spread(dot), 2 * spread({246, 196, 83, 255})) << int(dot.r) << " " << int(dot.g) << " " << int(dot.b);
    // An item already in the swatch's colour is left as it is.
    EXPECT_TRUE(ColorMatrix::hueToSwatch({220, 60, 90}, {220, 60, 90}).isIdentity());
}

// The tone curve alone: straight lines through (0, 0), the knee and (1, 1), the same shift in every
// channel (so that a texel's chroma is kept), and part of what makes two transforms different.
TEST(ColorMatrix, ToneCurveMovesLumaAlongItsTwoLines) {
    ColorMatrix m;
    m.lumaIn = 0.4f, m.lumaOut = 0.8f;
    EXPECT_FALSE(m.isIdentity());
    EXPECT_NE(m, ColorMatrix{});
    EXPECT_EQ(m.apply({51, 51, 51, 255}), (Color4B{102, 102, 102, 255}));    // 0.2 -> 0.4: below the knee
    EXPECT_EQ(m.apply({178, 178, 178, 255}), (Color4B{229, 229, 229, 255})); // 0.7 -> 0.9: above it
    const Color4B tinted = m.apply({120, 80, 60, 200});                       // a colour: every channel alike
    EXPECT_EQ(tinted.r - tinted.g, 40);
    EXPECT_EQ(tinted.g - tinted.b, 20);
    EXPECT_EQ(tinted.a, 200);
    // The tint: all of it at the knee, none at black or white, half of it half way.
    m.tint = {0.1f, -0.1f, 0};
    EXPECT_EQ(m.apply({51, 51, 51, 255}), (Color4B{115, 89, 102, 255}));
    EXPECT_EQ(m.apply({0, 0, 0, 255}), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(m.apply({255, 255, 255, 255}), (Color4B{255, 255, 255, 255}));
    m.tint = {};
    // A knee at 1 is one line: the base colour is white itself.
    m.lumaIn = 1, m.lumaOut = 0.5f;
    EXPECT_EQ(m.apply({255, 255, 255, 255}), (Color4B{128, 128, 128, 255}));
    m.lumaOut = 1;
    EXPECT_TRUE(m.isIdentity());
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
