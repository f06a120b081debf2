/*
 * Plays a timed transition that ends in a new LevelScreen. init makes one decision, plain or ad
 * variant, and the two waits, the picture frames and the bar's fill time follow from it. Control
 * then runs through a sequence on loadingPicture, so stopping that node's actions would leave the
 * player on this screen. Touches reach the sponsor and more-games buttons without changing the
 * timing.
 */
#include "screens/LoadingScreen.h"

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

std::unique_ptr<Scene> LoadingScreen::createScene() { return ui::makeScene<LoadingScreen>(); }

bool LoadingScreen::init() {
    if (!Layer::init()) return false;

    analytics().setScreen("LoadingScreen", "LoadingScreen");
    analytics().logEvent("LoadingScreen");

    // Requested before this screen's own nodes are built, so that decoding the next screen's
    // pictures can use the whole wait.
    Director::get().textures().prefetchForNextScene(LevelScreen::openingPictures());
    background = add(sprite("lodingscreen.png", viewPoint(320, 568)));
    title = add(sprite("Loading_Title.png", viewPoint(320, 1000)));
    title->runAction(ui::pulse(0.4f, 0.9f, 1.0f));
    loadingPicture = add(sprite("Loading_Img_1.png", viewPoint(320, 215)));
    barBack = add(sprite("Loading_Progress_1.png", viewPoint(315, 650)), 5);

    auto fill = ProgressTimer::create("Loading_Progress_2.png");
    fill->setType(ProgressTimer::Type::Bar);
    // With the change rate {0, 1} the bar grows along y alone, and the midpoint's y of 0 makes it
    // rise from the bottom.
    fill->setMidpoint({1, 0});
    fill->setBarChangeRate({0, 1});
    fill->setPercentage(0);
    // The fill is a child of barBack, so half of barBack's size centres it there.
    fill->setPosition(barBack->contentSize().width * 0.5f, barBack->contentSize().height * 0.5f);
    barFill = barBack->add(std::move(fill));

    // The ad moment: not on the way from the main screen, online, and strictly more than
    // SECOND_AFTER_AD seconds since the last full-screen ad closed.
    auto* bridge = NativeBridge::getInstance();
    AdDisplayTime = bridge->getCurrentTime() / 1000;
    AdCounter = bridge->GetSavedInt(keys::AdCounter);
    // IscomeFromMS has to be read here, before the sequence below clears it.
    adVariant = !IscomeFromMS && bridge->isInternetConnected() && AdDisplayTime - AdCounter > SECOND_AFTER_AD;

    // Plain is 2 + 1 = 3 seconds, ad is 1 + 3 = 4. The bar runs for the sum, so it is full just as
    // the scene changes.
    const float firstWait = adVariant ? 1.0f : 2.0f;
    const float secondWait = adVariant ? 3.0f : 1.0f;
    if (adVariant) loadingPicture->setPicture("Loading_Ads_Img_1.png");
    loadingPicture->runAction(ui::frames(adVariant ? "Loading_Ads_Img_%d.png" : "Loading_Img_%d.png", 1, 4, 0.2f));
    barFill->runAction(act::progressFromTo(firstWait + secondWait, 0, 100));
    // Clearing the flag lets the next loading screen pick the ad variant, unless MainScreen has
    // set it again by then.
    loadingPicture->runAction(act::seq(act::delay(firstWait), act::call([] { IscomeFromMS = false; }),
                                       act::delay(secondWait),
                                       act::call([] { Director::get().replaceScene(LevelScreen::createScene()); })));

    const Vec2 moreGames = viewPoint(330, 130);
    moreGamesButton = add(sprite("QT_more-games.png", {moreGames.x, moreGames.y - 20}));
    const Vec2 sponsor = viewPoint(98, 140);
    sponsorButton = screens::addSponsorButton(this, {sponsor.x + 5, sponsor.y - 40});
    iconAdMarker = screens::addIconAd(this, viewPoint(543, 110), viewPoint(543, 120));
    ui::addBottomStrip(this);

    TouchListener touches;
    touches.began = [this](const Touch& t) { return onTouchBegan(t); };
    ui::listenForTouches(this, std::move(touches));
    return true;
}

bool LoadingScreen::onTouchBegan(const Touch& touch) {
    // No lock here: the scene change goes on whatever the player taps.
    if (!screens::pressSponsor(sponsorButton, touch) && hits(moreGamesButton, touch))
        screens::pressMoreGames(moreGamesButton);
    return true;
}

std::vector<std::string> LoadingScreen::openingPictures() {
    std::vector<std::string> out = {"lodingscreen.png", "Loading_Title.png", "Loading_Progress_1.png",
                                    "Loading_Progress_2.png", "QT_more-games.png"};
    for (int i = 1; i <= 4; ++i) out.push_back(format("Loading_Img_%d.png", i));
    return screens::withKitPictures(std::move(out));
}
