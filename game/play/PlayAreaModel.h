#pragma once
// The dressing room's category, item and price model: pure facts, shared by the player's look and the
// opponent's. Categories 1 to 9 are outfits, 10 is the background, 11 to 20 are the makeup parts 1 to 10.
#include <string>

#include "stage.h"

namespace play {

inline constexpr int kCategories = 20;
inline constexpr int kBackgroundCategory = 10;
// Item numbers run 0..itemCount; the tables are sized for the largest category plus headroom.
inline constexpr int kItemSlots = 30;
inline constexpr int kBackgrounds = 27;

// Items per category, index 1..20 (0 and 10 are not item categories).
inline constexpr int kItemCount[kCategories + 1] = {0,  20, 21, 21, 20, 21, 20, 20, 20, 20, 0,
                                                    28, 22, 21, 20, 20, 28, 20, 20, 20, 21};

// The coin price of an item number: free up to 5, then 100, 150, ... 1250. Only even items are sold.
constexpr int itemPriceOf(int item) { return item <= 5 ? 0 : 50 * item - 200; }

// Coin and statistic sums stay in range even when a stored value was edited to the edge of an int.
constexpr int saturatingAdd(int a, int b) {
    const long long sum = (long long)a + b;
    return sum > 2147483647LL ? 2147483647 : sum < -2147483647LL - 1 ? -2147483647 - 1 : int(sum);
}

constexpr bool isOutfitCategory(int c) { return c >= 1 && c <= 9; }
constexpr bool isMakeupCategory(int c) { return c >= 11 && c <= kCategories; }
constexpr bool isItemCategory(int c) { return isOutfitCategory(c) || isMakeupCategory(c); }
// Outfits 1 to 3 exclude each other.
constexpr bool isExclusiveOutfit(int c) { return c >= 1 && c <= 3; }

// Whether item l of exclusive outfit c has a "_2" part drawn above the hands.
constexpr bool outfitHasOverlay(int c, int l) {
    switch (c) {
    case 1: return l == 1 || l == 3 || l == 11;
    case 2: return true;
    case 3: return l == 7 || l == 13 || l == 14 || l == 16 || l == 17 || l == 20 || l == 21;
    default: return false;
    }
}

inline std::string dressupPicture(int c, int l) { return stage::format("DressupItem_%d_%d.png", c, l); }
inline std::string dressupOverlayPicture(int c, int l) { return stage::format("DressupItem_%d_%d_2.png", c, l); }
inline std::string makeupPicture(int m, int l) { return stage::format("MakeupItem_%d_%d.png", m, l); }
inline std::string itemThumbPicture(int c, int l) {
    return l == 0 ? std::string("PlayAreaSubPenalThumb_0_0.png") : stage::format("PlayAreaSubPenalThumb_%d_%d.png", c, l);
}
inline std::string backgroundPicture(int index) { return stage::format("PlayAreaBg_%d.png", index); }
// Main thumbnail i of a row (1 outfit, 2 makeup), normal or highlighted.
inline std::string mainThumbPicture(int row, int i, bool highlighted) {
    return stage::format(row == 1 ? "DressupPenalThumb_%d_%d.png" : "MakeupPenalThumb_%d_%d.png", i,
                         highlighted ? 2 : 1);
}

// Where the item layers sit in the character's own coordinates.
inline constexpr stage::Vec2 kOutfitSpots[11] = {{0, 0},       {779, 1281}, {779, 1281}, {779, 1281},
                                                 {822, 2245},  {1145, 1114}, {784, 220}, {829, 1559},
                                                 {803, 1533},  {821, 1801},  {0, 0}};
inline constexpr stage::Vec2 kMakeupSpots[11] = {{0, 0},      {842, 2409}, {838, 2331}, {844, 2421},
                                                 {842, 2421}, {844, 2419}, {844, 2298}, {838, 2143},
                                                 {844, 2318}, {906, 2336}, {841, 2457}};

} // namespace play
