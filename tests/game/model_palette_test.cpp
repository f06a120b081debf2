// The palette as data: swatches in every family, skin tones from fair to deep, and each item's base
// colour and family from the one table the content generator paints from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/ItemColours.h"
#include "model/Palette.h"

namespace {

using palette::Family;

double luma(uint32_t hex) {
    const palette::Rgb c = palette::rgbOf(hex);
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

TEST(Palette, SwatchesCoverEveryFamilyAndSkinTonesRunFromFairToDeep) {
    std::set<Family> families;
    std::set<std::string> names;
    for (const palette::Swatch& s : palette::kSwatches) {
        families.insert(s.family);
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
    }
    EXPECT_GE(palette::kSwatchCount - 1, 24) << "swatches besides the item's own colours";
    EXPECT_EQ(int(families.size()), palette::kFamilies) << "every family has a swatch";

    ASSERT_GE(palette::kSkinToneCount, 8);
    for (int t = 1; t < palette::kSkinToneCount; ++t) {
        const palette::SkinTone &a = palette::kSkinTones[t - 1], &b = palette::kSkinTones[t];
        EXPECT_LT(luma(b.tone), luma(a.tone)) << b.name << " is deeper than " << a.name;
        // The shade and the outline keep their order within a tone, so outlines stay darker than skin.
        EXPECT_LT(luma(b.shade), luma(b.tone)) << b.name;
        EXPECT_LT(luma(b.line), luma(b.shade)) << b.name;
    }
    EXPECT_GT(luma(palette::kSkinTones[0].tone) - luma(palette::kSkinTones[palette::kSkinToneCount - 1].tone), 150)
        << "the range reaches a deep tone";
    EXPECT_EQ(palette::rgbText(0xF9D9C6), "#f9d9c6");
    EXPECT_EQ(palette::rgbText(0x00000A), "#00000a");
}

TEST(Palette, AnItemsFamilyFollowsItsBaseColour) {
    struct Case {
        uint32_t rgb;
        Family family;
    };
    // The generator's colours as a player would name them.
    const Case kCases[] = {
        {0xE53950, Family::Reds},    {0xD81B60, Family::Pinks},   {0xF48FB1, Family::Pinks},
        {0xFF8A65, Family::Oranges}, {0xF6C453, Family::Yellows}, {0x9CCC65, Family::Greens},
        {0x3949AB, Family::Blues},   {0x81D4FA, Family::Blues},   {0x6A4FB6, Family::Purples},
        {0xB39DDB, Family::Purples}, {0x3B3445, Family::Neutrals}, {0xFFF9F0, Family::Neutrals},
        {0x5B3A29, Family::Neutrals},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(palette::familyName(palette::nearestFamily(c.rgb)), std::string(palette::familyName(c.family)))
            << palette::rgbText(c.rgb);

    // Every item has a family of the nine; metal is metallics whatever its hue; no item, none.
    for (int c = 1; c <= catalogue::kCategories; ++c)
        for (int l = 1; l <= catalogue::kItemCount[c]; ++l) {
            const Family f = palette::itemFamily(c, l);
            EXPECT_NE(f, Family::Own) << "category " << c << " item " << l;
            EXPECT_EQ(f == Family::Metallics, catalogue::itemColour(c, l).metal) << "category " << c << " item " << l;
        }
    EXPECT_EQ(palette::itemFamily(19, 1), Family::Metallics) << "gold hoops";
    EXPECT_EQ(palette::itemFamily(1, 0), Family::Own);
    EXPECT_EQ(palette::itemFamily(10, 1), Family::Own) << "a background has no colour of its own";
    EXPECT_EQ(palette::itemFamily(4, 0), Family::Neutrals) << "the default brown hair";

    // Coloured with a swatch, an item takes the swatch's family; with swatch 0 it keeps its own.
    EXPECT_EQ(palette::wornFamily(1, 9, 18), Family::Blues);
    EXPECT_EQ(palette::wornFamily(1, 9, 0), palette::itemFamily(1, 9));
    EXPECT_EQ(palette::wornFamily(1, 0, 18), Family::Own) << "nothing worn";
}

} // namespace
