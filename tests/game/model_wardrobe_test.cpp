// The player's tallies and the wardrobe over a real settings store: tallies written through and counted
// up to the edge of an int, prices from the catalogue, the lock record, and a purchase that stores the
// coins and the unlock together or leaves both as they were.
#include <gtest/gtest.h>

#include <climits>

#include "model/Progress.h"
#include "model/Wardrobe.h"
#include "store/SettingsStore.h"
#include "support/temp_dir.h"

namespace {

// Tallies held by the test, under keys of their own names.
struct Tallies {
    int values[model::kTallies] = {};
    model::TallySlots slots() {
        static const char* const names[model::kTallies] = {"Coins", "SingleEarned", "SinglePlayed", "BattleEarned",
                                                           "BattlePlayed", "BattleWins", "ScoreSum", "EarlyBattles",
                                                           "Level", "LevelTag"};
        model::TallySlots s{};
        for (int t = 0; t < model::kTallies; ++t) s[size_t(t)] = {names[t], &values[t]};
        return s;
    }
};

TEST(ModelProgress, ATallyIsWrittenThroughAndStopsAtTheEdgesOfAnInt) {
    testsupport::TempDir dir;
    auto store = stage::SqliteStore::open(dir.file("settings.sqlite"));
    Tallies held;
    model::Progress progress(*store, held.slots());
    const struct {
        model::Tally tally;
        int start, add, expected;
    } cases[] = {
        {model::Tally::Coins, 1000, 100, 1100},
        {model::Tally::ScoreSum, INT_MAX - 3, 10, INT_MAX},
        {model::Tally::Level, INT_MIN + 1, -5, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(progress.keyOf(c.tally));
        EXPECT_TRUE(progress.set(c.tally, c.start));
        EXPECT_TRUE(progress.add(c.tally, c.add));
        EXPECT_EQ(progress[c.tally], c.expected);
        // Read back through a second connection: the store holds what the game plays with.
        auto other = stage::SqliteStore::open(dir.file("settings.sqlite"));
        EXPECT_EQ(other->getInt(progress.keyOf(c.tally)), c.expected);
    }
    // Memory only: the store keeps its value, which a reload brings back.
    progress.setForRun(model::Tally::Coins, 7);
    EXPECT_EQ(held.values[0], 7);
    EXPECT_EQ(progress.reload(model::Tally::Coins), 1100);
    EXPECT_EQ(held.values[0], 1100);
    ASSERT_TRUE(store->setInt("BattleWins", 23));
    progress.reloadAll();
    EXPECT_EQ(progress[model::Tally::BattleWins], 23);
    EXPECT_EQ(progress[model::Tally::ScoreSum], INT_MAX);
}

struct BuyCase {
    const char* name;
    int category, item, coins;
    model::Purchase expected;
    int coinsAfter;
};

const BuyCase kBuys[] = {
    {"an even item for its price", 6, 6, 1000, model::Purchase::Bought, 900},
    {"the dearest item with exactly its price", 11, 28, 1200, model::Purchase::Bought, 0},
    {"one coin short", 12, 8, 199, model::Purchase::NotEnoughCoins, 199},
    {"a free item costs nothing", 4, 5, 0, model::Purchase::Bought, 0},
};

TEST(ModelWardrobe, ABuyStoresTheCoinsAndTheUnlockTogether) {
    for (const BuyCase& c : kBuys) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        auto store = stage::SqliteStore::open(dir.file("settings.sqlite"));
        ASSERT_TRUE(store->setInt("Coins", c.coins));
        Tallies held;
        model::Progress progress(*store, held.slots());
        progress.reloadAll();
        model::Wardrobe wardrobe(*store, progress);
        EXPECT_FALSE(wardrobe.isUnlocked(c.category, c.item));
        EXPECT_TRUE(wardrobe.isUnlocked(c.category, 0)) << "the bare item is always open";
        EXPECT_EQ(wardrobe.buy(c.category, c.item), c.expected);
        EXPECT_EQ(progress[model::Tally::Coins], c.coinsAfter);
        const bool bought = c.expected == model::Purchase::Bought;
        // Read back through a second connection: what the buy reports is what the file holds.
        auto other = stage::SqliteStore::open(dir.file("settings.sqlite"));
        EXPECT_EQ(other->getInt("Coins"), c.coinsAfter);
        EXPECT_EQ(other->getBool(model::dressupCoinKey(c.category, c.item)), bought);
        EXPECT_EQ(wardrobe.isUnlocked(c.category, c.item), bought);
    }
}

TEST(ModelWardrobe, AVideoUnlockOpensTheItemAndKeepsTheCoins) {
    testsupport::TempDir dir;
    auto store = stage::SqliteStore::open(dir.file("settings.sqlite"));
    ASSERT_TRUE(store->setInt("Coins", 40));
    Tallies held;
    model::Wardrobe wardrobe(*store, model::Progress(*store, held.slots()));
    EXPECT_EQ(model::Wardrobe::priceOf(7), 150);
    EXPECT_TRUE(wardrobe.unlock(3, 7));
    EXPECT_TRUE(wardrobe.isUnlocked(3, 7));
    EXPECT_FALSE(wardrobe.isUnlocked(7, 3)) << "keys are by category, then item";
    EXPECT_EQ(model::dressupCoinKey(3, 7), "DressupCoin_3_7");
    EXPECT_EQ(store->getInt("Coins"), 40);
}

} // namespace
