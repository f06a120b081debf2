/*
 * Sells and opens items by writing one boolean per item to the settings store. buy() pairs that
 * write with the coin tally in one transaction, while unlock() writes it alone. isUnlocked() reads
 * the same key back.
 */
#include "model/Wardrobe.h"

namespace model {

std::string dressupCoinKey(int category, int item) {
    return "DressupCoin_" + std::to_string(category) + "_" + std::to_string(item);
}

bool Wardrobe::isUnlocked(int category, int item) const {
    return item == 0 || store_.getBool(dressupCoinKey(category, item));
}

Purchase Wardrobe::buy(int category, int item) {
    const int price = priceOf(item);
    // Read before the transaction, since progress_.set() changes the value in memory even when the
    // store refuses; the failure path restores from this copy.
    const int coins = progress_[Tally::Coins];
    if (price > coins) return Purchase::NotEnoughCoins;
    bool both = true;
    const bool saved = stage::inTransaction(store_, [&] {
        both &= progress_.set(Tally::Coins, coins - price);
        both &= store_.setBool(dressupCoinKey(category, item), true);
    }) && both;
    store_.flush();
    if (saved) return Purchase::Bought;
    // Nothing was bought: the coins in play are the stored ones again.
    progress_.setForRun(Tally::Coins, coins);
    return Purchase::NotSaved;
}

bool Wardrobe::unlock(int category, int item) {
    const bool stored = store_.setBool(dressupCoinKey(category, item), true);
    store_.flush();
    return stored;
}

} // namespace model
