// The main screen: the start lock, the sound switch and its short lock, the quit popup and the way to
// the level screen.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "screens/MainScreen.h"
#include "support/screens_support.h"

using namespace screens_test;

namespace {
// The tests put the main screen on stage through a scene factory, launch it and let set waits
// carry it past its start lock. They then tap its nodes and read the result from the globals, the
// store, the audio state and the recorded sounds and calls. Waits are chosen to land just before
// or just after a moment the screen switches, so changing a delay in the screen means
// recalculating them. Records are emptied before a step whose calls are counted.
HarnessOptions atMain(stage::Size device = {640, 1136}) {
    return startingAt([] { return MainScreen::createScene(); }, device);
}
}

TEST(MainScreenTest, TouchesInTheStartLockAreIgnored) {
    GameHarness h(atMain());
    h.launch();
    auto* s = screen<MainScreen>(h);
    ASSERT_NE(s, nullptr);
    h.wait(2.0);  // everything has arrived, the 2.5 s lock still holds
    // Drops the calls made so far, so the zero below speaks for these two taps alone.
    h.host().take();
    tapNode(h, s->sponsorButton);
    tapNode(h, s->soundButton);
    EXPECT_EQ(hostCalls(h, "showVideoSponsorAdsMethod"), 0);
    // A sound tap that got through would have flipped this to false.
    EXPECT_TRUE(isMusicOn);

    // 2.0 + 0.6 = 2.6 s, just past the 2.5 s lock. The tests below that tap start with a 2.6 s
    // wait for the same reason.
    h.wait(0.6);
    tapNode(h, s->sponsorButton);
    EXPECT_EQ(hostCalls(h, "showVideoSponsorAdsMethod"), 1);
    EXPECT_TRUE(contains(effects(h), "chat.mp3"));
}

TEST(MainScreenTest, SoundButtonIgnoresASecondPressWithinHalfASecond) {
    GameHarness h(atMain());
    h.launch();
    auto* s = screen<MainScreen>(h);
    h.wait(2.6);

    tapNode(h, s->soundButton);
    EXPECT_FALSE(isMusicOn);
    // One button drives two stored keys, and both have to follow it.
    EXPECT_FALSE(h.store().getBool("isMusicOn"));
    EXPECT_FALSE(h.store().getBool("isSoundOn"));
    EXPECT_EQ(s->soundButton->picture(), "SettingItem4.png");
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0);

    h.wait(0.3);
    tapNode(h, s->soundButton);
    EXPECT_FALSE(isMusicOn) << "the second press fell inside the 0.5 s lock";

    // 0.3 + 0.3 = 0.6 s after the first press. The ignored press at 0.3 s must not restart the
    // lock, or it would hold until 0.8 s and this tap would fail too.
    h.wait(0.3);
    tapNode(h, s->soundButton);
    EXPECT_TRUE(isMusicOn);
    EXPECT_EQ(s->soundButton->picture(), "SettingItem3.png");
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), MusicSound);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), SFXSound);
}

TEST(MainScreenTest, QuitPopupOpensOnceAndTheBackKeyWaitsForItToClose) {
    GameHarness h(atMain());
    h.launch();
    auto* s = screen<MainScreen>(h);
    h.wait(2.6);

    h.keyBack();
    ASSERT_TRUE(s->quitPopupOpen);
    // Kept to tell a replaced popup from the same one; the picture count below catches a second
    // one laid on top.
    stage::Layer* first = s->popupLayer;
    h.wait(0.5);
    h.keyBack();
    EXPECT_EQ(s->popupLayer, first) << "the back key does nothing while the popup is open";
    EXPECT_EQ(picturesShown(h, "QuitPopup.png"), 1);

    // With the popup open the play button does not react, the sponsor button does.
    tapNode(h, s->playButton);
    // Long enough to prove the tap was ignored: a working play button reaches the level screen
    // within 1.0 s.
    h.wait(1.0);
    EXPECT_EQ(h.sceneName(), "MainScreen");
    h.host().take();
    tapNode(h, s->sponsorButton);
    EXPECT_EQ(hostCalls(h, "showVideoSponsorAdsMethod"), 1);

    tapNode(h, s->popupButtons[2]);
    EXPECT_TRUE(contains(effects(h), "click_btn.mp3"));
    h.wait(0.9);
    EXPECT_FALSE(s->quitPopupOpen);
    EXPECT_EQ(s->dimLayer, nullptr);
    EXPECT_EQ(hostCalls(h, "QuitGame"), 0);

    h.keyBack();
    ASSERT_TRUE(s->quitPopupOpen) << "after button 2 the back key opens it again";
    h.wait(0.5);
    tapNode(h, s->popupButtons[1]);
    h.wait(0.3);
    auto calls = h.host().take();
    // The sponsor call counted earlier is not in this list, so hostCalls removes what it counts.
    // The assert also guards the indexing below.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "QuitGame");
    EXPECT_EQ(calls[0].signature, "(I)V");
    EXPECT_EQ(calls[0].args, std::vector<int>{0});
}

TEST(MainScreenTest, PlayStopsInputAndOpensTheLevelScreen) {
    GameHarness h(atMain());
    h.launch();
    auto* s = screen<MainScreen>(h);
    h.wait(2.6);
    EXPECT_TRUE(IscomeFromMS);
    tapNode(h, s->playButton);
    EXPECT_TRUE(contains(effects(h), "Sparkle_4.mp3"));
    EXPECT_FALSE(stage::Director::get().dispatcher().isEnabled());
    // The two waits bracket the scene change between 0.8 and 1.0 s after the tap.
    h.wait(0.8);
    EXPECT_EQ(h.sceneName(), "MainScreen");
    h.wait(0.2);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_TRUE(stage::Director::get().dispatcher().isEnabled()) << "the level screen switches input on again";
}

TEST(MainScreenTest, IconAdMarkerOnlyWhenTheServiceHasOne) {
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "icon ad loaded" : "no icon ad");
        GameHarness h(atMain());
        h.iconAd(loaded);
        h.launch();
        auto calls = xpromoCalls(h);
        EXPECT_EQ(picturesShown(h, "Ad_icon.png"), loaded ? 1 : 0);
        EXPECT_EQ(countCalls(calls, "hideIconAd"), loaded ? 0 : 1);
        // An assert, because the search below is dereferenced without a check for end().
        ASSERT_EQ(countCalls(calls, "showIconAd"), loaded ? 1 : 0);
        if (loaded) {
            auto it = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.call == "showIconAd"; });
            EXPECT_EQ(it->args, (std::vector<float>{103, 427, 100, 100}));
        }
    }
}

TEST(MainScreenTest, MusicCheckLeavesMusicStartedEarlierAlone) {
    for (bool startedBefore : {false, true}) {
        SCOPED_TRACE(startedBefore ? "music already started" : "first music");
        GameHarness h(startingAt([startedBefore] {
            // True stands for music already started. It is set in the factory so that it is in
            // place before the screen is built.
            isFirstTime = startedBefore;
            return MainScreen::createScene();
        }));
        h.launch();
        h.audio().take();
        h.wait(0.6);
        int plays = 0, volumes = 0;
        for (auto& c : h.audio().take()) {
            plays += c.op == "playMusic";
            volumes += c.op == "musicVolume";
        }
        EXPECT_EQ(plays, startedBefore ? 0 : 1);
        EXPECT_EQ(volumes, startedBefore ? 0 : 1);
        EXPECT_TRUE(isFirstTime);
    }
}
