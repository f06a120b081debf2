#pragma once
// A look's picture card: the character wearing the look on its background, framed, with the score and
// its stars when it has one, the date and the word "Lookbook". Drawn by the engine's software renderer
// from the content pack's own pictures and fonts (the director's caches); nothing of the screen around
// the game (bars, ads, popups) is in it.
#include <cstdint>
#include <vector>

#include "looks/Look.h"
#include "stage.h"

namespace looks {

inline constexpr int kCardWidth = 720;
inline constexpr int kCardHeight = 1280;
// The deep-rose frame's width, and the top of the band at the card's foot (the date and the score):
// the figure stands between the band and the title, feet included.
inline constexpr float kCardFrame = 26;
inline constexpr float kCardBandTop = kCardFrame + 4 + 136 + 4;

// The card's node tree in a world of kCardWidth x kCardHeight units (one unit a pixel), y up.
std::unique_ptr<stage::Node> buildCard(const Look& look);
// The card drawn; empty when no software renderer is available.
stage::Image drawCard(const Look& look);
// The card as a PNG; false when it could not be drawn or encoded.
bool drawCardPng(const Look& look, std::vector<uint8_t>* png);

// Stars out of five for a score out of ten (half the score, rounded up).
constexpr int starsFor(int score) { return score <= 0 ? 0 : score >= 10 ? 5 : (score + 1) / 2; }

} // namespace looks
