#include "model/Wardrobe.h"

namespace model {

std::string dressupCoinKey(int category, int item) {
    return "DressupCoin_" + std::to_string(category) + "_" + std::to_string(item);
}

bool Wardrobe::isUnlocked(int category, int item) const {
    return item == 0 || store_.getBool(dressupCoinKey(category, item));
}

Purchase Wardrobe::buy(int category, int item, int& coins) {
    const int price = priceOf(item);
    if (price > coins) return Purchase::NotEnoughCoins;
    const int left = coins - price;
    bool both = true;
    const bool saved = stage::inTransaction(store_, [&] {
        both &= store_.setInt(coinsKey_, left);
        both &= store_.setBool(dressupCoinKey(category, item), true);
    }) && both;
    store_.flush();
    if (!saved) return Purchase::NotSaved;
    coins = left;
    return Purchase::Bought;
}

bool Wardrobe::unlock(int category, int item) {
    const bool stored = store_.setBool(dressupCoinKey(category, item), true);
    store_.flush();
    return stored;
}

} // namespace model
