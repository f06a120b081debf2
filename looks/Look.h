#pragma once
// A saved look: what the character wore in each of the twenty categories and in which colours, her skin
// tone, where she stood, how the game went, and when. Its picture card is kept beside it in the lookbook
// database.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "challenge/Ribbon.h"
#include "model/Look.h"

namespace looks {

inline constexpr int kCategories = 20;

enum class Mode { Single, Battle };

// The ribbon a challenge's show gave the player's look.
using challenge::Ribbon;
using challenge::ribbonName;
using challenge::ribbonNamed;

struct Look {
    int64_t id = 0;  // given by the database; never reused
    Mode mode = Mode::Single;
    std::array<int, kCategories + 1> items{};    // [1..20], as DressupSetItem holds them; [0] unused
    std::array<int, kCategories + 1> colours{};  // [1..20]: the swatch of each category's piece, 0: its own
    int skin = 0;                                // the skin tone, 0: the default one
    int background = 1;                          // 1..27
    std::optional<int> score;                  // out of 10, when saved from a score board
    std::optional<bool> won;                   // the battle's result, when there was one
    std::optional<int> brief;                  // the challenge's brief, when saved after its show
    std::optional<double> stars;               // the stars the show gave it, 0.0 to 5.0, one decimal
    Ribbon ribbon = Ribbon::None;
    int64_t savedMs = 0;                       // the game's wall clock, milliseconds since the Unix epoch
    int cardWidth = 0, cardHeight = 0;         // the card picture's size in pixels
};

inline const char* modeName(Mode m) { return m == Mode::Battle ? "battle" : "single"; }

// "2026-01-01" in local time.
std::string lookDate(int64_t savedMs);

// Whether every value lies where the game can show it: items within their category, swatches and skin
// tone among the palette's, the background among the 27, a score out of 10 and stars out of 5. Stored
// looks are outside input (the file can be edited).
bool isShowable(const Look& look);

// The look as the value the game dresses the character in (items through the dressing rule, colours,
// skin, background); and the items, colours, skin and background of `worn` written into `look`.
model::Look wornLook(const Look& look);
void setWorn(Look& look, const model::Look& worn);

} // namespace looks
