#pragma once
// The look the challenge's screens share (the atelier's strip and card, the runway): the show's font and
// gold, shadowed text and plain colour boxes, in the parent's own units.
#include <string>

#include "stage.h"

namespace challenge::kit {

inline constexpr const char* kFont = "BRITANIC.TTF";
inline constexpr stage::Color3B kGold{246, 196, 83};
// Dark text on gold.
inline constexpr stage::Color3B kInk{40, 26, 50};

stage::Label* addText(stage::Node* parent, const std::string& s, float size, stage::Vec2 at,
                      stage::Color3B colour = stage::Color3B::white(), int z = 0);
// A plain box with its bottom left corner at `at`.
stage::ColorLayer* addBox(stage::Node* parent, stage::Color4B colour, stage::Vec2 at, stage::Size size, int z = 0);

} // namespace challenge::kit
