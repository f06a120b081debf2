/*
 * Maps a category and item number to a set of styles held as bits, and maps a style's bit number
 * or printed name to a set of the same type, so callers can compare the two with a bitwise and.
 * The bit number ties the parts together: it is the shift in the enum, the index into the names
 * and the argument of styleBit. Those parts have to change together. Everything here is a
 * compile-time constant, so there is no state and no order of calls, and an empty set, 0, is the
 * common answer for anything out of range or unknown.
 */
#pragma once
// The style of every item of the catalogue: one to three of twelve tags. Plain data beside the
// catalogue, read by the game (the closet, the briefs' dress codes, the judges) and the content
// generator (which lists them with `contentgen --styles`), so that there is one table to edit.
#include <cstdint>
#include <string_view>

#include "model/ItemCatalogue.h"

namespace catalogue {

// A set of styles as bits, so that an item's tags are one small value.
using StyleSet = uint16_t;
// One bit per style, so `|` joins styles into a set and `&` tests for a shared one.
// Casual|Beach|Winter is 1 + 512 + 1024 = 1537; and-ed with Beach it gives 512, with Formal 0. The
// enum is unscoped so that its values turn into integers without a cast and the table below can
// name them bare. Moving a style to another bit also means moving its name in kStyleNames, or
// styleNamed would return the bit of a different style.
enum StyleBit : StyleSet {
    Casual = 1 << 0,
    Formal = 1 << 1,
    Party = 1 << 2,
    Sporty = 1 << 3,
    Boho = 1 << 4,
    Vintage = 1 << 5,
    Romantic = 1 << 6,
    Street = 1 << 7,
    Goth = 1 << 8,
    Beach = 1 << 9,
    Winter = 1 << 10,
    // The highest bit in use, 2048; all twelve together make 4095. StyleSet is 16 bits wide, so
    // four more styles fit before the type has to grow.
    Office = 1 << 11,
};
// Sizes kStyleNames and bounds both styleBit and the search in styleNamed. It has to match the
// number of enum bits: a style added above without raising it can be stored in the table but not
// reached by index or name. Raising it without adding a name leaves a null pointer at the end of
// kStyleNames, which styleNamed would then compare against.
inline constexpr int kStyleCount = 12;
// The tags' names by bit number, as the closet and the briefs print them.
inline constexpr const char* kStyleNames[kStyleCount] = {"casual",   "formal", "party", "sporty", "boho",  "vintage",
                                                        "romantic", "street", "goth",  "beach",  "winter", "office"};
// The range check comes before the shift because shifting by a negative count is undefined. Index
// 1 gives 2, which is Formal, and index 11 gives 2048, which is Office; -1 and 12 both give the
// empty set. The cast brings the unsigned shift result back to the 16 bits of StyleSet.
constexpr StyleSet styleBit(int index) { return index >= 0 && index < kStyleCount ? StyleSet(1u << index) : 0; }
// The style named `name`, or 0 for a name that is none of the twelve.
constexpr StyleSet styleNamed(std::string_view name) {
    // A plain search in bit order, comparing characters rather than pointers because `name` is a
    // string_view. The match is exact and the table is in lower case, so "formal" stops at i = 1
    // and returns 2, while "Formal" matches nothing.
    for (int i = 0; i < kStyleCount; ++i)
        if (name == kStyleNames[i]) return styleBit(i);
    // 0 can't be confused with a match, since styleBit gives a nonzero value for each index the
    // loop visits.
    return 0;
}

// Styles by category (1..20) and item (1..count); item 0 (bare) and the background have none. Each
// row follows what the generator draws: the item's cut first (shape families repeat along a category),
// then its pattern and main colour.
inline constexpr StyleSet kItemStyles[kCategories + 1][kItemSlots] = {
    {},
    // 1: dresses
    {0,
    Casual|Beach|Winter, Boho|Beach|Office, Romantic|Beach|Winter, Party|Boho|Beach, Vintage|Beach,
    Casual|Party|Vintage, Vintage|Beach|Office, Party|Vintage|Romantic, Party|Vintage|Beach, Vintage|Goth,
    Casual|Romantic|Winter, Romantic|Beach|Office, Romantic, Party|Romantic|Beach, Vintage|Romantic,
    Casual|Party|Boho, Party|Beach|Office, Party|Romantic, Party|Beach, Party|Vintage},
    // 2: tops with skirts
    {0,
    Casual|Vintage|Beach, Vintage|Romantic|Office, Vintage|Winter|Office, Vintage|Street|Beach, Casual|Boho|Romantic,
    Romantic|Beach|Office, Romantic|Winter|Office, Romantic|Street|Beach, Casual|Party, Party|Office,
    Party|Winter|Office, Party|Street|Beach, Casual|Beach|Office, Romantic|Office, Boho|Winter|Office,
    Street|Beach|Office, Casual|Party|Boho, Party|Beach|Office, Party|Winter|Office, Party|Street|Beach,
    Casual|Party|Beach},
    // 3: gowns
    {0,
    Formal|Romantic|Goth, Formal|Party|Romantic, Formal|Romantic, Formal|Vintage|Romantic, Formal|Boho|Romantic,
    Formal|Party|Romantic, Formal|Party|Beach, Formal|Party|Romantic, Formal|Party|Vintage, Formal|Party|Boho,
    Formal|Romantic|Office, Formal|Party|Office, Formal|Romantic|Office, Formal|Vintage|Office, Formal|Boho|Office,
    Formal|Party|Romantic, Formal|Party|Romantic, Formal|Party|Romantic, Formal|Party|Vintage, Formal|Party|Boho,
    Formal|Romantic|Beach},
    // 4: hairstyles
    {0,
    Vintage|Goth|Office, Casual|Goth, Romantic|Beach, Sporty|Romantic, Formal|Boho, Casual|Romantic|Street,
    Party|Boho|Vintage, Boho|Beach, Party|Street, Casual|Romantic|Beach, Party|Vintage|Office, Casual|Office,
    Romantic|Goth|Beach, Sporty|Goth, Formal|Beach, Casual|Romantic|Street, Party|Boho|Vintage, Boho|Romantic,
    Boho|Street, Casual|Romantic|Beach},
    // 5: handbags
    {0,
    Casual|Office, Vintage|Goth|Office, Boho|Goth|Office, Party|Romantic|Office, Formal|Party|Office,
    Boho|Street|Office, Casual|Romantic|Office, Boho|Vintage, Boho|Beach, Party|Romantic, Formal|Party|Beach,
    Party|Street, Casual|Beach|Office, Vintage|Goth|Beach, Boho|Goth|Beach, Party|Romantic|Beach, Formal|Party|Beach,
    Boho|Street|Beach, Casual|Vintage|Office, Boho|Vintage, Boho|Vintage|Beach},
    // 6: shoes
    {0,
    Formal|Party|Office, Casual|Romantic|Office, Sporty|Street|Goth, Street|Goth, Beach|Winter,
    Formal|Party|Romantic, Formal|Beach|Office, Casual|Romantic|Beach, Sporty|Street|Beach, Street|Goth|Beach,
    Party|Beach|Winter, Formal|Party|Beach, Formal|Vintage|Office, Casual|Vintage|Romantic, Sporty|Vintage|Street,
    Vintage|Street|Goth, Vintage|Beach|Winter, Formal|Party|Vintage, Formal|Romantic|Office, Casual|Romantic},
    // 7: belts
    {0,
    Beach|Office, Party|Vintage|Beach, Romantic|Beach|Office, Party|Street|Beach, Boho|Goth|Beach,
    Vintage|Beach|Office, Vintage|Romantic, Boho|Vintage|Romantic, Party|Vintage|Street, Boho|Vintage,
    Romantic|Beach|Office, Party|Vintage|Romantic, Romantic|Beach, Party|Romantic|Street, Boho|Romantic|Office,
    Party|Goth|Office, Party|Vintage|Goth, Party|Romantic|Beach, Party|Romantic|Street, Party|Boho},
    // 8: jackets
    {0,
    Party|Vintage|Office, Sporty|Vintage|Street, Party|Vintage|Winter, Casual|Vintage|Office, Boho|Vintage|Goth,
    Vintage|Goth|Winter, Romantic|Beach|Office, Sporty|Romantic|Street, Boho|Romantic|Winter, Casual|Romantic,
    Boho|Romantic, Vintage|Romantic|Winter, Party|Office, Party|Sporty|Street, Party|Winter, Casual|Party|Office,
    Party|Boho|Goth, Party|Vintage|Winter, Beach|Office, Sporty|Street|Office},
    // 9: scarves and collars
    {0,
    Vintage|Romantic|Office, Party|Romantic, Boho|Romantic|Winter, Casual|Romantic|Winter, Vintage|Romantic|Beach,
    Boho|Romantic|Goth, Party|Vintage|Office, Party|Romantic|Beach, Party|Boho|Winter, Casual|Party|Winter,
    Party|Vintage|Beach, Party|Boho, Vintage|Beach|Office, Party|Romantic|Office, Boho|Winter|Office,
    Casual|Winter|Office, Vintage|Beach|Office, Boho|Goth|Office, Party|Vintage|Office, Party|Romantic|Beach},
    {},
    // 11: eye colour
    {0,
    Party|Goth, Beach|Winter, Casual|Boho, Party|Romantic, Street|Goth, Boho, Vintage, Party|Romantic, Beach,
    Sporty|Beach, Sporty|Boho, Winter|Office, Goth, Casual|Office, Party|Goth, Beach|Winter, Casual|Boho,
    Party|Romantic, Street|Goth, Boho, Vintage, Party|Romantic, Beach, Sporty|Beach, Sporty|Boho, Winter|Office,
    Goth, Casual|Office},
    // 12: lips
    {0,
    Formal|Office, Party|Street, Party, Party|Goth, Vintage|Goth, Romantic, Casual, Sporty|Romantic, Casual|Beach,
    Formal, Party|Vintage, Formal|Office, Party|Street, Party, Party|Goth, Vintage|Goth, Romantic, Casual,
    Sporty|Romantic, Casual|Beach, Formal, Party|Vintage},
    // 13: eye shadow
    {0,
    Formal|Goth, Romantic|Beach, Party|Boho, Formal|Street, Casual|Beach, Party|Vintage, Formal|Party, Goth|Beach,
    Party|Romantic, Formal|Boho, Street|Beach, Casual|Party, Formal|Vintage, Party|Beach, Party|Goth,
    Formal|Romantic, Boho|Beach, Party|Street, Casual|Formal, Vintage|Beach, Party},
    // 14: lashes and liner
    {0,
    Casual|Sporty, Vintage|Office, Party|Goth, Party|Street, Casual|Sporty, Vintage|Office, Party|Goth, Party|Street,
    Casual|Sporty, Vintage|Office, Party|Goth, Party|Street, Casual|Sporty, Vintage|Office, Party|Goth, Party|Street,
    Casual|Sporty, Vintage|Office, Party|Goth, Party|Street},
    // 15: eye sparkle
    {0,
    Formal|Party, Party|Romantic, Beach|Winter, Party, Formal|Party, Party|Romantic, Beach|Winter, Party,
    Formal|Party, Party|Romantic, Beach|Winter, Party, Formal|Party, Party|Romantic, Beach|Winter, Party,
    Formal|Party, Party|Romantic, Beach|Winter, Party},
    // 16: blush
    {0,
    Boho|Romantic, Romantic|Winter, Vintage|Romantic, Casual|Sporty, Beach, Party, Romantic, Boho|Romantic,
    Romantic|Winter, Vintage|Romantic, Casual|Sporty, Beach, Party, Romantic, Boho|Romantic, Romantic|Winter,
    Vintage|Romantic, Casual|Sporty, Beach, Party, Romantic, Boho|Romantic, Romantic|Winter, Vintage|Romantic,
    Casual|Sporty, Beach, Party, Romantic},
    // 17: necklaces
    {0,
    Street|Goth|Office, Formal|Vintage|Office, Boho|Office, Romantic|Office, Party|Office, Street|Goth,
    Formal|Vintage, Boho, Romantic, Party, Street|Goth|Beach, Formal|Vintage|Beach, Boho|Beach, Romantic|Beach,
    Party|Beach, Vintage|Street|Goth, Formal|Vintage, Boho|Vintage, Vintage|Romantic, Party|Vintage},
    // 18: glasses
    {0,
    Party|Vintage|Office, Office, Party|Vintage|Goth, Party|Romantic|Goth, Party|Beach, Vintage|Beach|Office,
    Boho|Beach|Office, Party|Vintage|Beach, Party|Romantic|Beach, Party|Beach, Party|Vintage|Office,
    Vintage|Beach|Office, Party|Vintage, Party|Vintage|Romantic, Party|Vintage|Beach, Vintage|Romantic|Office,
    Romantic|Beach|Office, Party|Vintage|Romantic, Party|Boho|Romantic, Party|Romantic|Beach},
    // 19: earrings
    {0,
    Boho|Street|Beach, Formal|Romantic|Beach, Vintage|Beach, Casual|Beach, Party|Beach, Boho|Vintage|Street,
    Formal|Vintage|Romantic, Vintage, Casual|Vintage, Party|Vintage, Boho|Romantic|Street, Formal|Romantic,
    Vintage|Romantic, Casual|Romantic, Party|Romantic, Party|Boho|Street, Formal|Party|Romantic, Party|Vintage,
    Casual|Party, Party},
    // 20: brows
    {0,
    Formal|Office, Boho, Casual|Sporty, Goth, Street|Goth, Casual|Office, Party|Street, Boho, Casual|Sporty, Goth,
    Street|Goth, Casual|Office, Boho, Party|Street, Goth, Street|Goth, Casual|Office, Formal|Office, Boho,
    Casual|Sporty, Party|Street},
};

// The checked way into kItemStyles. The result can hold several bits, so test it with `&` rather
// than `==`: hairstyle 5 is Formal|Boho, 2 + 16 = 18, which equals neither style alone. A result
// of 0 shares no style with any theme or favourite, so dressFor adds neither bonus to such a
// piece.
constexpr StyleSet stylesOf(int category, int item) {
    // The category is tested first because it then indexes kItemCount; the short-circuit keeps a
    // bad category from reading outside that array. The item is held to its category's own count,
    // not to the row's width: hairstyles stop at 20, so item 21 gives 0 although the row has a
    // slot for it. The lock record runs to item 30, while a row's last index is 29, so such a
    // number would read past the row without this test.
    if (!isItemCategory(category) || item < 1 || item > kItemCount[category]) return 0;
    // Each row starts with a 0 for the bare look, so the item number is the index with nothing
    // subtracted. If a category's count is raised without adding tags to its row, the new items
    // read as 0 and nothing fails to compile, because unfilled slots are zeroed.
    return kItemStyles[category][item];
}

} // namespace catalogue
