// The look as a value: the exclusive-outfit rule and its "_2" parts, applied by wear() alone.
#include <gtest/gtest.h>

#include "model/Look.h"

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

} // namespace
