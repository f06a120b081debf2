/*
 * Builds the main menu, plays its entrance and routes touches to play, sound, more games, the
 * sponsor button or the quit popup. init creates most of the controls at scale 0 or off screen,
 * and entryAnimation brings them in. Two things gate input: the timed touch lock kept on
 * background, and quitPopupOpen, which openQuitPopup sets and quitPopupAction clears. Play leads
 * to LevelScreen, while the global IscomeFromMS tells a later LoadingScreen that the player came
 * from here.
 */
#include "screens/MainScreen.h"

#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "platform/Analytics.h"
#include "platform/CrossPromo.h"
#include "screens/LevelScreen.h"
#include "screens/ScreenKit.h"

using namespace stage;
using ui::hits;
using ui::sprite;

namespace {

// Creates an emitter that either starts at once or is held stopped. The stopped ones wait for a
// later resetSystem: the title's and the glow's in entryAnimation, the burst's when play is
// pressed.
std::unique_ptr<ParticleSystem> particles(const char* file, Vec2 pos, float scale, bool running) {
    auto p = ParticleSystem::create(file);
    p->setPosition(pos);
    p->setScale(scale);
    if (running)
        p->resetSystem();
    else
        p->stopSystem();
    return p;
}

const char* soundPicture(bool on) { return on ? "SettingItem3.png" : "SettingItem4.png"; }

} // namespace

std::unique_ptr<Scene> MainScreen::createScene() { return ui::makeScene<MainScreen>(); }

bool MainScreen::init() {
    if (!Layer::init()) return false;
    const float fs = fitScale();

    // LoadingScreen never picks its ad variant while this is set, and it clears the flag itself
    // during its wait.
    IscomeFromMS = true;
    analytics().setScreen("Mainscreen", "Mainscreen");
    analytics().logEvent("Mainscreen");

    Director::get().textures().prefetchForNextScene(LevelScreen::openingPictures());
    contentLayer = addContentLayer(this);
    background = contentLayer->add(sprite("MS_BG.png", designPoint(320, 568), fs));
    // Outlasts the entrance: 0.5 s for the girl, 0.8 for the play button and 0.5 for the last two
    // buttons make 1.8 s, so no tap lands on a button still moving in.
    lockTouches(background, 2.5f);
    starParticles = contentLayer->add(particles("StarParticle.plist", designPoint(320, 568), fs, true));
    titleParticles = contentLayer->add(particles("MainScreenPartial.plist", designPoint(247, 980), fs, false));
    girl = contentLayer->add(sprite("MS_Girl.png", designPoint(312 - 1000, 453), fs));
    title = contentLayer->add(sprite("MS_Title.png", designPoint(280, 1000), 0));
    playGlow = contentLayer->add(particles("PlayBtnBackPartical.plist", designPoint(290, 126), 1, false));
    playButton = contentLayer->add(sprite("MS_Play.png", designPoint(290, 126), 0));
    soundButton = contentLayer->add(sprite(soundPicture(true), designPoint(608, 927 + GameLayerPositionY), 0));
    if (!isMusicOn) soundButton->setPicture(soundPicture(false));
    playBurst = contentLayer->add(particles("PlayBtnParticle.plist", playButton->position(), fs, false), 20);
    moreGamesButton = contentLayer->add(sprite("QT_more-games.png", designPoint(560 + 500, 115 - GameLayerPositionY), 1));

    sponsorButton = screens::addSponsorButton(this, designPoint(532, 403));
    iconAdMarker = screens::addIconAd(this, designPoint(103, 417), designPoint(103, 427));

    entryAnimation();
    // The delayed callback goes by way of the scheduler, so the unscheduleAllCallbacks call in the
    // play branch would also drop it if it were still pending.
    scheduleOnce("musicCheck", [this](float) { musicCheck(); }, 0.5f);
    ui::addBottomStrip(this);

    // The play button switches dispatching off on the way out; every new screen switches it on again.
    TouchListener touches;
    touches.began = [this](const Touch& t) { return onTouchBegan(t); };
    ui::listenForTouches(this, std::move(touches));
    // Back is ignored while the popup is open, so it cannot stack a second popup; closing takes
    // the popup's second button.
    KeyListener keys;
    keys.released = [this](KeyCode k) {
        if (k == KeyCode::Back && !quitPopupOpen) openQuitPopup();
    };
    Director::get().dispatcher().addKeyListener(this, std::move(keys));
    return true;
}

// Starts two independent sequences, one on the title and one on the girl. Each endless pulse is
// started from a callback at the end, because a repeatForever placed inside a sequence would never
// let the next step run.
void MainScreen::entryAnimation() {
    const float fs = fitScale();
    // Fade and scale run together, so the callback comes after the longer one, 0.8 s. The idle
    // loop then takes 3 + 3 * 0.6 = 4.8 s per round.
    title->runAction(act::seq(
        act::together(act::fadeTo(0.8f, 255), act::easeElasticOut(act::scaleTo(0.6f, 1.0f), 0.3f)), act::call([this] {
            titleParticles->resetSystem();
            title->runAction(act::repeatForever(act::seq(
                act::delay(3), act::repeat(act::seq(act::scaleTo(0.3f, 1.1f), act::scaleTo(0.3f, 1.0f)), 3))));
        })));

    // The girl's sequence sets the pace for the others: the targeted step scales playButton but
    // still takes its 0.8 s here, so the glow, the sound button and more-games wait until play is
    // fully shown.
    girl->runAction(act::seq(
        act::easeBackOut(act::moveBy(0.5f, {1000, 0})), act::call([] { playEffect("Tool Entry & Exit 1.mp3"); }),
        act::targeted(playButton, act::easeElasticOut(act::scaleTo(0.8f, 1.0f), 0.3f)), act::call([this, fs] {
            playGlow->resetSystem();
            playButton->runAction(
                act::repeatForever(act::seq(act::delay(1), act::scaleTo(0.5f, fs * 1.2f), act::scaleTo(0.5f, fs))));
            playEffect("Tool Entry & Exit 1.mp3");
            soundButton->runAction(act::scaleTo(0.5f, 1.0f));
            moreGamesButton->runAction(
                act::easeElasticOut(act::moveTo(0.5f, designPoint(560, 115 - GameLayerPositionY)), 0.3f));
        })));
}

// Starts the music if nothing has yet, which isFirstTime being false stands for. The saved volume
// is applied in that case alone.
void MainScreen::musicCheck() {
    // The publisher screen normally started the music already; then the volume is left alone.
    if (isFirstTime) return;
    isFirstTime = true;
    auto& audio = Director::get().audio();
    audio.playBackgroundMusic("BGMusic.mp3", true);
    audio.setBackgroundMusicVolume(MusicSound);
}

// The order of the tests is the priority: the lock first, then the sponsor button, then the popup,
// then the menu's own buttons. It returns true on every path, even when nothing was hit.
bool MainScreen::onTouchBegan(const Touch& touch) {
    if (isTouchLocked(background)) return true;
    const float fs = fitScale();

    // The sponsor button sits above the quit popup, so it answers even while the popup is open.
    if (screens::pressSponsor(sponsorButton, touch)) return true;

    if (quitPopupOpen) {
        // Indices 1 and 2 match the picture numbers. The press runs quitPopupAction later, so the
        // choice is kept in pressedPopupButton, and the lock stops a second tap from overwriting
        // it meanwhile.
        for (int n = 1; n <= 2; ++n) {
            if (!hits(popupButtons[n], touch)) continue;
            pressedPopupButton = n;
            lockTouches(background, 0.8f);
            playEffect("click_btn.mp3");
            const float ls = layoutScale();
            popupButtons[n]->runAction(ui::press(0.1f, ls * 0.9f, ls, [this] { quitPopupAction(); }));
        }
        // Returns even when no popup button was hit, so the menu underneath cannot react while the
        // popup is open.
        return true;
    }

    if (hits(playButton, touch)) {
        playEffect("Sparkle_4.mp3");
        Director::get().dispatcher().setEnabled(false);
        unscheduleAllCallbacks();
        playBurst->resetSystem();
        // The idle pulse would fight the press; the button only has this press left to show.
        playButton->stopAllActions();
        // The scene changes after 0.2 + 0.2 + 0.5 = 0.9 s, which leaves the burst time to be seen.
        playButton->runAction(act::seq(act::scaleTo(0.2f, fs * 0.9f), act::scaleTo(0.2f, fs), act::delay(0.5f),
                                       act::call([] { Director::get().replaceScene(LevelScreen::createScene()); })));
    } else if (hits(soundButton, touch)) {
        tapSound();
        ui::pressEffect(soundButton, {}, 0.2f);
        lockTouches(background, 0.5f);
        // One button governs both settings: music and sound effects are stored with the same
        // value, and the picture follows it.
        const bool on = !isMusicOn;
        isMusicOn = on;
        GameApp::setMusicStatus(on ? 1 : 0);
        GameApp::setSoundStatus(on ? 1 : 0);
        soundButton->setPicture(soundPicture(on));
    } else if (hits(moreGamesButton, touch)) {
        lockTouches(background, 0.5f);
        screens::pressMoreGames(moreGamesButton);
    }
    return true;
}

// Opens the popup afresh each time. quitPopupAction shrinks the old layer to 0 but leaves it in
// the tree, so it is removed here before popupLayer and popupButtons are pointed at new nodes.
void MainScreen::openQuitPopup() {
    quitPopupOpen = true;
    if (popupLayer) {
        popupLayer->removeFromParent(true);
        popupLayer = nullptr;
    }
    const float fs = fitScale();
    auto dim = ColorLayer::create(Color4B(10, 10, 10, 210));
    dim->setScale(fs * 1.2f);
    // Both layers go in at order 5, so the dim one is added first to lie beneath the popup.
    dimLayer = add(std::move(dim), 5);

    auto layer = Layer::create();
    layer->setScale(0);
    popupLayer = add(std::move(layer), 5);
    popupPicture = popupLayer->add(sprite("QuitPopup.png", designPoint(320, 568), fs));
    popupButtons[1] = popupLayer->add(sprite(format("QuitPopupBtn_%d.png", 1), designPoint(200, 480), fs));
    popupButtons[2] = popupLayer->add(sprite(format("QuitPopupBtn_%d.png", 2), designPoint(435, 480), fs));
    popupLayer->runAction(act::seq(act::delay(0.2f), act::easeElasticInOut(act::scaleTo(0.2f, fs), 0.3f)));
}

// Button 1 asks the platform to quit and leaves the popup as it is; button 2 closes it.
// quitPopupOpen drops at once, not after the 0.3 s shrink, so Back can already open a new popup
// during it.
void MainScreen::quitPopupAction() {
    if (pressedPopupButton == 1) {
        NativeBridge::getInstance()->QuitGame();
        return;
    }
    popupLayer->runAction(act::easeElasticInOut(act::scaleTo(0.3f, 0), 0.3f));
    if (dimLayer) {
        dimLayer->runAction(act::seq(act::delay(0.3f), act::removeSelf()));
        // The dim layer removes itself after the delay, so the pointer is cleared now and never
        // outlives the node.
        dimLayer = nullptr;
    }
    quitPopupOpen = false;
}

std::vector<std::string> MainScreen::openingPictures() {
    // Just the sound picture for the current setting is listed, since the other one is needed only
    // after a tap.
    std::vector<std::string> out = {"MS_BG.png", "MS_Girl.png", "MS_Title.png", "MS_Play.png", soundPicture(isMusicOn),
                                    "QT_more-games.png"};
    // The burst emitter is left out because it stays stopped until play is pressed.
    for (const char* emitter : {"StarParticle.plist", "MainScreenPartial.plist", "PlayBtnBackPartical.plist"})
        out.push_back(ParticleSystem::pictureOf(emitter));
    return screens::withKitPictures(std::move(out));
}
