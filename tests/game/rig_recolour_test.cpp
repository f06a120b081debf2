// The transforms that show a look's colours and skin: each skin tone reached from the one her pictures
// are painted in, with its outline still the darkest; a swatch sends the item's own hue.
#include <gtest/gtest.h>

#include <cstdlib>

#include "model/ItemColours.h"
#include "model/Palette.h"
#include "rig/Recolour.h"

namespace {

stage::Color4B opaque(uint32_t hex) { return {uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), 255}; }

int farthest(stage::Color4B a, uint32_t hex) {
    const stage::Color4B b = opaque(hex);
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

int luma(stage::Color4B c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

TEST(Recolour, EverySkinToneIsReachedFromThePaintedOneAndKeepsItsOutlineDarkest) {
    EXPECT_FALSE(rig::skinTransform(0)) << "tone 0 is how her pictures are painted";
    EXPECT_FALSE(rig::skinTransform(palette::kSkinToneCount));
    const palette::SkinTone& painted = palette::kSkinTones[0];
    for (int t = 1; t < palette::kSkinToneCount; ++t) {
        const palette::SkinTone& want = palette::kSkinTones[t];
        SCOPED_TRACE(want.name);
        const auto m = rig::skinTransform(t);
        ASSERT_TRUE(m);
        const stage::Color4B tone = m->apply(opaque(painted.tone)), shade = m->apply(opaque(painted.shade)),
                             line = m->apply(opaque(painted.line));
        // A straight line per channel through three pairs: within a few steps of each.
        EXPECT_LE(farthest(tone, want.tone), 12);
        EXPECT_LE(farthest(shade, want.shade), 12);
        EXPECT_LE(farthest(line, want.line), 12);
        EXPECT_GT(luma(tone), luma(shade));
        EXPECT_GT(luma(shade), luma(line));
        EXPECT_GE(luma(m->apply(opaque(0xFFFFFF))), luma(tone)) << "a highlight stays lighter than the skin";
    }
}

TEST(Recolour, ASwatchSendsTheItemsOwnHueAndNothingElseIsTinted) {
    // A pink dress in cobalt (swatch 18): its own colour becomes cobalt.
    const uint32_t own = catalogue::itemColour(1, 1).rgb;
    const auto m = rig::swatchTransform(1, 1, 18);
    ASSERT_TRUE(m);
    EXPECT_LE(farthest(m->apply(opaque(own)), palette::kSwatches[18].rgb), 3);
    EXPECT_EQ(m, stage::ColorMatrix::hueToSwatch({uint8_t(own >> 16), uint8_t(own >> 8), uint8_t(own)},
                                                 {0x1F, 0x4F, 0xB4}));
    EXPECT_FALSE(rig::swatchTransform(1, 1, 0)) << "its own colours";
    EXPECT_FALSE(rig::swatchTransform(1, 0, 18)) << "nothing worn";
    EXPECT_FALSE(rig::swatchTransform(1, 1, palette::kSwatchCount)) << "no such swatch";
    EXPECT_FALSE(rig::swatchTransform(10, 3, 18)) << "a background is never recoloured";
}

// Whatever an item's own colour, light or dark, every swatch shows as itself on it.
TEST(Recolour, EveryItemsOwnColourLandsOnEverySwatch) {
    for (int c = 1; c <= catalogue::kCategories; ++c)
        for (int i = 1; i < catalogue::kItemSlots; ++i) {
            const uint32_t own = catalogue::itemColour(c, i).rgb;
            for (int s = 1; s < palette::kSwatchCount; ++s) {
                const auto m = rig::swatchTransform(c, i, s);
                if (!m) continue;
                const int off = farthest(m->apply(opaque(own)), palette::kSwatches[s].rgb);
                EXPECT_LE(off, 3) << "category " << c << " item " << i << " in " << palette::kSwatches[s].name;
            }
        }
}

} // namespace
