// Dressing the character: recognising an item tap, the lock and price rules, paying for an item, the
// exclusive outfits with their "_2" parts, the apply animations with their bursts, and removal.
#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "play/PlayArea.h"
#include "play/PlayAreaKit.h"

using namespace stage;
using namespace play;

void PlayArea::ItemTouchEnded(Vec2 world) {
    const int c = currentCategory;
    if (isTouchLockOn() || state_.battleResultOpen || c == 0 || (c == kBackgroundCategory && currentRow == 1)) return;
    // A popup or the score board covers the strip: a tap on it must not reach the items behind it.
    if (state_.anyPopupOpen() || state_.scoreOpen) return;
    if (!isItemCategory(c) || !itemStrips[c]) return;
    // A tap, not a drag: the strip scrolls by itself on a drag.
    if (touchDownPoint.distance(convertToNodeSpace(world)) >= 10) return;
    ScrollView* strip = itemStrips[c];
    const Rect area(strip->position(), strip->viewSize());
    if (!area.containsPoint(subPanel->convertToNodeSpace(world))) return;
    const Vec2 inContent = strip->convertToNodeSpace(world) - strip->contentOffset();
    for (int l = 0; l <= itemCount[c]; ++l) {
        if (l == selectedItem) continue;
        if (itemThumbs[c][l] && itemThumbs[c][l]->boundingBox().containsPoint(inContent)) {
            ItemTapped(l);
            return;
        }
    }
}

void PlayArea::ItemTapped(int l) {
    const int c = currentCategory;
    Sprite* thumb = itemThumbs[c][l];
    lockTouch(0.7f);
    playEffect("Tap Button.mp3");
    const int previous = selectedItem;
    selectedItem = l;
    if (l == 0) {
        DressupSetItem[c] = 0;
        ui::pressEffect(thumb, [this, c] { RemoveItem(c); });
        return;
    }
    const bool locked = badgeShown(c, l);
    const bool byVideo = catalogue::lockOf(l) == catalogue::Lock::Video;
    if (locked && byVideo && LockManage) {
        unlockByVideo = true;
        infoOpen(RoomPopup::MoreCoins);
        return;
    }
    if (locked && !byVideo && itemPrice[l] > TotalCoin) {
        ui::pressEffect(thumb, [this] {
            unlockByVideo = false;
            infoOpen(RoomPopup::MoreCoins);
        });
        return;
    }
    if (locked && !byVideo && !BuyItem(c, l)) {
        selectedItem = previous; // nothing changed, so the same tap may be tried again
        return;
    }
    DressupSetItem[c] = l;
    if (isExclusiveOutfit(c)) previewButton->setVisible(true);
    ApplyItem(c, l);
}

bool PlayArea::BuyItem(int c, int l) {
    // The coins and the unlock commit together or not at all: a process stopped between two separate
    // writes would keep the payment and lose the item. The item is sold only once both are stored, so
    // that what the player sees is always what is saved.
    const model::Purchase bought = wardrobe().buy(c, l);
    if (bought == model::Purchase::NotEnoughCoins) return false;  // the tap checked the price first
    if (bought == model::Purchase::NotSaved) {
        log("dressing room: the purchase of item %d of category %d could not be saved and was not made", l, c);
        stage::system().messageBox("", "Your purchase could not be saved, so nothing was bought. Please try again.");
        return false;
    }
    itemBadges[c][l]->setVisible(false);
    setCoinLabel();
    return true;
}

void PlayArea::ApplyItem(int c, int l) {
    Sprite* thumb = itemThumbs[c][l];
    if (isOutfitCategory(c)) {
        ui::pressEffect(thumb, [this, c, l] {
            flashSprite->runAction(act::seq(
                act::call([this, c, l] { flashSprite->setPicture(dressupPicture(c, l)); }),
                act::place(outfitSpots[c]), act::call([this] { flashSprite->setScale(1.1f); }),
                act::scaleTo(0.2f, 1), act::call([this, c, l] {
                    model::Look look = model::Look::fromItems(DressupSetItem);
                    look.wear(c, l);
                    // The record follows the rule as the new outfit shows: the other two come off.
                    if (isExclusiveOutfit(c)) look.toItems(DressupSetItem);
                    rig.showCategory(look, c);
                }),
                act::call([this] { flashSprite->setScale(0); }), act::call([this, c] { ItemBurst(c); })));
        });
        return;
    }
    ui::pressEffect(thumb, [this, c, l] {
        Sprite* layer = rig.layer(c);
        model::Look look;
        look.wear(c, l);
        rig.showCategory(look, c);
        const int m = c - kBackgroundCategory;
        const float s = layer->scale();
        const float pop = (m >= 3 && m <= 6) ? 0.5f : m == 2 ? 1.0f : 0.0f;
        if (pop > 0) {
            layer->setScale(s + pop);
            layer->runAction(act::scaleTo(0.3f, s));
        }
        layer->runAction(act::seq(act::delay(0.3f), act::call([this, c] { ItemBurst(c); })));
    });
}

void PlayArea::ItemBurst(int c) {
    const Vec2 spot = isOutfitCategory(c) ? outfitSpots[c] : makeupSpots[c - 10];
    const float x = spot.x, y = spot.y;
    const float w = isMakeupCategory(c) ? rig.layer(c)->contentSize().width : 0;
    Vec2 at{x, y};
    ParticleSystem* extra = nullptr;
    Vec2 extraAt;
    switch (c) {
    case 4: at = {x, y + 310}; break;
    case 6: at = {x + 100, y}; extra = extraParticles[0]; extraAt = {x - 100, y}; break;
    case 7: at = {x + 270, y - 150}; extra = extraParticles[1]; extraAt = {x - 230, y + 100}; break;
    case 8: at = {x + 300, y - 50}; extra = extraParticles[2]; extraAt = {x - 270, y + 150}; break;
    case 11: at = {x + w * 0.5f, y}; extra = extraParticles[3]; extraAt = {x - w * 0.5f, y}; break;
    case 13:
    case 14: at = {x + w / 3, y}; extra = extraParticles[3]; extraAt = {x - w / 3, y}; break;
    case 15: at = {x + w * 0.25f, y + 20}; extra = extraParticles[4]; extraAt = {x - w * 0.25f, y + 20}; break;
    case 18: at = {x + w * 0.5f, y}; extra = extraParticles[4]; extraAt = {x - w * 0.5f, y}; break;
    default: break;
    }
    itemParticles[c]->setPosition(at);
    if (extra) {
        extra->setPosition(extraAt);
        extra->resetSystem();
    }
    itemParticles[c]->resetSystem();
    playEffect("particle 1.mp3");
}

void PlayArea::RemoveItem(int c) {
    // The bare look of the category; for the exclusive outfits, the bare outfit 1 whichever was worn.
    rig.showCategory(model::Look(), c);
}
