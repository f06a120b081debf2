#pragma once
// The dressing room's catalogue: how many items each category has, what they cost, how a locked item
// opens, and where each layer sits on the character. Plain data with no engine dependency: the game
// and the content generator both read it, so a picture and the place the game puts it cannot drift.
// Categories 1 to 9 are outfits, 10 is the background, 11 to 20 are the makeup parts 1 to 10.

namespace catalogue {

inline constexpr int kCategories = 20;
inline constexpr int kBackgroundCategory = 10;
inline constexpr int kOutfits = 9;
inline constexpr int kMakeupParts = 10;
// Item numbers run 0..count (0 is the bare look); the game's tables are sized for the largest category
// plus headroom.
inline constexpr int kItemSlots = 30;
// The first launch writes the lock record of item numbers 1..kRecordedItems in every category 1..20
// (free items open, the others locked); the saved keys are exactly these.
inline constexpr int kRecordedItems = 30;
// Items 1 to kFreeItems of every category cost nothing and are open from the start.
inline constexpr int kFreeItems = 5;
inline constexpr int kBackgrounds = 27;

// Items per category, index 1..20 (0 and 10 are not item categories).
inline constexpr int kItemCount[kCategories + 1] = {0,  20, 21, 21, 20, 21, 20, 20, 20, 20, 0,
                                                    28, 22, 21, 20, 20, 28, 20, 20, 20, 21};
constexpr bool everyCountFits(int limit) {
    for (int n : kItemCount)
        if (n >= limit) return false;
    return true;
}
static_assert(everyCountFits(kItemSlots) && everyCountFits(kRecordedItems + 1),
              "a category's items must fit the tables and the first launch's lock record");

// What the items of each category are (outfits 1..9, makeup parts 1..10), for pictures and sheets.
inline constexpr const char* kOutfitKinds[kOutfits + 1] = {
    "", "dresses", "tops with skirts", "gowns", "hairstyles", "handbags", "shoes", "belts", "jackets", "scarves and collars",
};
inline constexpr const char* kMakeupKinds[kMakeupParts + 1] = {
    "", "eye colour", "lips", "eye shadow", "lashes and liner", "eye sparkle", "blush", "necklaces", "glasses", "earrings", "brows",
};

constexpr bool isOutfitCategory(int c) { return c >= 1 && c <= kOutfits; }
constexpr bool isMakeupCategory(int c) { return c > kBackgroundCategory && c <= kCategories; }
constexpr bool isItemCategory(int c) { return isOutfitCategory(c) || isMakeupCategory(c); }
// Outfits 1 to 3 exclude each other.
constexpr bool isExclusiveOutfit(int c) { return c >= 1 && c <= 3; }
constexpr int outfitCount(int d) { return isOutfitCategory(d) ? kItemCount[d] : 0; }
constexpr int makeupCount(int m) { return m >= 1 && m <= kMakeupParts ? kItemCount[kBackgroundCategory + m] : 0; }

constexpr bool isFreeItem(int item) { return item <= kFreeItems; }
// The coin price of an item number: free up to 5, then 100, 150, ... 1250.
constexpr int itemPriceOf(int item) { return isFreeItem(item) ? 0 : 50 * item - 200; }

// How a locked item opens: odd items by watching a video, even items for their price in coins.
enum class Lock { None, Video, Coins };
constexpr Lock lockOf(int item) { return item <= 0 ? Lock::None : item % 2 == 1 ? Lock::Video : Lock::Coins; }

// Whether item l of exclusive outfit c has a "_2" part drawn above the hands.
constexpr bool outfitHasOverlay(int c, int l) {
    switch (c) {
    case 1: return l == 1 || l == 3 || l == 11;
    case 2: return l >= 1;
    case 3: return l == 7 || l == 13 || l == 14 || l == 16 || l == 17 || l == 20 || l == 21;
    default: return false;
    }
}

// A point in the character's own coordinates: origin at her bottom left, y up, 1600 x 2700.
struct Spot {
    float x = 0, y = 0;
};
inline constexpr int kCharacterWidth = 1600;
inline constexpr int kCharacterHeight = 2700;

// Where a layer picture's centre sits, by outfit category 1..9 and makeup part 1..10.
inline constexpr Spot kOutfitSpots[kOutfits + 2] = {{0, 0},      {779, 1281}, {779, 1281}, {779, 1281},
                                                   {822, 2245}, {1145, 1114}, {784, 220}, {829, 1559},
                                                   {803, 1533}, {821, 1801},  {0, 0}};
inline constexpr Spot kMakeupSpots[kMakeupParts + 1] = {{0, 0},      {842, 2409}, {838, 2331}, {844, 2421},
                                                       {842, 2421}, {844, 2419}, {844, 2298}, {838, 2143},
                                                       {844, 2318}, {906, 2336}, {841, 2457}};
// The eye whites behind the face's eye openings.
inline constexpr Spot kEyeBackSpot = {839, 2405};

} // namespace catalogue
