/*
 * Builds the mode menu in init() and sends touches to the open popup or, with none open, to the
 * screen's own buttons. The flags rateOpen, settingsOpen and moreCoinsOpen decide who gets a
 * touch, and a lock kept on background drops touches while something animates. The settings and
 * more-coins popups are built once and slide in and out, while the rate prompt is built when it is
 * due. Choosing a mode sets Playsingal and replaces the scene. A reward video reports back through
 * a saved flag, which a timer polls before the coins are paid.
 */
#include "screens/LevelScreen.h"

#include <algorithm>

#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "play/PlayAreaModel.h"
#include "battle/Battle_Connecting.h"
#include "platform/Analytics.h"
#include "platform/Settings.h"
#include "play/PlayArea.h"
#include "play/PlayAreaPictures.h"
#include "screens/MainScreen.h"
#include "screens/ScreenKit.h"
#include "screens/UserProfile.h"

using namespace stage;
using ui::hits;
using ui::hitsEnabled;
using ui::sprite;

namespace {

// A knob's x runs from 235 (0 %) to 515 (100 %): 2.8 design units a percent.
constexpr float kKnobMin = 235, kKnobMax = 515, kKnobUnitsPerPercent = 2.8f;
// Shared by the building and the dragging of the knobs, so a dragged knob stays on the row where
// it was placed.
constexpr float kSfxKnobY = 770, kMusicKnobY = 675;

// Stored volumes are outside input; the knob stays on its track whatever the store holds.
float volumePercent(float volume) { return std::clamp(volume * 100, 0.0f, 100.0f); }

std::unique_ptr<ProgressTimer> volumeBar(Vec2 pos, float volume) {
    auto bar = ProgressTimer::create("SoundProgress.png");
    bar->setType(ProgressTimer::Type::Bar);
    // Anchored at the left and changing along x alone, the bar fills rightwards, in step with its
    // knob.
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(pos);
    bar->setPercentage(volumePercent(volume));
    return bar;
}

// The store page address is a setting: the built-in page unless a valid one is configured.
void openStorePage() {
    const std::string& url = appSettings().storeUrl;
    // With no address set the tap has no effect.
    if (!url.empty()) stage::system().openURL(url);
}

} // namespace

std::unique_ptr<Scene> LevelScreen::createScene() { return ui::makeScene<LevelScreen>(); }

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    const float fs = fitScale();
    const float ls = layoutScale();

    // Cleared on entry; chooseMode sets Playsingal again once a mode is picked.
    Playsingal = false;
    IscomeFromMS = false;
    analytics().setScreen("LevelScreen", "LevelScreen");
    analytics().logEvent("LevelScreen");
    // Drops a listener still registered from before; callRewardVideo registers this screen when it
    // needs one.
    crossPromo().removeRewardListener();
    // Purging comes before the prefetch below, since afterwards it could throw out the pictures
    // just requested.
    Director::get().textures().purgeUnused();
    Director::get().textures().purgeAll();
    // Both modes lead from here into the dressing room (battles through the connecting screen), and the
    // profile opens over it: their pictures are decoded while this screen plays.
    auto& textures = Director::get().textures();
    textures.prefetchForNextScene(play::dressingRoomPictures());
    textures.prefetchForNextScene(Battle_Connecting::openingPictures());
    textures.prefetchForNextScene(UserProfile::openingPictures());

    contentLayer = addContentLayer(this);
    contentLayer->setLocalZOrder(2);
    background = contentLayer->add(sprite("LS_BG.png", designPoint(320, 568)));
    auto stars = ParticleSystem::create("LvlStarParticle1.plist");
    stars->setPosition(designPoint(320, 568));
    stars->setScale(ls);
    starParticles = contentLayer->add(std::move(stars), 30);
    starParticles->resetSystem();
    modePopup = contentLayer->add(sprite("LS_Level_Popup.png", designPoint(320, 568)));
    singleButton = modePopup->add(sprite(format("LS_Level_%d.png", 1), {354, 700}, 0));
    // Just under the 255 a mode button needs to take taps, so both wait for their first pulse to
    // fade them to full. That is about 2.7 s after init for the single button (1 + 0.5 + 0.6 +
    // 0.6) and 3.2 s for the battle button.
    singleButton->setOpacity(254);
    battleButton = modePopup->add(sprite(format("LS_Level_%d.png", 2), {354, 300}, 0));
    battleButton->setOpacity(254);

    topPanel = contentLayer->add(
        sprite("PlayareaUpPenal.png", {designPoint(320, 0).x, GameLayerPositionY + designPoint(0, 1098).y}, fs));
    backButton = topPanel->add(sprite("BackBtn.png", {35, 30}, fs));
    settingsButton = topPanel->add(sprite("LS_SettingBtn.png", {90, 30}, fs));
    profileButton = topPanel->add(sprite("LS_Profile.png", {230, 30}, fs));
    coinPanel = topPanel->add(sprite("Coin_Panle.png", {527, 30}, fs));
    LabelStyle coinStyle;
    coinStyle.font = "BRITANIC.TTF";
    coinStyle.size = 25;
    coinStyle.bold = true;
    auto coins = Label::create(format("%d", TotalCoin), coinStyle);
    coins->setPosition(100, 26);
    coinLabel = coinPanel->add(std::move(coins));
    addCoinsButton = coinPanel->add(sprite("Coin_PanleAddBtn.png", {165, 26}, fs));
    buildSettingsPopup();

    const Vec2 moreGames = viewPoint(330, 130);
    moreGamesButton = add(sprite("QT_more-games.png", {moreGames.x, moreGames.y - 26}), 2);
    const Vec2 sponsor = viewPoint(98, 140);
    sponsorButton = screens::addSponsorButton(this, {sponsor.x + 5, sponsor.y - 46});
    iconAdMarker = screens::addIconAd(this, viewPoint(543, 100), viewPoint(543, 110));
    MoreCoinPopupCreate();

    playEffect("NewEntrySFX.mp3");
    // The mode buttons were added at scale 0 and grow in here.
    battleButton->runAction(act::easeElasticIn(act::scaleTo(0.5f, 1.0f), 0.3f));
    singleButton->runAction(act::easeElasticIn(act::scaleTo(0.5f, 1.0f), 0.3f));
    // Starts the pulse after one second; LevelEffect then books itself again.
    scheduleOnce("LevelEffect", [this](float dt) { LevelEffect(dt); }, 1.0f);
    ui::addBottomStrip(this);

    if (rateDue()) {
        // Zeroed as the prompt opens, so a player who picks "later" is asked again after five more
        // counted returns.
        LevelRateCount = 0;
        RatePopupOpen();
    }

    TouchListener touches;
    touches.began = [this](const Touch& t) { return onTouchBegan(t); };
    touches.moved = [this](const Touch& t) { onTouchMoved(t); };
    touches.ended = [this](const Touch& t) { onTouchEnded(t); };
    // A cancelled touch is handled like a lifted finger, otherwise draggedSlider would stay set
    // after it.
    touches.cancelled = [this](const Touch& t) { onTouchEnded(t); };
    ui::listenForTouches(this, std::move(touches));
    return true;
}

// ---- the mode buttons' pulse: while a button fades it is below 255 and refuses taps

void LevelScreen::LevelEffect(float) {
    // One pulse is the wait, 0.6 s growing and fading to 220, then 0.6 s back to full. The battle
    // button starts half a second after the single one, so they swell in turn.
    auto pulseAfter = [](float wait) {
        return act::seq(act::delay(wait),
                        act::together(act::easeBackOut(act::scaleTo(0.6f, 1.1f)), act::fadeTo(0.6f, 220)),
                        act::together(act::scaleTo(0.5f, 1.0f), act::fadeTo(0.6f, 255)));
    };
    singleButton->runAction(pulseAfter(0.5f));
    battleButton->runAction(pulseAfter(1.0f));
    // The later pulse ends after 2.2 s (1.0 + 0.6 + 0.6), so a round is over before the next
    // begins 4 s on, and both buttons take taps in between.
    scheduleOnce("LevelEffect", [this](float dt) { LevelEffect(dt); }, 4.0f);
}

// ---- touches

bool LevelScreen::onTouchBegan(const Touch& touch) {
    if (isTouchLocked(background)) return true;

    // Asked before the popup flags, so the sponsor button answers with a popup open too.
    if (screens::pressSponsor(sponsorButton, touch)) return true;
    // More games answers and lets the same touch go on to the rest.
    if (hits(moreGamesButton, touch)) screens::pressMoreGames(moreGamesButton);

    // One handler gets the touch, and the order is the priority. The rate prompt comes first
    // because init can open it over the whole screen.
    if (rateOpen)
        touchRate(touch);
    else if (settingsOpen)
        touchSettings(touch);
    else if (moreCoinsOpen)
        touchMoreCoins(touch);
    else
        touchOwnButtons(touch);
    return true;
}

void LevelScreen::touchOwnButtons(const Touch& touch) {
    struct TopButton {
        Sprite* button;
        const char* sound;
        std::function<void()> then;
    };
    // The screens opened here are pushed, so this one stays underneath and is returned to;
    // choosing a mode replaces it instead.
    const TopButton top[] = {
        {backButton, "TapSFX2.mp3", [] { Director::get().pushScene(MainScreen::createScene()); }},
        {profileButton, "TapSFX2.mp3", [] { Director::get().pushScene(UserProfile::createScene()); }},
        {settingsButton, "TapSFX5.mp3", [this] { SettingPopupOpn(); }},
    };
    for (const auto& b : top) {
        // The first button hit takes the touch, and its action runs at the end of the press
        // animation, under the lock.
        if (!hitsEnabled(b.button, touch)) continue;
        playEffect(b.sound);
        lockTouches(background, 1);
        b.button->runAction(ui::press(0.15f, 0.9f, 1.0f, b.then));
        return;
    }
    if (hitsEnabled(addCoinsButton, touch)) {
        playEffect("TapSFX4.mp3");
        lockTouches(background, 1);
        addCoinsButton->runAction(ui::squash(0.15f, 0.15f, 0.2f, 0.98f, 1.05f, [this] { MoreCoinPopupOpn(); }));
        return;
    }
    // The mode buttons' boxes live in the mode popup, which spans the design frame.
    if (hitsEnabled(singleButton, touch))
        chooseMode(1);
    else if (hitsEnabled(battleButton, touch))
        chooseMode(2);
}

void LevelScreen::chooseMode(int mode) {
    playEffect("TapSFX13.mp3");
    lockTouches(background, 2);
    // The pulse has to stop first, both its timer and the actions in progress. It would otherwise
    // pull at the scale during the press and fade the buttons back to 255, where they take taps
    // again.
    unschedule("LevelEffect");
    for (Sprite* b : {singleButton, battleButton}) {
        b->stopAllActions();
        b->setScale(1.0f);
        // Below 255 again, so neither mode button can be chosen a second time.
        b->setOpacity(254);
    }
    if (isMusicOn) Director::get().audio().setBackgroundMusicVolume(MusicSound);
    // Outlasts the one-second press animation, at whose end the scene is replaced.
    lockTouches(background, 3);

    Sprite* chosen = mode == 1 ? singleButton : battleButton;
    chosen->runAction(act::seq(act::together(act::scaleTo(0.5f, 0.8f), act::tintTo(0.5f, 180, 180, 180)),
                               act::together(act::scaleTo(0.5f, 1.0f), act::tintTo(0.5f, 255, 255, 255)),
                               act::call([mode] {
                                   // Set before the next scene is created, so that scene finds the
                                   // chosen mode from its first step.
                                   Playsingal = mode == 1;
                                   crossPromo().showInterstitial();
                                   if (mode == 1)
                                       Director::get().replaceScene(PlayArea::createScene());
                                   else
                                       Director::get().replaceScene(Battle_Connecting::createScene());
                               })));
}

void LevelScreen::onTouchMoved(const Touch& touch) {
    if (isTouchLocked(background)) return;
    // Moves count only for a knob that touchSettings has picked up: 1 is the sound knob, 2 the
    // music knob.
    if (!settingsOpen || (draggedSlider != 1 && draggedSlider != 2)) return;

    const bool sfx = draggedSlider == 1;
    Sprite* knob = sfx ? sfxKnob : musicKnob;
    ProgressTimer* bar = sfx ? sfxBar : musicBar;
    const float rowY = sfx ? kSfxKnobY : kMusicKnobY;
    // Knob positions are in the popup layer's coordinates, so the touch is brought there before it
    // is compared with the ends of the track.
    const float x = settingsLayer->convertToNodeSpace(touch.location).x;
    if (x > kKnobMax)
        knob->setPosition(designPoint(kKnobMax, rowY));
    else if (x < kKnobMin)
        knob->setPosition(designPoint(kKnobMin, rowY));
    else
        knob->setPosition(x, designPoint(0, rowY).y);

    // The reverse of how the knob is first placed: x 375 gives (375 - 235) / 2.8 = 50 %, stored as
    // volume 0.5.
    bar->setPercentage((knob->positionX() - kKnobMin) / kKnobUnitsPerPercent);
    auto* bridge = NativeBridge::getInstance();
    auto& audio = Director::get().audio();
    // The volumes follow the knobs whatever the music and sound switches say.
    if (sfx) {
        SFXSound = bar->percentage() / 100;
        // Saved on each move, so nothing is left to store when the finger lifts.
        playOnUnsaved(bridge->SetSavedFloat(keys::SFXSound, SFXSound));
        audio.setEffectsVolume(SFXSound);
    } else {
        MusicSound = bar->percentage() / 100;
        playOnUnsaved(bridge->SetSavedFloat(keys::MusicSound, MusicSound));
        audio.setBackgroundMusicVolume(MusicSound);
    }
}

void LevelScreen::onTouchEnded(const Touch&) {
    if (isTouchLocked(background)) return;
    // With 0 no knob is held, and further moves are ignored.
    draggedSlider = 0;
}

// ---- settings popup

void LevelScreen::buildSettingsPopup() {
    const float fs = fitScale();
    settingsLayer = screens::addParkedPopup(this, 5, &settingsDim);
    settingsPanel = settingsLayer->add(sprite("SettingPopup.png", designPoint(320, 593)));
    rateUsButton = settingsLayer->add(sprite("SP_RateUs.png", designPoint(321, 422)));
    sfxBar = settingsLayer->add(volumeBar(designPoint(373, 768), SFXSound));
    // The bar has to exist first, because the knob takes its x from the bar's percentage, which is
    // already limited to 0 to 100. A stored volume of 0.8 puts the knob at 235 + 2.8 * 80 = 459.
    sfxKnob = settingsLayer->add(sprite(
        "SoundProgressBtn.png", {kKnobMin + kKnobUnitsPerPercent * sfxBar->percentage(), designPoint(0, kSfxKnobY).y}, fs));
    musicBar = settingsLayer->add(volumeBar(designPoint(373, 674), MusicSound));
    musicKnob = settingsLayer->add(sprite("SoundProgressBtn.png",
                                          {kKnobMin + kKnobUnitsPerPercent * musicBar->percentage(),
                                           designPoint(0, kMusicKnobY).y},
                                          fs));
    settingsClose = settingsLayer->add(sprite("BtnClose.png", designPoint(572, 838)));
}

void LevelScreen::SettingPopupOpn() {
    // Raised before the slide starts, so from this moment touches belong to the popup and not to
    // the buttons beneath it.
    settingsOpen = true;
    playEffect("pop up Window open.mp3");
    lockTouches(background, 0.6f);
    screens::slideIn(settingsLayer, [this] { settingsDim->runAction(act::fadeTo(0.5f, 255)); });
}

void LevelScreen::touchSettings(const Touch& touch) {
    if (hitsEnabled(settingsClose, touch)) {
        playEffect("TapSFX5.mp3");
        settingsDim->runAction(act::fadeTo(0.6f, 0));
        lockTouches(background, 1.5f);
        settingsClose->runAction(ui::press(0.3f, 0.8f, 1.0f, [this] {
            playEffect("pop up Window close.mp3");
            // Lowered only when the popup has slid out, so a tap during the closing cannot reach
            // the buttons beneath.
            screens::slideOut(settingsLayer, [this] { settingsOpen = false; });
        }));
    } else if (hitsEnabled(rateUsButton, touch)) {
        // Rating from here does not count as rated: the prompt still comes back.
        tapSound();
        lockTouches(background, 0.5f);
        ui::pressEffect(rateUsButton, [] { openStorePage(); }, 0.2f);
    } else if (hits(sfxKnob, touch) || hits(musicKnob, touch)) {
        // If the touch hits both knobs, the sound knob wins.
        const bool sfx = hits(sfxKnob, touch);
        Sprite* knob = sfx ? sfxKnob : musicKnob;
        tapSound();
        ui::pressEffect(knob, {}, 0.1f);
        // Starts the drag that onTouchMoved carries on. No lock is set in this branch, because
        // onTouchMoved ignores moves under a lock and the knob would not follow the finger.
        draggedSlider = sfx ? 1 : 2;
    }
}

// ---- more coins and the reward video

void LevelScreen::MoreCoinPopupCreate() {
    const float fs = fitScale();
    moreCoinsLayer = screens::addParkedPopup(this, 200, &moreCoinsDim);
    moreCoinsPanel = moreCoinsLayer->add(sprite("MoreCoinPopup.png", designPoint(320, 568), fs));
    watchVideoButton = moreCoinsLayer->add(sprite("TimeUPPopupWatchVideoBtn.png", designPoint(320, 305), fs));
    watchVideoShine = watchVideoButton->add(sprite(format("TimeUPPopupBtnAnm_%d.png", 1), {177, 64}));
    watchVideoAnimation.frames = {format("TimeUPPopupBtnAnm_%d.png", 1), format("TimeUPPopupBtnAnm_%d.png", 2)};
    watchVideoAnimation.delay = 0.4f;
    // The two-frame shine is started once and loops on while the popup is parked.
    watchVideoShine->runAction(act::repeatForever(act::animate(watchVideoAnimation)));
    // Added at scale 0; MoreCoinPopupOpn grows it half a second after the popup has slid in, so
    // the video button stands alone at first.
    moreCoinsClose = moreCoinsLayer->add(sprite("BtnClose.png", designPoint(575, 810), 0));
}

void LevelScreen::MoreCoinPopupOpn() {
    moreCoinsOpen = true;
    playEffect("pop up Window open.mp3");
    lockTouches(background, 0.6f);
    screens::slideIn(moreCoinsLayer, [this] {
        moreCoinsClose->runAction(act::seq(act::delay(0.5f), act::scaleTo(0.3f, fitScale())));
        moreCoinsDim->runAction(act::fadeTo(0.5f, 255));
    });
}

void LevelScreen::touchMoreCoins(const Touch& touch) {
    const float fs = fitScale();
    // The popup stays open while the video runs; HideItemParent closes it once the reward is
    // confirmed.
    if (hits(watchVideoButton, touch)) {
        lockTouches(background, 2);
        playEffect("click_btn.mp3");
        ui::pressEffect(watchVideoButton, [this] { callRewardVideo(); }, 0.1f);
    } else if (hits(moreCoinsClose, touch)) {
        moreCoinsDim->runAction(act::fadeTo(0.6f, 0));
        lockTouches(background, 2);
        playEffect("click_btn.mp3");
        moreCoinsClose->runAction(ui::press(0.1f, fs * 0.9f, fs, [this] {
            screens::slideOut(moreCoinsLayer, [this] { moreCoinsOpen = false; });
        }));
    }
}

void LevelScreen::callRewardVideo() {
    // The flag must be cleared before polling starts: a true left from an earlier video would pay
    // out at the first check, with nothing watched. The listener is registered before the ad is
    // shown, so its report is not missed.
    playOnUnsaved(NativeBridge::getInstance()->SetSavedBool(keys::IsVideoComplated, false));
    crossPromo().setRewardListener(this);
    crossPromo().showRewardAd();
    schedule("CheckVideoComplete", [this](float dt) { CheckVideoComplete(dt); }, 0.5f);
}

void LevelScreen::CheckVideoComplete(float) {
    // Completion comes from the listener below or from the host's reward-done call-back alike.
    if (!NativeBridge::getInstance()->GetSavedBool(keys::IsVideoComplated)) return;
    // The flag stays true after this, so the polling must stop before the coins are paid, or the
    // next tick half a second later would pay them again.
    unschedule("CheckVideoComplete");
    HideItemParent();
}

// Closes the popup and pays model::kVideoCoins. The label is written last because it prints
// TotalCoin, which has to include the new coins.
void LevelScreen::HideItemParent() {
    moreCoinsDim->runAction(act::fadeTo(0.6f, 0));
    screens::slideOut(moreCoinsLayer, [this] { moreCoinsOpen = false; });
    playOnUnsaved(progress().add(Tally::Coins, model::kVideoCoins));
    coinLabel->setString(format("%d", TotalCoin));
}

void LevelScreen::onUserEarnedReward() {
    // No coins are paid here. CheckVideoComplete sees the flag at its next tick, up to half a
    // second later, and pays, so both ways of reporting completion share one payment.
    playOnUnsaved(settingsStore().setBool(keys::IsVideoComplated, true));
    crossPromo().removeRewardListener();
}

// ---- rate prompt

void LevelScreen::RatePopupOpen() {
    rateOpen = true;
    // closeRatePopup shrinks the layer to nothing but leaves it in the tree, so one from an
    // earlier prompt is removed before a new one is built.
    if (rateLayer) {
        rateLayer->removeFromParent(true);
        rateLayer = nullptr;
    }
    runAction(act::seq(act::delay(0.3f), act::call([] { playEffect("pop up Window open.mp3"); })));

    const float ls = layoutScale();
    auto shade = ColorLayer::create(Color4B(10, 10, 10, 210));
    shade->setPosition(0, 0);
    shade->setScale(1.5f * ls);
    rateShade = add(std::move(shade), 100);
    auto layer = Layer::create();
    layer->setPosition(GameLayerPositionX, GameLayerPositionY);
    layer->setScale(0);
    // Added after the shade at the same z, so the prompt is drawn above it.
    rateLayer = add(std::move(layer), 100);
    rateLayer->add(sprite("RatePopup.png", designPoint(320, 568), ls));
    rateButton = rateLayer->add(sprite("RatePopupBtn.png", designPoint(180, 350), ls));
    laterButton = rateLayer->add(sprite("RatePopupBtn1.png", designPoint(420, 350), ls));
    rateLayer->runAction(act::easeElasticInOut(act::scaleTo(0.5f, ls), 0.3f));
}

// A tap beside both buttons does nothing, so the prompt stays until one of them is chosen.
void LevelScreen::touchRate(const Touch& touch) {
    if (hits(rateButton, touch))
        closeRatePopup(1.0f, true);
    else if (hits(laterButton, touch))
        closeRatePopup(1.3f, false);
}

void LevelScreen::closeRatePopup(float lock, bool rated) {
    Sprite* button = rated ? rateButton : laterButton;
    background->stopAllActions();
    lockTouches(background, lock);
    playEffect("Tap Button.mp3");
    const float ls = layoutScale();
    button->runAction(ui::press(0.15f, 0.9f * ls, ls, [this, rated] {
        if (rated) openStorePage();
        playEffect("pop up Window close.mp3");
        // Recorded for the tap itself, since nothing here learns whether a rating was given.
        // "Later" leaves the flag alone, and the prompt can return.
        if (rated) playOnUnsaved(NativeBridge::getInstance()->SetSavedBool(keys::IsRivewDone, true));
        rateLayer->runAction(act::easeElasticInOut(act::scaleTo(0.3f, 0), 0.3f));
        if (rateShade) {
            // The shade waits out the 0.3 s in which the prompt shrinks, then removes itself. The
            // pointer is cleared at once because the sprite is about to go.
            rateShade->runAction(act::seq(act::delay(0.3f), act::removeSelf()));
            rateShade = nullptr;
        }
        rateOpen = false;
    }));
}

// Names the pictures init() puts on screen, so they can be loaded ahead. A picture added to init()
// belongs in this list as well.
std::vector<std::string> LevelScreen::openingPictures() {
    std::vector<std::string> out = {"LS_BG.png", "LS_Level_Popup.png", "LS_Level_1.png", "LS_Level_2.png",
                                    "PlayareaUpPenal.png", "BackBtn.png", "LS_SettingBtn.png", "LS_Profile.png",
                                    "Coin_Panle.png", "Coin_PanleAddBtn.png", "QT_more-games.png",
                                    ParticleSystem::pictureOf("LvlStarParticle1.plist"),
                                    // The settings and more-coins popups wait hidden from the start.
                                    "SettingPopup.png", "SP_RateUs.png", "SoundProgress.png", "SoundProgressBtn.png",
                                    "BtnClose.png", "MoreCoinPopup.png", "TimeUPPopupWatchVideoBtn.png",
                                    "TimeUPPopupBtnAnm_1.png", "TimeUPPopupBtnAnm_2.png"};
    // The same test init() makes, so the prompt's pictures are listed only when it is going to
    // open.
    if (rateDue())
        for (const char* name : {"RatePopup.png", "RatePopupBtn.png", "RatePopupBtn1.png"}) out.push_back(name);
    return screens::withKitPictures(std::move(out));
}

// Every fifth return until the player has rated; once rated the count runs on and never resets.
bool LevelScreen::rateDue() {
    // Tested for equality: for a player who has rated, the count passes 5 and a value such as 6 no
    // longer matches.
    return LevelRateCount == 5 && !NativeBridge::getInstance()->GetSavedBool(keys::IsRivewDone);
}
