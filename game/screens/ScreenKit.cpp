/*
 * Builds and moves the popup layers and places the sponsor, more-games and icon-ad pieces on a
 * scene's root. A popup starts at its parked position; the two slide functions run a move between
 * that position and the open one and call back when it ends. The picture names are shared by the
 * builders and the preload list, so the two cannot disagree.
 */
#include "screens/ScreenKit.h"

#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "platform/CrossPromo.h"

using namespace stage;
using ui::hits;
using ui::pulse;
using ui::sprite;

namespace screens {

namespace {
const char* const kSponsorButton = "YoutubeButton.png";
const char* const kIconAdMarker = "Ad_icon.png";
} // namespace

// Both places have the same x, so a slide is purely vertical. They are worked out again at each
// call, from the layer position at that moment.
Vec2 popupParked() { return {GameLayerPositionX, GameLayerPositionY + 1500}; }
Vec2 popupOpen() { return {GameLayerPositionX, GameLayerPositionY}; }

Layer* addParkedPopup(Node* root, int z, Sprite** dim) {
    auto layer = Layer::create();
    layer->setScale(fitScale());
    layer->setPosition(popupParked());
    auto* popup = root->add(std::move(layer), z);
    auto shade = sprite("Transprant_Image.png", designPoint(320, 568));
    shade->setOpacity(0);
    *dim = popup->add(std::move(shade));
    return popup;
}

void slideIn(Node* popup, std::function<void()> arrived) {
    popup->runAction(act::seq(act::easeBackOut(act::moveTo(0.5f, popupOpen())), act::call(std::move(arrived))));
}

void slideOut(Node* popup, std::function<void()> gone) {
    popup->runAction(act::seq(act::easeBackIn(act::moveTo(0.5f, popupParked())), act::call(std::move(gone))));
}

Sprite* addSponsorButton(Node* root, Vec2 pos) {
    auto* button = root->add(sprite(kSponsorButton, pos, 0.5f), 12);
    // With fitScale at 1 the button swings between 0.6 and 0.5, half a second each way.
    button->runAction(pulse(0.5f, fitScale() * 0.6f, fitScale() * 0.5f));
    return button;
}

// Tests with hits, not hitsEnabled, so the button's opacity plays no part.
bool pressSponsor(Node* button, const Touch& touch) {
    if (!hits(button, touch)) return false;
    playEffect("chat.mp3");
    AdSponsor::showVideoSponsorAds();
    return true;
}

void pressMoreGames(Node* button) {
    tapSound();
    ui::pressEffect(button, [] { crossPromo().showMoreApps(); }, 0.2f);
}

std::vector<std::string> withKitPictures(std::vector<std::string> pictures) {
    pictures.push_back(kSponsorButton);
    if (crossPromo().isIconAdLoaded()) pictures.push_back(kIconAdMarker);
    return ui::withBottomStrip(std::move(pictures));
}

// Callers must expect null, which means that no icon ad was loaded when the screen asked.
Sprite* addIconAd(Node* root, Vec2 markerPos, Vec2 adPos) {
    if (!crossPromo().isIconAdLoaded()) {
        crossPromo().hideIconAd();
        return nullptr;
    }
    const float ls = layoutScale();
    auto* marker = root->add(sprite(kIconAdMarker, markerPos, ls), 10);
    marker->runAction(pulse(0.5f, ls, ls * 0.9f));
    crossPromo().showIconAd(adPos.x, adPos.y, 100, 100);
    return marker;
}

} // namespace screens
