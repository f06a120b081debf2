#pragma once
// The colours a look can be restyled in: the swatches an item is coloured with and the skin tones of the
// character, and the colour family of every item (from its own base colour, ItemColours.h). Plain data:
// the atelier's palette, the commands that list them and the dress codes of challenges all read these.
#include <cstdint>
#include <iterator>
#include <string>

namespace palette {

// Swatches come in families; a dress code asks for one ("something blue"). `Own` is only swatch 0's:
// an item in its own colours belongs to the family of its base colour.
enum class Family { Own, Reds, Pinks, Oranges, Yellows, Greens, Blues, Purples, Neutrals, Metallics };
inline constexpr int kFamilies = 10;
// "reds", "pinks", ... ("own" for swatch 0).
const char* familyName(Family f);

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb rgbOf(uint32_t hex) { return {uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex)}; }
// "#rrggbb".
std::string rgbText(uint32_t hex);

struct Swatch {
    int id;
    const char* name;
    uint32_t rgb;
    Family family;
};

// Id 0 leaves an item in its own colours (its rgb stands for that in the list: white, no tint).
inline constexpr Swatch kSwatches[] = {
    {0, "own colours", 0xFFFFFF, Family::Own},
    {1, "cherry", 0xD32F2F, Family::Reds},
    {2, "scarlet", 0xF0362B, Family::Reds},
    {3, "wine", 0x8E2438, Family::Reds},
    {4, "blush", 0xF8BBD0, Family::Pinks},
    {5, "rose", 0xF06292, Family::Pinks},
    {6, "fuchsia", 0xD81B8C, Family::Pinks},
    {7, "peach", 0xFFB38A, Family::Oranges},
    {8, "tangerine", 0xF57C00, Family::Oranges},
    {9, "rust", 0xB7472A, Family::Oranges},
    {10, "lemon", 0xFFE45C, Family::Yellows},
    {11, "mustard", 0xD4A017, Family::Yellows},
    {12, "butter", 0xFFF1A8, Family::Yellows},
    {13, "mint", 0x98E2C6, Family::Greens},
    {14, "emerald", 0x2E8B57, Family::Greens},
    {15, "olive", 0x708238, Family::Greens},
    {16, "sage", 0x9CAF88, Family::Greens},
    {17, "sky", 0x87CEEB, Family::Blues},
    {18, "cobalt", 0x1F4FB4, Family::Blues},
    {19, "navy", 0x1B2A5C, Family::Blues},
    {20, "teal", 0x1F8A8A, Family::Blues},
    {21, "lavender", 0xB9A3E3, Family::Purples},
    {22, "violet", 0x7B3FBF, Family::Purples},
    {23, "iris", 0x6650B8, Family::Purples},
    {24, "plum", 0x6B2D5C, Family::Purples},
    {25, "white", 0xF7F5F0, Family::Neutrals},
    {26, "cream", 0xEFE3C8, Family::Neutrals},
    {27, "camel", 0xC19A6B, Family::Neutrals},
    {28, "grey", 0x9A9AA2, Family::Neutrals},
    {29, "chocolate", 0x5D3A24, Family::Neutrals},
    {30, "black", 0x1C1A1F, Family::Neutrals},
    {31, "gold", 0xD4AF37, Family::Metallics},
    {32, "silver", 0xC0C0C8, Family::Metallics},
    {33, "rose gold", 0xE0A899, Family::Metallics},
    {34, "bronze", 0xCD7F32, Family::Metallics},
};
inline constexpr int kSwatchCount = int(std::size(kSwatches));

// A skin tone: the fill, its shade and the outline drawn round it. Tone 0 is the one the character's
// pictures are painted in; the others are reached from it by a colour transform.
struct SkinTone {
    int id;
    const char* name;
    uint32_t tone, shade, line;
};

// From fair to deep.
inline constexpr SkinTone kSkinTones[] = {
    {0, "porcelain", 0xF9D9C6, 0xE2A98F, 0xB97A66},
    {1, "fair", 0xF1C09E, 0xD49A76, 0xA56E50},
    {2, "light", 0xE8B48E, 0xC98F6A, 0x9A6547},
    {3, "honey", 0xD9A27A, 0xB97F58, 0x8A5A3C},
    {4, "tan", 0xC08660, 0xA06A47, 0x754A31},
    {5, "brown", 0x9C6B4E, 0x7E5239, 0x5A3828},
    {6, "deep brown", 0x7A4E36, 0x623C28, 0x42271A},
    {7, "deep", 0x5A3726, 0x472A1C, 0x2E1A10},
};
inline constexpr int kSkinToneCount = int(std::size(kSkinTones));

constexpr bool idsAreIndices() {
    for (int i = 0; i < kSwatchCount; ++i)
        if (kSwatches[i].id != i || (i == 0) != (kSwatches[i].family == Family::Own)) return false;
    for (int i = 0; i < kSkinToneCount; ++i)
        if (kSkinTones[i].id != i) return false;
    return true;
}
static_assert(idsAreIndices(), "swatch and skin tone ids are their places in the tables; only swatch 0 is Own");

constexpr bool isSwatch(int id) { return id >= 0 && id < kSwatchCount; }
constexpr bool isSkinTone(int id) { return id >= 0 && id < kSkinToneCount; }

// The family whose swatches lie nearest to `rgb` (by how far apart the eye sees them); metallics are
// never guessed from a colour alone (a yellow dress is not gold).
Family nearestFamily(uint32_t rgb);
// The colour family of item `item` of category `category` in its own colours (Own for no item).
Family itemFamily(int category, int item);
// The family an item shows when coloured with swatch `swatch` (0: its own).
Family wornFamily(int category, int item, int swatch);

} // namespace palette
