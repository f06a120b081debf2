// Touch routing in the dressing room: the touch lock, the order in which open popups, bars, row heads and
// main thumbnails are tested, the button feedback and actions, the preview, submitting and leaving.
#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "platform/Analytics.h"
#include "play/PlayArea.h"
#include "play/PlayAreaKit.h"
#include "screens/LoadingScreen.h"

using namespace stage;
using namespace play;

// The lock hangs on bgSprite, so before that sprite exists the answer is simply no lock.
bool PlayArea::isTouchLockOn() const { return bgSprite && isTouchLocked(bgSprite); }

void PlayArea::lockTouch(float seconds) { lockTouches(bgSprite, seconds); }

// Handlers need no touch passed in: onTouchBegan stores touchWorldPoint before it calls them.
bool PlayArea::isHit(const Node* button) const { return ui::hits(button, touchWorldPoint); }

// Raising LevelRateCount is left to the callers, so Back can leave without counting as a return
// for the rate prompt.
void PlayArea::leaveScene() {
    crossPromo().hideBanner();
    crossPromo().hideRectangleBanner();
    Director::get().replaceScene(LoadingScreen::createScene());
}

// The lock goes on before the effect starts, so a second tap within those two seconds is dropped
// in onTouchBegan and cannot queue the action again.
void PlayArea::press(Node* button, std::function<void()> action) {
    lockTouch(2);
    tapSound();
    ui::pressEffect(button, std::move(action));
}

namespace {

// The popups that answer a touch while open, in the order they are asked; the first open one takes the
// touch whole, hit or not.
struct PopupTouch {
    RoomPopup popup;
    void (PlayArea::*touched)();
};
// The order matters where popups overlap. TimeUp can open over OpponentDone, and TakeTime is
// opened from TimeUp without closing it here, so the one on top has to be asked first or the
// covered one would take the tap.
constexpr PopupTouch kPopupTouches[] = {
    {RoomPopup::TakeTime, &PlayArea::takeTimeTouched},
    {RoomPopup::TimeUp, &PlayArea::timeUpTouched},
    {RoomPopup::Info, &PlayArea::infoTouched},
    {RoomPopup::MoreCoins, &PlayArea::moreCoinsTouched},
    {RoomPopup::NotComplete, &PlayArea::notCompleteTouched},
    {RoomPopup::OpponentDone, &PlayArea::opponentDoneTouched},
};

} // namespace

bool PlayArea::onTouchBegan(const Touch& touch) {
    // Remembered for onTouchEnded: a touch that began under the lock stays ignored to its end,
    // even if the lock has run out by then.
    touchBeganLocked_ = isTouchLockOn();
    if (touchBeganLocked_) return true;
    touchWorldPoint = touch.location;
    // In this node's own space, the same space onTouchMoved uses for touchPoint, so the two can be
    // compared.
    touchDownPoint = convertToNodeSpace(touchWorldPoint);

    // Both flags must hold: a result view that is open but not yet judged leaves Next dead.
    if (state_.battleResultOpen && state_.battleJudged && isHit(nextButton))
        press(nextButton, [this] { BattleNextTapped(); });
    // The score board comes before the popups and takes the touch whole, even when neither of its
    // buttons is hit.
    if (state_.scoreOpen) {
        scoreBoardTouched();
        return true;
    }
    for (const PopupTouch& p : kPopupTouches)
        if (state_.isOpen(p.popup)) {
            (this->*p.touched)();
            return true;
        }
    // No popup open: the bars (they answer at their places even while hidden), then the panels.
    if (!barsTouched()) panelsTouched();
    return true;
}

void PlayArea::scoreBoardTouched() {
    // A hit alone does not prove that a button shows, because the hit test goes by place, so
    // visibility is checked as well.
    if (extraCoinButton->isVisible() && isHit(extraCoinButton)) {
        press(extraCoinButton, [this] {
            // Set before the video starts, so the kind of reward is already known whenever the
            // completion arrives. The time-up and more-coins handlers keep the same order.
            state_.pendingReward = Reward::DoubleCoins;
            callRewardVideo();
        });
    } else if (continueButton->isVisible() && isHit(continueButton)) {
        press(continueButton, [this] {
            // The round's coins are booked on this tap, before the scene is replaced.
            playOnUnsaved(progress().add(Tally::Coins, roundCoins));
            setCoinLabel();
            // LevelScreen::rateDue() compares this count with 5 to decide on the rate prompt.
            LevelRateCount += 1;
            leaveScene();
        });
    }
}

void PlayArea::takeTimeTouched() {
    if (isHit(takeTimeButton)) press(takeTimeButton, [this] {
            LevelRateCount += 1;
            leaveScene();
        });
}

void PlayArea::timeUpTouched() {
    if (isHit(timeUpVideoButton)) {
        press(timeUpVideoButton, [this] {
            state_.pendingReward = Reward::MoreTime;
            callRewardVideo();
        });
    } else if (isHit(timeUpSubmitButton)) {
        press(timeUpSubmitButton, [this] {
            // One outfit of 1 to 3 is enough to submit. With DressupSetItem[2] at 4 and the other
            // two at 0 the battle opens; with nothing but outfits from 4 up, the TakeTime popup
            // does. SubmitLook applies the same test.
            if (DressupSetItem[1] != 0 || DressupSetItem[2] != 0 || DressupSetItem[3] != 0) {
                infoClose(RoomPopup::TimeUp);
                // A wait-for-the-opponent popup left open under this one goes as its submit-anyway
                // leaves it; its buttons would otherwise start the battle a second time.
                if (state_.isOpen(RoomPopup::OpponentDone)) {
                    state_.setOpen(RoomPopup::OpponentDone, false);
                    oppDoneLayer->setScale(0);
                }
                // The battle view opens half a second later, after the popup has begun to close.
                bgSprite->runAction(act::seq(act::delay(0.5f), act::call([this] { BettleViewOpen(); })));
            } else {
                infoOpen(RoomPopup::TakeTime);
            }
        });
    }
}

void PlayArea::infoTouched() {
    if (isHit(infoCloseButton)) press(infoCloseButton, [this] { infoClose(RoomPopup::Info); });
}

void PlayArea::moreCoinsTouched() {
    if (isHit(moreCoinVideoButton)) {
        press(moreCoinVideoButton, [this] {
            state_.pendingReward = Reward::CoinsOrItem;
            callRewardVideo();
        });
    } else if (moreCoinCloseButton->isVisible() && isHit(moreCoinCloseButton)) {
        press(moreCoinCloseButton, [this] { infoClose(RoomPopup::MoreCoins); });
    }
}

void PlayArea::notCompleteTouched() {
    if (isHit(notCompleteButton)) press(notCompleteButton, [this] { infoClose(RoomPopup::NotComplete); });
}

void PlayArea::opponentDoneTouched() {
    // These two refuse taps until their popup has finished opening (opacity 255).
    auto pressSlow = [this](Sprite* button, std::function<void()> action) {
        // The press takes 0.6 s (two steps of 0.3), so this lock still has about 0.9 s to run when
        // the action starts. Both actions then ask for a fresh 1.5 s to cover what they open or
        // close.
        lockTouch(1.5f);
        tapSound();
        button->runAction(act::seq(act::scaleTo(0.3f, 0.9f), act::scaleTo(0.3f, 1), act::call(std::move(action))));
    };
    if (isHit(restyleButton) && restyleButton->opacity() == 255) {
        pressSlow(restyleButton, [this] {
            lockTouch(1.5f);
            infoClose(RoomPopup::OpponentDone);
        });
    } else if (isHit(submitAnywayButton) && submitAnywayButton->opacity() == 255) {
        pressSlow(submitAnywayButton, [this] {
            // The popup goes at once instead of through infoClose, since the battle view opens in
            // the same call. Flag and scale belong together: with the flag left set, an invisible
            // popup would go on taking touches.
            state_.setOpen(RoomPopup::OpponentDone, false);
            lockTouch(1.5f);
            oppDoneLayer->setScale(0);
            BettleViewOpen();
        });
    }
}

namespace {

// The bars' buttons in the order they are asked; the first hit one takes the touch.
struct BarButton {
    Sprite* play::Bars::*button;
    bool onlyWhenShown;  // the preview button answers only while it shows
    void (PlayArea::*tapped)();
};
// The table holds member pointers, not sprites, so it can be constexpr and still reads the current
// button at each touch.
constexpr BarButton kBarButtons[] = {
    {&play::Bars::backButton, false, &PlayArea::BackTapped},
    {&play::Bars::infoButton, false, &PlayArea::InfoTapped},
    {&play::Bars::previewButton, true, &PlayArea::Preview},
    {&play::Bars::coinAddButton, false, &PlayArea::CoinAddTapped},
    {&play::Bars::submitButton, false, &PlayArea::SubmitLook},
    {&play::Bars::downBackButton, false, &PlayArea::DownBack},
};

} // namespace

bool PlayArea::barsTouched() {
    for (const BarButton& b : kBarButtons) {
        Sprite* button = this->*b.button;
        // A hidden preview button is passed over without ending the search, so the buttons after
        // it still get their turn.
        if ((b.onlyWhenShown && !button->isVisible()) || !isHit(button)) continue;
        auto tapped = b.tapped;
        press(button, [this, tapped] { (this->*tapped)(); });
        return true;
    }
    return false;
}

void PlayArea::BackTapped() {
    analytics().logEvent(ExitName);
    leaveScene();
}

void PlayArea::InfoTapped() { infoOpen(RoomPopup::Info); }

void PlayArea::CoinAddTapped() {
    // The popup's video pays Reward::CoinsOrItem, so this flag has to be settled before the popup
    // opens; from the coin button it is false.
    unlockByVideo = false;
    infoOpen(RoomPopup::MoreCoins);
}

// Row heads are tested before the ten thumbnails of the current row, and the first hit ends the
// search. Both arrays are used from index 1.
void PlayArea::panelsTouched() {
    for (int h = 1; h <= 2; ++h) {
        if (!rowHeads[h]->isVisible() || !isHit(rowHeads[h])) continue;
        Director::get().textures().purgeUnused();
        Director::get().textures().purgeAll();
        // No thumbnail maps to category 0, so after a row switch the "already open" test below
        // cannot swallow the first tap.
        currentCategory = 0;
        lockTouch(3);
        tapSound();
        ui::pressEffect(rowHeads[h], [this, h] { SwitchRow(h); });
        return;
    }
    for (int i = 1; i <= 10; ++i) {
        // Unused pictures go before each test; the ones on screen stay with the nodes showing them.
        Director::get().textures().purgeUnused();
        Director::get().textures().purgeAll();
        if (!isHit(mainThumbs[currentRow][i])) continue;
        // Thumbnail 10 of row 1 is the background. It changes at once and does not go through
        // OpenCategory, and currentCategory is not set here.
        if (currentRow == 1 && i == 10) {
            Director::get().textures().purgeUnused();
            Director::get().textures().purgeAll();
            ChangeBackground();
            return;
        }
        // Row 1 gives categories 1 to 9 and row 2 gives 11 to 20: thumbnail 3 is category 3 in row
        // 1 and 13 in row 2.
        const int k = currentRow == 1 ? i : 10 + i;
        // Tapping the category that is already open does nothing: no sound, no lock, no reopening.
        if (k == currentCategory) return;
        // An item number means something only within its category, so it is cleared before the
        // category changes.
        selectedItem = 0;
        currentCategory = k;
        lockTouch(2);
        tapSound();
        ui::pressEffect(mainThumbs[currentRow][i], [this, i] { OpenCategory(i); });
        return;
    }
}

void PlayArea::onTouchMoved(const Touch& touch) {
    if (!isTouchLockOn()) touchPoint = convertToNodeSpace(touch.location);
}

void PlayArea::onTouchEnded(const Touch& touch) {
    // Asks how the touch began, not whether the lock is on now: press() locks during onTouchBegan,
    // so the present lock would also drop the end of a touch that was accepted.
    if (touchBeganLocked_) return;
    ItemTouchEnded(touch.location);
}

void PlayArea::BattleNextTapped() {
    // A won battle shrinks away and leads to the score; a lost one goes straight to the loading
    // screen. battleResultOpen stays set until the shrinking is done, just before the score opens.
    if (state_.battleWon) {
        WinEffectStop();
        battleLayer->runAction(act::seq(act::scaleTo(0.2f, 0), act::call([this] {
                                            state_.battleResultOpen = false;
                                            ScoreCalaculate();
                                        })));
    } else {
        LevelRateCount += 1;
        leaveScene();
    }
}

// In a battle this leads on to the battle view or the waiting popup. In a single game it zooms and
// pans over her, then raises the bottom bar; DownBack lowers that bar and shows again the three
// panels hidden here.
void PlayArea::Preview() {
    mainIconPanel->setVisible(false);
    subPanel->setVisible(false);
    topBar->setVisible(false);
    if (!state_.isSingle()) {
        if (state_.opponentDone)
            BettleViewOpen();
        else
            infoOpen(RoomPopup::OpponentDone);
        return;
    }
    const CharacterView overview = overviewView(1);
    character->setPosition(overview.position);
    character->setScale(overview.scale);
    const float fit = fitScale();
    // The button answers at its place while the top bar is hidden, so a second preview can start before
    // the first has ended: it starts over from where the layers rest, or they would end displaced.
    for (Node* layer : {static_cast<Node*>(bgLayer), static_cast<Node*>(characterLayer)}) {
        layer->stopAllActions();
        layer->setPosition(GameLayerPositionX, GameLayerPositionY);
        layer->setScale(fit);
    }
    // With fit 1 and p at (0, 0): 0.3 s to scale 1.7 at (200, -300), a 0.3 s pause, a 2 s pan to
    // (200, 400), then 0.3 s back to scale 1 at (0, 0), 2.9 s in total. Background and character
    // run the same path, so they stay aligned.
    auto zoomPan = [fit](Vec2 p, std::function<void()> end) {
        return act::seq(act::together(act::scaleTo(0.3f, fit * 1.7f), act::moveTo(0.3f, p + Vec2(200, -300))),
                        act::delay(0.3f), act::moveTo(2, p + Vec2(200, 400)),
                        act::together(act::scaleTo(0.3f, fit), act::moveTo(0.3f, p)), act::call(std::move(end)));
    };
    bgLayer->runAction(zoomPan(bgLayer->position(), {}));
    characterLayer->runAction(zoomPan(characterLayer->position(), [this] {
        // currentCategory is read when the pan ends: a makeup category gets its own view back, the
        // others the overview.
        const CharacterView v = isMakeupCategory(currentCategory) ? characterViews[currentCategory] : overviewView(1);
        character->setPosition(v.position);
        character->setScale(v.scale);
        bottomBar->runAction(act::moveTo(0.3f, {320 * widthRatio(), 46 * heightRatio() - GameLayerPositionY}));
    }));
}

void PlayArea::SubmitLook() {
    // The check for an outfit comes first, in both modes. After it a single game is scored, while
    // a battle opens if the opponent is done and otherwise shows the waiting popup.
    if (DressupSetItem[1] == 0 && DressupSetItem[2] == 0 && DressupSetItem[3] == 0) {
        infoOpen(RoomPopup::NotComplete);
    } else if (state_.isSingle()) {
        ScoreCalaculate();
    } else if (state_.opponentDone) {
        BettleViewOpen();
    } else {
        analytics().logEvent("SingalePlayAreaEnd");
        infoOpen(RoomPopup::OpponentDone);
    }
}

void PlayArea::DownBack() {
    // Ends 500 below the place where Preview leaves the bar: with both ratios 1 and
    // GameLayerPositionY 0, from y 46 to y -454. The panels return only after the slide.
    bottomBar->runAction(act::seq(act::moveTo(0.3f, {320 * widthRatio(), 46 * heightRatio() - 500 - GameLayerPositionY}),
                                  act::call([this] {
                                      mainIconPanel->setVisible(true);
                                      subPanel->setVisible(true);
                                      topBar->setVisible(true);
                                  })));
}
