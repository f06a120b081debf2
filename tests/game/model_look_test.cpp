// The look as a value: the exclusive-outfit rule and its "_2" parts, applied by wear() alone.
#include <gtest/gtest.h>

#include "model/Look.h"
#include "model/Palette.h"

namespace {

struct Worn {
    int category, item;
};

struct LookCase {
    const char* name;
    std::vector<Worn> steps;      // wear() calls in order
    std::vector<Worn> expected;   // every category not listed holds 0
    int exclusive;                // exclusiveOutfit()
    int shown;                    // shownExclusiveOutfit()
    std::vector<int> overlays;    // categories that show their "_2" part
};

const LookCase kCases[] = {
    {"bare", {}, {}, 0, 1, {}},
    {"a dress with a part above the hands", {{1, 1}}, {{1, 1}}, 1, 1, {1}},
    {"a dress without one", {{1, 2}}, {{1, 2}}, 1, 1, {}},
    {"a top with a skirt replaces the dress", {{1, 1}, {2, 3}}, {{2, 3}}, 2, 2, {2}},
    {"a gown replaces the top", {{2, 3}, {3, 7}}, {{3, 7}}, 3, 3, {3}},
    {"a gown without a part", {{3, 1}}, {{3, 1}}, 3, 3, {}},
    {"taking the outfit off leaves the bare outfit 1", {{2, 3}, {2, 0}}, {}, 0, 1, {}},
    {"taking another outfit off changes nothing", {{3, 7}, {1, 0}}, {{3, 7}}, 3, 3, {3}},
    {"other outfits and makeup stay beside an exclusive one",
     {{4, 2}, {9, 5}, {12, 3}, {1, 11}, {3, 13}},
     {{3, 13}, {4, 2}, {9, 5}, {12, 3}},
     3, 3, {3}},
    {"categories outside the look are ignored", {{0, 4}, {21, 4}, {-1, 1}}, {}, 0, 1, {}},
};

TEST(ModelLook, WearAppliesTheExclusiveOutfitRule) {
    for (const LookCase& c : kCases) {
        SCOPED_TRACE(c.name);
        model::Look look;
        for (const Worn& w : c.steps) look.wear(w.category, w.item);
        int expected[catalogue::kCategories + 1] = {};
        for (const Worn& w : c.expected) expected[w.category] = w.item;
        for (int k = 1; k <= catalogue::kCategories; ++k) EXPECT_EQ(look.item(k), expected[k]) << "category " << k;
        EXPECT_EQ(look.item(0), 0);
        EXPECT_EQ(look.item(21), 0);
        EXPECT_EQ(look.exclusiveOutfit(), c.exclusive);
        EXPECT_EQ(look.shownExclusiveOutfit(), c.shown);
        for (int d = 1; d <= 3; ++d) {
            const bool part = std::find(c.overlays.begin(), c.overlays.end(), d) != c.overlays.end();
            EXPECT_EQ(look.showsOverlay(d), part) << "outfit " << d;
        }
        for (int k = 4; k <= catalogue::kCategories; ++k) EXPECT_FALSE(look.showsOverlay(k));
    }
}

TEST(ModelLook, ARecordIsReadThroughTheRuleAndWrittenBackWhole) {
    // A record edited to hold two exclusive outfits reads as the later one, as it is drawn.
    int record[catalogue::kCategories + 1] = {};
    record[1] = 4;
    record[3] = 7;
    record[5] = 2;
    record[20] = 9;
    const model::Look look = model::Look::fromItems(record, 12);
    EXPECT_EQ(look.exclusiveOutfit(), 3);
    EXPECT_EQ(look.item(1), 0);
    EXPECT_EQ(look.background(), 12);

    int back[catalogue::kCategories + 1];
    std::fill(std::begin(back), std::end(back), -1);
    look.toItems(back);
    EXPECT_EQ(back[0], -1) << "index 0 is not a category";
    record[1] = 0;
    for (int k = 1; k <= catalogue::kCategories; ++k) EXPECT_EQ(back[k], record[k]) << "category " << k;
    EXPECT_EQ(model::Look::fromItems(back, 12), look);
}

TEST(ModelLook, ColoursBelongToThePieceWornAndSkinToTheGirl) {
    model::Look look;
    look.wear(1, 4);
    look.wear(4, 2);
    look.setColour(1, 5);
    look.setColour(4, 17);
    look.setSkin(6);
    EXPECT_EQ(look.colour(1), 5);
    EXPECT_EQ(look.skin(), 6);

    // Another dress in its place keeps the swatch the player chose for dresses.
    look.wear(1, 9);
    EXPECT_EQ(look.colour(1), 5);
    // A gown takes the dress off, and its colour with it; taking the hair off does the same.
    look.wear(3, 2);
    EXPECT_EQ(look.colour(1), 0);
    look.wear(4, 0);
    EXPECT_EQ(look.colour(4), 0);

    // What is no swatch, no skin tone or no category changes nothing.
    look.setColour(3, 8);
    for (int bad : {-1, palette::kSwatchCount}) look.setColour(3, bad);
    look.setColour(0, 3);
    look.setColour(21, 3);
    for (int bad : {-1, palette::kSkinToneCount}) look.setSkin(bad);
    EXPECT_EQ(look.colour(3), 8);
    EXPECT_EQ(look.colour(0), 0);
    EXPECT_EQ(look.colour(21), 0);
    EXPECT_EQ(look.skin(), 6);

    int colours[catalogue::kCategories + 1] = {};
    look.toColours(colours);
    for (int k = 1; k <= catalogue::kCategories; ++k) EXPECT_EQ(colours[k], k == 3 ? 8 : 0) << "category " << k;
    model::Look plain = look;
    plain.setColour(3, 0);
    EXPECT_NE(plain, look) << "two looks differ by their colours";
}

} // namespace
