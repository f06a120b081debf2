#pragma once
// The dressing room's model: the catalogue's facts in the game's terms (engine points, picture names),
// shared by the player's look and the opponent's.
#include <array>
#include <string>

#include "model/ItemCatalogue.h"
#include "rig/CharacterRig.h"
#include "stage.h"

namespace play {

// The catalogue's facts under the dressing room's names.
using catalogue::kBackgroundCategory;
using catalogue::kBackgrounds;
using catalogue::kCategories;
using catalogue::kItemCount;
using catalogue::kItemSlots;
using catalogue::isExclusiveOutfit;
using catalogue::isItemCategory;
using catalogue::isMakeupCategory;
using catalogue::isOutfitCategory;
using catalogue::itemPriceOf;
using catalogue::outfitHasOverlay;

using rig::dressupOverlayPicture;
using rig::dressupPicture;
using rig::makeupPicture;
inline std::string itemThumbPicture(int c, int l) {
    return l == 0 ? std::string("PlayAreaSubPenalThumb_0_0.png") : stage::format("PlayAreaSubPenalThumb_%d_%d.png", c, l);
}
inline std::string backgroundPicture(int index) { return stage::format("PlayAreaBg_%d.png", index); }
// Main thumbnail i of a row (1 outfit, 2 makeup), normal or highlighted.
inline std::string mainThumbPicture(int row, int i, bool highlighted) {
    return stage::format(row == 1 ? "DressupPenalThumb_%d_%d.png" : "MakeupPenalThumb_%d_%d.png", i,
                         highlighted ? 2 : 1);
}

// Where the item layers sit in the character's own coordinates, as engine points.
using rig::kMakeupSpots;
using rig::kOutfitSpots;

} // namespace play
