#pragma once
// A saved look: what the character wore in each of the twenty categories, where she stood, how the game
// went, and when. Its picture card is kept beside it in the lookbook database.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace looks {

inline constexpr int kCategories = 20;

enum class Mode { Single, Battle };

struct Look {
    int64_t id = 0;  // given by the database; never reused
    Mode mode = Mode::Single;
    std::array<int, kCategories + 1> items{};  // [1..20], as DressupSetItem holds them; [0] unused
    int background = 1;                        // 1..27
    std::optional<int> score;                  // out of 10, when saved from a score board
    std::optional<bool> won;                   // the battle's result, when there was one
    int64_t savedMs = 0;                       // the game's wall clock, milliseconds since the Unix epoch
    int cardWidth = 0, cardHeight = 0;         // the card picture's size in pixels
};

inline const char* modeName(Mode m) { return m == Mode::Battle ? "battle" : "single"; }

// "2026-01-01" in local time.
std::string lookDate(int64_t savedMs);

// Whether every value lies where the game can show it: items within their category, the background
// among the 27 and a score out of 10. Stored looks are outside input (the file can be edited).
bool isShowable(const Look& look);

} // namespace looks
