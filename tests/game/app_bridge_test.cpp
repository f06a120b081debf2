// NativeBridge: settings access, clock, banner pause timer, countdown text, squeeze, sound and host.
#include <gtest/gtest.h>

#include <set>

#include "ads/NativeCallbacks.h"
#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "support/app_support.h"
#include "stage.h"

namespace {
// Looked up on each use instead of kept in a variable, because some tests destroy the instance
// halfway; getInstance then makes a new one, and a kept reference would dangle.
NativeBridge& nb() { return *NativeBridge::getInstance(); }
}

// Nothing is launched here: the bridge's setters and getters need just the store that the harness
// opens.
TEST(AppBridge, SettersReachTheFileBeforeTheyReturn) {
    GameHarness h(testOptions());
    EXPECT_TRUE(nb().SetSavedInt("TotalCoin", 42));
    EXPECT_TRUE(nb().SetSavedBool("IsRivewDone", true));
    EXPECT_TRUE(nb().SetSavedFloat("MusicSound", 0.25f));
    EXPECT_TRUE(nb().SetSavedText("nextAdmobTime", "123"));
    // A second connection sees every write: each was committed by its own flush.
    auto other = stage::SqliteStore::open(h.storePath());
    // Read through the second connection, so a value still waiting in the first one's open
    // transaction would show up as missing.
    EXPECT_EQ(other->getInt("TotalCoin"), 42);
    EXPECT_TRUE(other->getBool("IsRivewDone"));
    EXPECT_FLOAT_EQ(other->getFloat("MusicSound"), 0.25f);
    EXPECT_EQ(other->getString("nextAdmobTime"), "123");
    // A key that was not written reads as the zero of its type, so a caller cannot tell a missing
    // value from a stored 0 or false.
    EXPECT_EQ(nb().GetSavedInt("missing"), 0);
    EXPECT_FALSE(nb().GetSavedBool("missing"));
    EXPECT_FLOAT_EQ(nb().GetSavedFloat("missing"), 0.0f);
}

TEST(AppBridge, ClockFollowsSimulatedTime) {
    GameHarness h(testOptions());
    h.launch();
    // Milliseconds on the harness's simulated clock. Launching takes no simulated time, so the
    // start value is exact, and the 1.5 s wait below adds exactly 1500.
    EXPECT_EQ(nb().getCurrentTime(), 1767225600000);
    h.wait(1.5);
    EXPECT_EQ(nb().getCurrentTime(), 1767225601500);
}

TEST(AppBridge, CountdownText) {
    struct Case {
        long s;
        const char* text;
    } cases[] = {{0, "00:00"}, {9, "00:09"}, {59, "00:59"}, {60, "01:00"}, {75, "01:15"}, {3599, "59:59"},
                 {6000, "100:00"}};
    // Minutes are not carried into hours: 6000 s is 100 minutes, so the field grows to three
    // digits. 75 s splits into 1 minute and 15 seconds, each padded to two digits.
    for (const auto& c : cases) EXPECT_EQ(nb().getSecondsToMinutes(c.s), c.text) << c.s;
}

TEST(AppBridge, SpinTimerStoresThePause) {
    GameHarness h(testOptions());
    h.launch();
    // The timer is started on a fresh bridge, so the result owes nothing to state left in the
    // instance that launch used.
    NativeBridge::destroyInstance();
    NativeBridge::getInstance()->startSpinTimer(0.05f);
    // The argument counts in hours: 0.05 * 3600 * 1000 = 180000. Despite its name the global holds
    // milliseconds, and the end time below is the clock plus this same number.
    EXPECT_EQ(nextAdmobSeconds, 180000);
    EXPECT_EQ(nextAdmobTime, h.nowMillis() + 180000);
    // Both values are 64-bit and are stored as decimal text, so they have to be read with
    // getString and not getInt.
    EXPECT_EQ(h.store().getString("nextAdmobSeconds"), "180000");
    EXPECT_EQ(h.store().getString("nextAdmobTime"), std::to_string(h.nowMillis() + 180000));
    // Stopping clears the two globals and their stored texts together. The texts become "0" and
    // are not removed, so a later launch finds no pause to resume.
    nb().stopSpinTimer();
    EXPECT_EQ(nextAdmobSeconds, 0);
    EXPECT_EQ(nextAdmobTime, 0);
    EXPECT_EQ(h.store().getString("nextAdmobSeconds"), "0");
    EXPECT_EQ(h.store().getString("nextAdmobTime"), "0");
}

TEST(AppBridge, ScaleSetWithTheStoredValueChangesNothing) {
    GameHarness h(testOptions());
    h.launch();
    // Drops the lines that launch logged, so the count below covers the one call.
    h.takeLogs();
    // First launch stored an AdScale of 1.0, so this asks for the value already there: one line is
    // logged, no action starts and the store keeps its value.
    nb().GameAdsScaleSet(1.0f, 1);
    EXPECT_EQ(h.takeLogs().size(), 1u);
    EXPECT_EQ(h.scene()->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(h.store().getFloat("AdScale"), 1.0f);
}

TEST(AppBridge, ScaleSetAnimatesTheRunningSceneOverOneSecond) {
    GameHarness h(testOptions());
    h.launch();
    h.takeLogs();
    // 0.9 differs from the stored 1.0, so a second line follows the first. The second argument
    // shows up only in that line, after the equals sign.
    nb().GameAdsScaleSet(0.9f, 2);
    auto logs = h.takeLogs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("Cur View Scale 1.000000"), std::string::npos) << logs[0];
    EXPECT_NE(logs[1].find("set View Scale 0.900000 = 2"), std::string::npos) << logs[1];
    // The store has the target at once, while the scene is still moving towards it. A scene shown
    // during the animation therefore reads the final squeeze.
    EXPECT_FLOAT_EQ(h.store().getFloat("AdScale"), 0.9f);
    EXPECT_EQ(h.scene()->numberOfRunningActions(), 1u);
    // Half way through, the height must lie strictly between the two ends; the exact value is left
    // open. The next wait brings the total to 1.1 s, past the end of the one-second action.
    h.wait(0.5);
    EXPECT_GT(h.scene()->scaleY(), 0.9f);
    EXPECT_LT(h.scene()->scaleY(), 1.0f);
    h.wait(0.6);
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 0.9f);
    // The squeeze works on the height alone.
    EXPECT_FLOAT_EQ(h.scene()->scaleX(), 1.0f);
}

TEST(AppBridge, SoundOffKeepsMusicPlayingAndSoundOnRestoresIt) {
    GameHarness h(testOptions());
    h.launch();
    h.audio().playBackgroundMusic("BG.mp3", true);
    nb().SoundOff();
    // Silence is made by setting the volumes to 0, not by stopping the track, so SoundOn has
    // nothing to restart and the music goes on from where it is.
    EXPECT_TRUE(h.audio().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0);
    nb().SoundOn();
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), MusicSound);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), SFXSound);
}

TEST(AppBridge, SoundOnLeavesSilenceWhenTheMusicWasSwitchedOff) {
    GameHarness h(testOptions());
    h.launch();
    // The player's own switches go off first. SoundOn must respect them and not simply restore
    // MusicSound and SFXSound, or a host callback would undo the player's choice.
    GameApp::setMusicStatus(0);
    GameApp::setSoundStatus(0);
    nb().SoundOn();
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0);
    // Coming back to the foreground restores volumes as well, so the same rule is checked along
    // that path.
    h.background();
    h.foreground();
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0);
}

TEST(AppBridge, HostSoundCallbacksCreateTheBridge) {
    GameHarness h(testOptions());
    h.launch();
    // The host may call before anything has asked for the bridge, so the callback has to create
    // it. It is destroyed again before the second callback, which must manage this by itself.
    NativeBridge::destroyInstance();
    native_soundOff();
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), 0);
    NativeBridge::destroyInstance();
    native_soundOn();
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), MusicSound);
}

TEST(AppBridge, BackgroundStopsTheFrameLoopAndSilences) {
    GameHarness h(testOptions());
    h.launch();
    h.scene()->runAction(stage::act::delay(1.0f));
    h.background();
    EXPECT_TRUE(stage::Director::get().isAnimationStopped());
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0);
    // Twice the length of the one-second action. If frames still ran, the action would have
    // finished and the count below would be 0.
    h.wait(2);
    EXPECT_EQ(h.scene()->numberOfRunningActions(), 1u) << "nothing runs in the background";
    h.foreground();
    EXPECT_FALSE(stage::Director::get().isAnimationStopped());
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), MusicSound);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), SFXSound);
}

TEST(AppBridge, HostCallsAndTheirSignatures) {
    GameHarness h(testOptions());
    h.launch();
    // Discards the calls made during launch, so the indexes below start at this test's first call.
    h.host().take();
    h.online(true);
    EXPECT_TRUE(nb().isInternetConnected());
    h.online(false);
    EXPECT_FALSE(nb().isInternetConnected());
    nb().ExitGame();
    nb().QuitGame();
    AdSponsor::showVideoSponsorAds();
    auto calls = h.host().take();
    // Two connection queries, then exit, quit and the video, in the order they were made. The
    // second query, calls[1], differs from the first in its answer alone and is not looked at.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].method, "NetworkisConnected");
    // Signatures use JNI notation: ()Z takes nothing and returns a boolean, (I)V takes one int and
    // returns nothing. Name and signature together select the host method, so the odd spellings
    // must match exactly.
    EXPECT_EQ(calls[0].signature, "()Z");
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_EQ(calls[2].method, "AlertDialougeBox");
    EXPECT_EQ(calls[2].signature, "(I)V");
    EXPECT_EQ(calls[2].args, std::vector<int>{0});
    EXPECT_EQ(calls[3].method, "QuitGame");
    EXPECT_EQ(calls[3].signature, "(I)V");
    EXPECT_EQ(calls[3].args, std::vector<int>{0});
    EXPECT_EQ(calls[4].method, "showVideoSponsorAdsMethod");
    EXPECT_EQ(calls[4].signature, "()V");
    EXPECT_TRUE(h.quitRequested());
}

TEST(AppBridge, AMissingHostMethodIsANoOp) {
    GameHarness h(testOptions());
    h.launch();
    h.takeLogs();
    h.host().off("NetworkisConnected", "()Z");
    EXPECT_FALSE(nb().isInternetConnected());
    // Only a returned 1 counts as true.
    h.host().on("NetworkisConnected", "()Z", [](std::optional<int>) { return 2; });
    EXPECT_FALSE(nb().isInternetConnected());
    // With its handler gone, the quit call reaches nobody, so no quit is requested.
    h.host().off("QuitGame", "(I)V");
    nb().QuitGame();
    EXPECT_FALSE(h.quitRequested());
    // No host at all.
    setHost(nullptr);
    EXPECT_FALSE(nb().isInternetConnected());
    nb().ExitGame();
    AdSponsor::showVideoSponsorAds();
    EXPECT_TRUE(h.takeLogs().empty()) << "nothing is shown or logged";
}

TEST(AppBridge, BannerCheckRestartsMusicOnlyWhenStopped) {
    GameHarness h(testOptions());
    h.launch();
    GameApp::GetBannerHeight(h.scene());
    EXPECT_TRUE(h.audio().isBackgroundMusicPlaying());
    EXPECT_EQ(h.audio().musicFile(), "BG.mp3");
    auto calls = h.audio().take();
    // Exactly one call also shows that launch itself plays nothing. Since take empties the record,
    // the second check below sees just what the second call did.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "playMusic");
    EXPECT_TRUE(calls[0].loop);
    GameApp::GetBannerHeight(h.scene());
    EXPECT_TRUE(h.audio().take().empty()) << "music that plays is not restarted";
    EXPECT_EQ(h.scene()->anchorPoint(), stage::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 1.0f);
    // The record still holds everything since launch, so two means one hide for each
    // GetBannerHeight call and none from elsewhere.
    int hides = 0;
    for (const auto& c : h.xpromo().take()) hides += c.call == "hideBanner";
    EXPECT_EQ(hides, 2);
}

TEST(AppBridge, TapSoundPlaysOneOfFourOnce) {
    GameHarness h(testOptions());
    h.launch();
    std::set<std::string> seen;
    // The file is drawn at random. If the four are equally likely, the chance of missing a given
    // one in 200 draws is 0.75 to the power 200, which is practically nil.
    for (int i = 0; i < 200; ++i) tapSound();
    for (const auto& c : h.audio().take()) {
        ASSERT_EQ(c.op, "playEffect");
        EXPECT_FALSE(c.loop);
        EXPECT_FLOAT_EQ(c.pitch, 1);
        EXPECT_FLOAT_EQ(c.pan, 0);
        EXPECT_FLOAT_EQ(c.gain, 1);
        seen.insert(c.file);
    }
    // Comparing whole sets catches a missing file as well as an unexpected fifth one.
    EXPECT_EQ(seen, (std::set<std::string>{"TapSFX2.mp3", "TapSFX3.mp3", "TapSFX9.mp3", "BtnPress.mp3"}));
}

TEST(AppBridge, TouchLockIsTheBackgroundRunningAnAction) {
    GameHarness h(testOptions());
    h.launch();
    // The background is the first child of the scene's first child. The scene tree owns it, so
    // this pointer is good only while that scene lives.
    auto* bg = h.scene()->children()[0]->children()[0].get();
    EXPECT_FALSE(isTouchLocked(bg));
    lockTouches(bg, 0.7f);
    EXPECT_TRUE(isTouchLocked(bg));
    // No unlock call exists in this test: the lock ends when the action does, after the 0.7 s it
    // was given.
    h.wait(0.7);
    EXPECT_FALSE(isTouchLocked(bg));
}
