/*
 * Stacks her layers as child sprites on one body sprite, then changes their pictures, visibility
 * and colours to match a look. build() comes first; until then showCategory() and
 * setSkinTransform() return without effect. show() passes the look through showCategory() category
 * by category, with outfits 1 to 3 handled together, and sets the skin last. An empty transform
 * gives a layer its own colours back.
 */
#include "rig/CharacterRig.h"

#include "rig/Recolour.h"

#include "ui/Kit.h"

namespace rig {

using catalogue::isExclusiveOutfit;
using catalogue::isMakeupCategory;
using catalogue::kBackgroundCategory;
using stage::Sprite;

void CharacterRig::build(Sprite* body, Unworn unworn) {
    body_ = body;
    // A rig can be built again on another body, so pointers to the former body's children are
    // dropped first.
    notSkin_ = nullptr;
    unworn_ = unworn;
    layers_.fill(nullptr);
    overlays_.fill(nullptr);
    auto add = [body](const std::string& picture, stage::Vec2 at, int z) { return ui::addSprite(body, picture, at, 1, z); };
    auto makeup = [this](int m) -> Sprite*& { return layers_[kBackgroundCategory + m]; };
    // Order and z decide what covers what: eyes behind the face, outfits below the hands, the "_2" parts
    // of the exclusive outfits above them.
    add("PlayAreaCharcterEyeBackPart.png", {catalogue::kEyeBackSpot.x, catalogue::kEyeBackSpot.y}, -1);
    makeup(1) = add(makeupPicture(1, 0), kMakeupSpots[1], -1);
    // Sprites with the same z stack in the order they are added, so sorting this list could change
    // which part covers which.
    for (int m : {2, 4, 5, 3, 6}) makeup(m) = add(makeupPicture(m, 0), kMakeupSpots[m], 1);
    makeup(8) = add(makeupPicture(8, 0), kMakeupSpots[8], 2);
    for (int m : {9, 10}) makeup(m) = add(makeupPicture(m, 0), kMakeupSpots[m], 1);
    layers_[6] = add(dressupPicture(6, 0), kOutfitSpots[6], 1);
    layers_[1] = add(dressupPicture(1, 0), kOutfitSpots[1], 1);
    layers_[2] = add(dressupPicture(2, 1), kOutfitSpots[2], 1);
    // Of outfits 1 to 3, the first alone shows at the start.
    layers_[2]->setVisible(false);
    layers_[3] = add(dressupPicture(3, 0), kOutfitSpots[3], 1);
    layers_[3]->setVisible(false);
    makeup(7) = add(makeupPicture(7, 0), kMakeupSpots[7], 1);
    hands_ = add(kHandsPicture, ui::half(body->contentSize()), 1);
    layers_[5] = add(dressupPicture(5, 0), kOutfitSpots[5], 1);
    add(dressupPicture(5, 0), kOutfitSpots[5], 1);  // the cover above the hand; never changes
    for (int d : {8, 7, 9, 4}) layers_[d] = add(dressupPicture(d, 0), kOutfitSpots[d], 1);
    for (int d = 1; d <= 3; ++d) {
        // The picture is a stand-by: showExclusiveOutfits sets the "_2" picture when the part is
        // to show.
        overlays_[d] = add(dressupPicture(d, 0), kOutfitSpots[d], 1);
        overlays_[d]->setVisible(false);
    }
    if (unworn_ == Unworn::Hidden)
        for (int d = 5; d <= 9; ++d) layers_[d]->setVisible(false);
}

// The caller owns the returned body and must keep it alive while the rig is used, as the rig holds
// plain pointers into it.
std::unique_ptr<Sprite> CharacterRig::createBody(CharacterRig& rig, Unworn unworn) {
    auto body = Sprite::create(kBodyPicture);
    rig.build(body.get(), unworn);
    return body;
}

void CharacterRig::show(const model::Look& look) {
    // Category 1 stands for outfits 1 to 3, so the loop starts at 4.
    showCategory(look, 1);
    for (int c = 4; c <= catalogue::kCategories; ++c)
        if (catalogue::isItemCategory(c)) showCategory(look, c);
    setSkinTransform(skinTransform(look.skin()));
}

void CharacterRig::showCategory(const model::Look& look, int c) {
    if (!body_) return;
    if (isExclusiveOutfit(c)) {
        showExclusiveOutfits(look);
        for (int d = 1; d <= 3; ++d) setColourTransform(d, swatchTransform(d, look.item(d), look.colour(d)));
        return;
    }
    Sprite* l = layer(c);
    if (!l) return;
    const int item = look.item(c);
    // Set before the unworn check, so an emptied category loses its old colour too.
    l->setColorTransform(swatchTransform(c, item, look.colour(c)));
    if (isMakeupCategory(c)) {
        l->setPicture(makeupPicture(c - kBackgroundCategory, item));
        return;
    }
    if (unworn_ == Unworn::Hidden && c >= 5) l->setVisible(item != 0);
    // A layer hidden here keeps its last picture, and wornPicture() still reports it.
    if (unworn_ == Unworn::Hidden && c >= 5 && item == 0) return;
    l->setPicture(dressupPicture(c, item));
}

void CharacterRig::showExclusiveOutfits(const model::Look& look) {
    const int shown = look.shownExclusiveOutfit();
    for (int d = 1; d <= 3; ++d) {
        layers_[d]->setVisible(d == shown);
        overlays_[d]->setVisible(look.showsOverlay(d));
        if (look.showsOverlay(d)) overlays_[d]->setPicture(dressupOverlayPicture(d, look.item(d)));
    }
    // The index must be 1 to 3, as layers_[0] is never filled.
    layers_[shown]->setPicture(dressupPicture(shown, look.item(shown)));
}

void CharacterRig::setColourTransform(int c, std::optional<stage::ColorMatrix> m) {
    if (Sprite* l = layer(c)) l->setColorTransform(m);
    if (Sprite* o = overlay(c)) o->setColorTransform(m);
}

void CharacterRig::setSkinTransform(std::optional<stage::ColorMatrix> m) {
    if (!body_) return;
    body_->setColorTransform(m);
    hands_->setColorTransform(m);
    // z 0: right above the body, below every item layer.
    if (m && !notSkin_) notSkin_ = ui::addSprite(body_, kNotSkinPicture, ui::half(body_->contentSize()), 1, 0);
    // Back in tone 0 the sprite is hidden, not removed, and serves the next tone.
    if (notSkin_) notSkin_->setVisible(m.has_value());
}

Sprite* CharacterRig::layer(int c) const { return catalogue::isItemCategory(c) ? layers_[c] : nullptr; }

Sprite* CharacterRig::overlay(int d) const { return isExclusiveOutfit(d) ? overlays_[d] : nullptr; }

std::string CharacterRig::wornPicture(int c) const {
    const Sprite* l = layer(c);
    return l ? l->picture() : std::string();
}

} // namespace rig
