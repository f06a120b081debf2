#pragma once
// What the player owns and what each item costs. Prices are the catalogue's; what is open is the lock
// record in the settings store, one key per item, true once the item is open. Buying is one
// transaction: the coins and the unlock land together or not at all, so a process stopped between two
// writes can never keep the payment and lose the item.
#include <string>

#include "model/ItemCatalogue.h"
#include "model/Progress.h"
#include "store/SettingsStore.h"

namespace model {

// The lock record's key of an item: "DressupCoin_<category>_<item>".
std::string dressupCoinKey(int category, int item);

enum class Purchase {
    Bought,          // the coins and the unlock are stored
    NotEnoughCoins,  // nothing was written
    NotSaved,        // the store refused: nothing was bought, the coins are as they were
};

class Wardrobe {
public:
    // The player's coins are `progress`'s, kept in the same store.
    Wardrobe(stage::SettingsStore& store, Progress progress) : store_(store), progress_(progress) {}

    static constexpr int priceOf(int item) { return catalogue::itemPriceOf(item); }
    // Whether item `item` of `category` is open in the lock record (the bare item 0 always is).
    bool isUnlocked(int category, int item) const;
    // Whether the player owns the item: free items always, the others once open. The closet the atelier
    // dresses from is exactly these.
    bool owns(int category, int item) const { return catalogue::isFreeItem(item) || isUnlocked(category, item); }

    // Buys an item for its price out of the player's coins; on Bought the coins left and the unlock are
    // stored, otherwise the coins and the store are as they were.
    [[nodiscard]] Purchase buy(int category, int item);
    // Opens an item without coins (a reward video); true when stored.
    [[nodiscard]] bool unlock(int category, int item);

private:
    stage::SettingsStore& store_;
    Progress progress_;
};

} // namespace model
