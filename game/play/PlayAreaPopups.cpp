// The six popups of the dressing room, built hidden with the scene and opened and closed by name.
// Popups 1 to 5 share one animation and the full-screen touch blocker; popup 6 has its own.
#include "app/GameApp.h"
#include "app/GameState.h"
#include "play/PlayArea.h"
#include "play/PlayAreaKit.h"

using namespace stage;
using namespace play;

// The close button starts at scale 0 because infoOpen grows it last, after the popup itself has
// settled.
void PlayArea::infoCreate() {
    const float fit = fitScale();
    infoLayer = addPlainLayer(this, 0, 200);
    infoPopup = addSprite(infoLayer, "InfoPopup.png", designPoint(320, 568), fit);
    infoCloseButton = addSprite(infoLayer, "InfoCloseBtn.png", designPoint(324, 269), 0);
}

// Unlike the other five, this popup opens to scale 1 instead of the screen's fit. The buttons'
// opacity also tells its state: 254 as built, 255 once infoOpen's animation has finished, 0 after
// infoClose.
void PlayArea::OppDPRunnCreate() {
    oppDoneLayer = addPlainLayer(this, 0, 0);
    oppDonePopup = addSprite(oppDoneLayer, "OpPoDP_Popup.png", designPoint(317, 260), 1);
    restyleButton = addSprite(oppDoneLayer, "OpPoDP_Popup_Restyle.png", designPoint(160, 215), 1);
    restyleButton->setOpacity(254);
    submitAnywayButton = addSprite(oppDoneLayer, "OpPoDP_Popup_Submit_Anyway.png", designPoint(440, 215), 1);
    submitAnywayButton->setOpacity(254);
}

// One popup with two faces: short of coins, or an item to unlock by video. The rays and the item
// preview are hidden here, and infoOpen picks the face from unlockByVideo at each opening,
// replacing the preview's first picture when it is shown.
void PlayArea::MoreCoinPopupCreate() {
    const float fit = fitScale();
    moreCoinLayer = addPlainLayer(this, 0, 200);
    moreCoinPopup = addSprite(moreCoinLayer, "MoreCoinPopup.png", designPoint(320, 568), fit);
    moreCoinVideoButton = addSprite(moreCoinLayer, "TimeUPPopupWatchVideoBtn.png", designPoint(320, 305), fit);
    // The sign is a child of the button, so its position is in the button's own coordinates and it
    // scales along with it.
    moreCoinVideoSign = addSprite(moreCoinVideoButton, "TimeUPPopupBtnAnm_1.png", {177, 64}, 1);
    moreCoinVideoSign->runAction(videoSignAnimation());
    moreCoinRays = addSprite(moreCoinLayer, "ScoreRoundAnimation.png", designPoint(327, 490), fit * 0.8f);
    moreCoinRays->setVisible(false);
    // The count is the largest 32-bit unsigned value; at ten seconds a turn the repeat in effect
    // never ends.
    moreCoinRays->runAction(act::repeat(act::rotateTo(10, 720), 4294967295u));
    moreCoinItemPreview = addSprite(moreCoinLayer, "PlayAreaSubPenalThumb_1_1.png", designPoint(327, 490), fit);
    moreCoinItemPreview->setVisible(false);
    moreCoinCloseButton = addSprite(moreCoinLayer, "BtnClose.png", designPoint(575, 810), 0);
}

void PlayArea::NotCmplatePopupCreate() {
    const float fit = fitScale();
    notCompleteLayer = addPlainLayer(this, 0, 200);
    notCompletePopup = addSprite(notCompleteLayer, "DressNotComplatePopup.png", designPoint(320, 568), fit);
    notCompleteButton = addSprite(notCompleteLayer, "DressNotComplatePopupBtn.png", designPoint(320, 390), fit);
}

// The video button is there from the start, while the submit button begins at scale 0 and grows in
// late through popup().
void PlayArea::TimeUpPopupCreate() {
    const float fit = fitScale();
    timeUpLayer = addPlainLayer(this, 0, 200);
    timeUpPopup = addSprite(timeUpLayer, "TimeUPPopup.png", designPoint(320, 568), fit);
    timeUpVideoButton = addSprite(timeUpLayer, "TimeUPPopupWatchVideoBtn.png", designPoint(326, 424), fit);
    timeUpVideoSign = addSprite(timeUpVideoButton, "TimeUPPopupBtnAnm_1.png", {177, 64}, 1);
    timeUpVideoSign->runAction(videoSignAnimation());
    timeUpSubmitButton = addSprite(timeUpLayer, "TimeUPPopupSubmitBtn.png", designPoint(320, 300), 0);
}

void PlayArea::TakeTimePopupCreate() {
    const float fit = fitScale();
    takeTimeLayer = addPlainLayer(this, 0, 200);
    takeTimePopup = addSprite(takeTimeLayer, "TackTimePopup.png", designPoint(320, 568), fit);
    takeTimeButton = addSprite(takeTimeLayer, "TackTimePopupBtn.png", designPoint(323, 399), 0);
}

// Opens a popup by name. The first five share the code at the end: blocker up, layer in, late
// button last. OpponentDone has its own animation and returns early. A popup whose layer was not
// created is left alone and not marked open.
void PlayArea::infoOpen(RoomPopup n) {
    setStripsTouchEnabled(true);
    const float fit = fitScale();
    const Popup p = popup(n);
    if (!p.layer) return;
    state_.setOpen(n, true);
    switch (n) {
    case RoomPopup::TakeTime:
        // Set before the time-up popup closes, so that the touch blocker stays up between the two.
        infoClose(RoomPopup::TimeUp);
        break;
    case RoomPopup::MoreCoins:
        if (unlockByVideo) {
            moreCoinPopup->setPicture("MoreCoinPopup_1.png");
            moreCoinRays->setVisible(true);
            moreCoinItemPreview->setVisible(true);
            moreCoinItemPreview->setPicture(itemThumbPicture(currentCategory, selectedItem));
        } else {
            moreCoinPopup->setPicture("MoreCoinPopup.png");
            moreCoinRays->setVisible(false);
            moreCoinItemPreview->setVisible(false);
        }
        // The button kept its full size from the last opening; without the reset it would be there
        // at once instead of growing in late.
        moreCoinCloseButton->setScale(0);
        break;
    case RoomPopup::OpponentDone:
        playEffect("pop up Window open.mp3");
        lockTouch(0.6f);
        oppDoneLayer->runAction(act::seq(act::easeBackOut(act::scaleTo(0.5f, 1)), act::call([this] {
                                             restyleButton->setOpacity(255);
                                             submitAnywayButton->setOpacity(255);
                                         })));
        // Must not fall through: this popup has no late button, so the shared code would call
        // through a null pointer, and it would raise the touch blocker too.
        return;
    default: break;
    }
    Sprite* lateButton = p.lateButton;
    touchBlocker->runAction(act::scaleTo(0.3f, fit));
    // The layer takes 0.5 s and then rests for 1 s, so the late button starts to grow at 1.5 s and
    // is full size at 1.8 s.
    p.layer->runAction(act::seq(act::easeElasticInOut(act::scaleTo(0.5f, fit), 0.3f), act::delay(1),
                                act::call([lateButton, fit] { lateButton->runAction(act::scaleTo(0.3f, fit)); })));
}

// Closes a popup by name. Its open flag is cleared only when the layer has shrunk away, 0.3 s
// later, so the popup still counts as open while it closes.
void PlayArea::infoClose(RoomPopup n) {
    setStripsTouchEnabled(true);
    if (n == RoomPopup::OpponentDone) {
        oppDoneLayer->runAction(act::seq(
            act::easeElasticInOut(act::scaleTo(0.3f, 0), 0.3f), act::call([this] {
                state_.setOpen(RoomPopup::OpponentDone, false);
                restyleButton->setOpacity(0);
                submitAnywayButton->setOpacity(0);
                // The steps are chained: the popup shrinks, the bottom bar moves down, and only
                // then do the panels and markers show again.
                bottomBar->runAction(act::seq(
                    act::moveTo(0.3f, {320 * widthRatio(), 46 * heightRatio() - 500 - GameLayerPositionY}),
                    act::call([this] {
                        // The opponent's markers exist in battle mode only, hence the null check
                        // on each node.
                        for (Node* n : {static_cast<Node*>(mainIconPanel), static_cast<Node*>(subPanel),
                                        static_cast<Node*>(topBar), static_cast<Node*>(oppAvatar),
                                        static_cast<Node*>(ringSpinner), static_cast<Node*>(oppRing),
                                        static_cast<Node*>(oppDoneMark)})
                            if (n) n->setVisible(true);
                    })));
            })));
        return;
    }
    // The take-time popup (3) is left only through its button.
    const Popup p = popup(n);
    if (!p.layer || n == RoomPopup::TakeTime) return;
    // panelsPending is cleared before the slide-in starts, so closing the info popup again later
    // does not move the panels a second time.
    std::function<void()> closed = [this, n] {
        state_.setOpen(n, false);
        if (n == RoomPopup::Info && panelsPending) {
            panelsPending = false;
            PanelsSlideIn(0.2f);
        }
    };
    // When infoOpen(TakeTime) closes the time-up popup, TakeTime is already flagged open and the
    // blocker stays for it. In the other closings that reach this line the blocker shrinks away.
    if (!(n == RoomPopup::TimeUp && state_.isOpen(RoomPopup::TakeTime)))
        touchBlocker->runAction(act::seq(act::delay(0), act::scaleTo(0.3f, 0)));
    p.layer->runAction(act::seq(act::easeElasticInOut(act::scaleTo(0.3f, 0), 0.3f), act::call(std::move(closed))));
}
