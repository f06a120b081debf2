// The wardrobe over a real settings store: prices from the catalogue, the lock record, and a purchase
// that stores the coins and the unlock together or leaves both as they were.
#include <gtest/gtest.h>

#include "model/Wardrobe.h"
#include "store/SettingsStore.h"
#include "support/temp_dir.h"

namespace {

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
        ASSERT_TRUE(store->setInt("TotalCoin", c.coins));
        model::Wardrobe wardrobe(*store, "TotalCoin");
        EXPECT_FALSE(wardrobe.isUnlocked(c.category, c.item));
        EXPECT_TRUE(wardrobe.isUnlocked(c.category, 0)) << "the bare item is always open";
        int coins = c.coins;
        EXPECT_EQ(wardrobe.buy(c.category, c.item, coins), c.expected);
        EXPECT_EQ(coins, c.coinsAfter);
        const bool bought = c.expected == model::Purchase::Bought;
        // Read back through a second connection: what the buy reports is what the file holds.
        auto other = stage::SqliteStore::open(dir.file("settings.sqlite"));
        EXPECT_EQ(other->getInt("TotalCoin"), c.coinsAfter);
        EXPECT_EQ(other->getBool(model::dressupCoinKey(c.category, c.item)), bought);
        EXPECT_EQ(wardrobe.isUnlocked(c.category, c.item), bought);
    }
}

TEST(ModelWardrobe, AVideoUnlockOpensTheItemAndKeepsTheCoins) {
    testsupport::TempDir dir;
    auto store = stage::SqliteStore::open(dir.file("settings.sqlite"));
    ASSERT_TRUE(store->setInt("TotalCoin", 40));
    model::Wardrobe wardrobe(*store, "TotalCoin");
    EXPECT_EQ(model::Wardrobe::priceOf(7), 150);
    EXPECT_TRUE(wardrobe.unlock(3, 7));
    EXPECT_TRUE(wardrobe.isUnlocked(3, 7));
    EXPECT_FALSE(wardrobe.isUnlocked(7, 3)) << "keys are by category, then item";
    EXPECT_EQ(model::dressupCoinKey(3, 7), "DressupCoin_3_7");
    EXPECT_EQ(store->getInt("TotalCoin"), 40);
}

} // namespace
