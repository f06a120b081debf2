// The loading screen after play: which variant runs (offline, the ad pacing, the way from the main
// screen) and when it hands over to the level screen.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "screens/LoadingScreen.h"
#include "support/screens_support.h"

using namespace screens_test;

namespace {

struct VariantCase {
    const char* name;
    bool online;
    int secondsSinceAd;  // "AdCounter" = now - this
    bool fromMainScreen;
    bool adVariant;
};

// Launch writes "AdCounter" before the first scene is built, so the factory can overwrite it.
HarnessOptions atLoading(const VariantCase& c) {
    return startingAt([c] {
        auto now = NativeBridge::getInstance()->getCurrentTime() / 1000;
        EXPECT_TRUE(settingsStore().setInt(keys::AdCounter, int(now - c.secondsSinceAd)));
        IscomeFromMS = c.fromMainScreen;
        return LoadingScreen::createScene();
    });
}

} // namespace

TEST(LoadingScreenTest, VariantAndTimings) {
    const VariantCase cases[] = {
        {"offline, long since the last ad", false, 100, false, false},
        {"online, 100 s since the last ad", true, 100, false, true},
        {"online, exactly SECOND_AFTER_AD", true, 60, false, false},
        {"online, one second more", true, 61, false, true},
        {"coming from the main screen", true, 100, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(atLoading(c));
        h.online(c.online);
        h.launch();
        auto* s = screen<LoadingScreen>(h);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->adVariant, c.adVariant);
        EXPECT_EQ(s->loadingPicture->picture(), c.adVariant ? "Loading_Ads_Img_1.png" : "Loading_Img_1.png");

        const double clearsAt = c.adVariant ? 1.0 : 2.0, leavesAt = c.adVariant ? 4.0 : 3.0;
        h.wait(clearsAt - 0.05);
        EXPECT_EQ(IscomeFromMS, c.fromMainScreen);
        h.wait(0.1);
        EXPECT_FALSE(IscomeFromMS);
        h.wait(leavesAt - clearsAt - 0.1);
        EXPECT_EQ(h.sceneName(), "LoadingScreen");
        EXPECT_NEAR(s->barFill->percentage(), 100 * (leavesAt - 0.05) / leavesAt, 1.0);
        h.wait(0.1);
        EXPECT_EQ(h.sceneName(), "LevelScreen");
    }
}

TEST(LoadingScreenTest, RightAfterLaunchThePacingIsExactlyMet) {
    // Launch stamps "AdCounter" as now - 60, so a loading screen in the first second is plain.
    GameHarness h(startingAt([] { return LoadingScreen::createScene(); }));
    h.launch();
    auto* s = screen<LoadingScreen>(h);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->adVariant);
    EXPECT_EQ(AdDisplayTime - AdCounter, SECOND_AFTER_AD);
}

TEST(LoadingScreenTest, MoreGamesDuringTheTransitionKeepsItGoing) {
    GameHarness h(startingAt([] { return LoadingScreen::createScene(); }));
    h.launch();
    auto* s = screen<LoadingScreen>(h);
    h.wait(1.0);
    xpromoCalls(h);
    tapNode(h, s->moreGamesButton);
    h.wait(0.5);
    EXPECT_EQ(countCalls(xpromoCalls(h), "showMoreApps"), 1);
    h.host().take();
    tapNode(h, s->sponsorButton);
    EXPECT_EQ(hostCalls(h, "showVideoSponsorAdsMethod"), 1);
    h.wait(1.6);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
}
