// The ad orchestration and the host's native callbacks, on the harness.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ads/AdNetwork.h"
#include "ads/NativeCallbacks.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "support/app_support.h"
#include "platform/Settings.h"
#include "screens/LoadingScreen.h"
#include "support/recording_listener.h"

namespace {
// Counts the recorded host calls to one method. take() empties the record, so a second count sees
// just the calls made since the first, and calls to other methods are dropped along with the
// counted ones.
int hostCalls(GameHarness& h, const std::string& method) {
    int n = 0;
    for (const auto& c : h.host().take()) n += c.method == method;
    return n;
}
// Code 1 is the banner. A failed ASSERT here leaves this helper but not the test that called it,
// so the test runs on with one click fewer.
void bannerClick(GameHarness& h) { ASSERT_TRUE(h.native("adViewWillPresentScreen", {"1"})); }
} // namespace

// The calls made by the launch are taken first, so the two that remain come from the two requests
// below, in that order.
TEST(Ads, StartingTheNetworksCallsTheHost) {
    GameHarness h(testOptions());
    h.launch();
    h.host().take();
    AdNetwork::getInstance()->InitAllAdSdk();
    AdNetwork::getInstance()->IntloadAllAds();
    auto calls = h.host().take();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "IntAllAds");
    EXPECT_EQ(calls[0].signature, "()V");
    EXPECT_EQ(calls[1].method, "LoadAllAds");
}

// The click counter goes 0, 1, 2 while the network stays on. The third click switches it off, puts
// the counter back to 0 and stores a pause of 180000 ms. The waits of 10 s between clicks do not
// reset the count.
TEST(Ads, ThirdBannerClickOfARunPausesTheBannerNetwork) {
    GameHarness h(testOptions());
    h.launch();
    h.host().take();
    bannerClick(h);
    h.wait(10);
    bannerClick(h);
    h.wait(10);
    EXPECT_TRUE(isAdmobEnable);
    // This count also empties the record, so the single hide counted at the end of the test
    // belongs to the third click.
    EXPECT_EQ(hostCalls(h, "hideBannerAd"), 0);
    bannerClick(h);
    EXPECT_FALSE(isAdmobEnable);
    EXPECT_FALSE(h.store().getBool("isAdmobEnable"));
    EXPECT_EQ(TapBannerAds, 0);
    EXPECT_EQ(h.store().getString("nextAdmobSeconds"), "180000");
    // The end of the pause is an absolute time in milliseconds, stored as text like the length.
    // Exact equality works because the clock is simulated and does not move between the click and
    // this line.
    EXPECT_EQ(h.store().getString("nextAdmobTime"), std::to_string(h.nowMillis() + 180000));
    EXPECT_FLOAT_EQ(h.store().getFloat("AdScale"), 1.0f);
    EXPECT_EQ(hostCalls(h, "hideBannerAd"), 1);
}

// Two clicks before the restart and one after make three in total. If the counter were stored, the
// last one would start the pause; instead it is the first click of a new run and the counter reads
// 1.
TEST(Ads, TheClickCountIsNotSavedAcrossARestart) {
    GameHarness h(testOptions());
    h.launch();
    bannerClick(h);
    bannerClick(h);
    h.restart();
    bannerClick(h);
    EXPECT_TRUE(isAdmobEnable);
    EXPECT_TRUE(h.store().getBool("isAdmobEnable"));
    EXPECT_EQ(TapBannerAds, 1);
}

// A height of kind 1 is just remembered in bannerHeight; the squeeze comes when the banner itself
// is received. With 113.6 the scale is 1 - 113.6 / 1136 = 0.9.
TEST(Ads, BannerReceivedShrinksTheSceneWhileEnabledAndHidesItAfterTheThrottle) {
    GameHarness h(testOptions());
    h.launch();
    ASSERT_TRUE(h.native("bannerAdScaleGet", {"1", "113.6"}));
    EXPECT_FLOAT_EQ(AdNetwork::getInstance()->bannerHeight, 113.6f);
    EXPECT_EQ(h.scene()->numberOfRunningActions(), 0u) << "kind 1 changes nothing on screen";
    EXPECT_FLOAT_EQ(h.store().getFloat("AdScale"), 1.0f);

    ASSERT_TRUE(h.native("admobAdReceive", {"1"}));
    EXPECT_FLOAT_EQ(h.store().getFloat("AdScale"), 0.9f);
    // The squeeze is animated over one second, so 1.1 s is enough to reach its end.
    h.wait(1.1);
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 0.9f);

    // Three clicks start the pause while the scene is squeezed. One frame later the height is
    // already full, so this path sets the scale directly instead of animating it.
    for (int i = 0; i < 3; ++i) bannerClick(h);
    h.frames(1);
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 1.0f) << "the throttle restores full height at once";
    // The pause has hidden the banner once already. That call is dropped here, so the hide counted
    // next is the answer to a banner received during the pause, which is hidden again and squeezes
    // nothing.
    h.host().take();
    ASSERT_TRUE(h.native("admobAdReceive", {"1"}));
    EXPECT_EQ(hostCalls(h, "hideBannerAd"), 1);
    EXPECT_FLOAT_EQ(h.store().getFloat("AdScale"), 1.0f);
    h.frames(1);
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 1.0f);
}

// The stored end of the pause is compared with the clock at launch. After 100 s the network stays
// off; after 100 + 81 = 181 s, past the 180 s, it comes back on and both stored pause values
// return to "0".
TEST(Ads, ThePauseEndsAtTheFirstLaunchAfterItsEnd) {
    GameHarness h(testOptions());
    h.launch();
    for (int i = 0; i < 3; ++i) bannerClick(h);
    ASSERT_FALSE(isAdmobEnable);
    h.wait(100);
    h.restart();
    EXPECT_FALSE(isAdmobEnable) << "100 s into a 180 s pause";
    // The restored value is the full length of the pause, not the 80 s that are left of it.
    EXPECT_EQ(nextAdmobSeconds, 180000);
    h.wait(81);
    h.restart();
    EXPECT_TRUE(isAdmobEnable);
    EXPECT_TRUE(h.store().getBool("isAdmobEnable"));
    EXPECT_EQ(h.store().getString("nextAdmobTime"), "0");
    EXPECT_EQ(h.store().getString("nextAdmobSeconds"), "0");
}

// The codes arrive as numbers, so "1.5" must not be cut down to 1, and "nan" is accepted as an
// argument yet matches no kind. Each code gets a fresh harness, so one that had an effect could
// not disturb the next.
TEST(Ads, CodesOtherThanOneTwoThreeAreIgnored) {
    for (const char* code : {"1.5", "0", "4", "-1", "nan"}) {
        SCOPED_TRACE(code);
        GameHarness h(testOptions());
        h.launch();
        // With a height already known, a code wrongly taken for 1 would store a scale of 0.9 and
        // start an action. With a height of 0 the mistake would not show in the scale.
        AdNetwork::getInstance()->bannerHeight = 113.6f;
        h.host().take();
        auto before = h.store().entries();
        const float music = h.audio().backgroundMusicVolume();
        // Three rounds, because three banner clicks are what it takes to start the pause; a code
        // counted as a click would show up in the settings.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(h.native("admobAdReceive", {code}));
            ASSERT_TRUE(h.native("adViewWillPresentScreen", {code}));
            ASSERT_TRUE(h.native("adViewDidDismissScreen", {code}));
        }
        EXPECT_EQ(h.store().entries(), before);
        EXPECT_EQ(TapBannerAds, 0);
        EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), music);
        EXPECT_TRUE(h.host().take().empty());
        EXPECT_EQ(h.scene()->numberOfRunningActions(), 0u);
    }
}

// Code 2 silences music and effects, code 3 leaves them as they are, and closing the ad brings
// back the player's own volumes and stores the time of closing.
TEST(Ads, InterstitialMutesAndClosingAFullScreenAdRestoresAndStamps) {
    GameHarness h(testOptions());
    h.launch();
    // Moves the clock on from the launch, so a stamp taken at launch would differ from the one
    // expected below.
    h.wait(30);
    ASSERT_TRUE(h.native("adViewWillPresentScreen", {"2"}));
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0);
    ASSERT_TRUE(h.native("adViewWillPresentScreen", {"3"}));  // rewarded: nothing
    ASSERT_TRUE(h.native("fulladCloseAnroid"));
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), MusicSound);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), SFXSound);
    // AdCounter holds whole seconds: the division drops the milliseconds.
    EXPECT_EQ(h.store().getInt("AdCounter"), h.nowMillis() / 1000);
    // The loading screen's rule: its ad variant only when more than SECOND_AFTER_AD seconds have passed.
    const int64_t closedAt = h.store().getInt("AdCounter");
    // The comparison is strict and in whole seconds, so a gap of exactly SECOND_AFTER_AD is still
    // too short and one second more is enough.
    h.wait(SECOND_AFTER_AD);
    EXPECT_FALSE(h.nowMillis() / 1000 - closedAt > SECOND_AFTER_AD);
    h.wait(1);
    EXPECT_TRUE(h.nowMillis() / 1000 - closedAt > SECOND_AFTER_AD);
}

// A height of kind 2 is applied at once, without waiting for a received banner. The new scale is
// stored immediately and the scene follows within a second.
TEST(Ads, BannerScaleReportOfAnotherKindSqueezesTheScene) {
    GameHarness h(testOptions());
    h.launch();
    h.takeLogs();
    ASSERT_TRUE(h.native("bannerAdScaleGet", {"2", "113.6"}));
    EXPECT_FLOAT_EQ(h.store().getFloat("AdScale"), 0.9f);
    auto logs = h.takeLogs();
    // An applied change logs two lines, the old scale and then the new one with the kind; a call
    // that changes nothing logs one.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[1].find("= 2"), std::string::npos);
    h.wait(1);
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 0.9f);
}

// A height is usable from 0 up to but not including 1136. At 1136 the scale 1 - height / 1136
// would be 0, at 5000 about -3.4, and at -1 slightly above 1; NaN and the infinities give no
// usable scale at all.
TEST(Ads, InsaneBannerHeightsAreIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float height : {1136.0f, 5000.0f, -1.0f, nan, inf, -inf}) {
        SCOPED_TRACE(height);
        GameHarness h(testOptions());
        h.launch();
        h.takeLogs();
        // Called directly, so the exact float arrives, NaN included, without passing through text
        // as it would with h.native.
        native_bannerAdScaleGet(2, height);
        EXPECT_FLOAT_EQ(h.store().getFloat("AdScale"), 1.0f);
        EXPECT_EQ(h.scene()->numberOfRunningActions(), 0u);
        EXPECT_EQ(h.takeLogs().size(), 1u);
        // The same guard for a height of kind 1, used by the next banner received.
        native_bannerAdScaleGet(1, height);
        // A refused height must not remain in use: if the bad value had been kept, this banner
        // would turn it into a scale. The single log line shows that the scale asked for equals
        // the stored one.
        native_admobAdReceive(1);
        EXPECT_FLOAT_EQ(h.store().getFloat("AdScale"), 1.0f);
        EXPECT_EQ(h.scene()->numberOfRunningActions(), 0u);
        EXPECT_EQ(h.takeLogs().size(), 1u);
        h.wait(1);
        EXPECT_FLOAT_EQ(h.scene()->scaleY(), 1.0f);
    }
}

// These are the accepted heights with both ends of the range: 0 gives a scale of 1, 568 gives 0.5,
// and 1135 leaves about 0.0009, tiny but still above zero.
TEST(Ads, SaneHeightsKeepTheirSqueeze) {
    for (float height : {0.0f, 1.0f, 568.0f, 1135.0f}) {
        SCOPED_TRACE(height);
        GameHarness h(testOptions());
        h.launch();
        native_bannerAdScaleGet(2, height);
        EXPECT_FLOAT_EQ(h.store().getFloat("AdScale"), 1.0f - height / 1136.0f);
    }
}

// With a stored scale of 1 there is nothing to restore, so the first failure starts no action. The
// second comes after a squeeze to 0.9 and has to undo it.
TEST(Ads, BannerFailedRestoresFullHeightOnlyWhenSqueezed) {
    GameHarness h(testOptions());
    h.launch();
    ASSERT_TRUE(h.native("bannerAdScaleFaild"));
    EXPECT_EQ(h.scene()->numberOfRunningActions(), 0u);

    native_bannerAdScaleGet(2, 113.6f);
    h.wait(1);
    ASSERT_FLOAT_EQ(h.scene()->scaleY(), 0.9f);
    ASSERT_TRUE(h.native("bannerAdScaleFaild"));
    EXPECT_FLOAT_EQ(h.store().getFloat("AdScale"), 1.0f);
    // The stored scale is back at 1 already while the scene is still growing: this one action
    // animates it over a second, unlike the pause, which restores the height at once.
    EXPECT_EQ(h.scene()->numberOfRunningActions(), 1u);
    h.wait(1);
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 1.0f);
}

using testsupport::RecordingRewardListener;

// LockManage is set whether or not a listener is registered, so the first event comes before there
// is one. After that each event reaches the listener once, until it is removed.
TEST(Ads, RewardLoadedSetsLockManageWithOrWithoutAListener) {
    GameHarness h(testOptions());
    h.launch();
    ASSERT_FALSE(LockManage);
    h.xpromoRewardLoaded();
    EXPECT_TRUE(LockManage);

    RecordingRewardListener l;
    crossPromo().setRewardListener(&l);
    h.xpromoRewardLoaded();
    h.xpromoRewardFailed();
    h.xpromoRewardEarned();
    EXPECT_EQ(l.loaded, 1);
    EXPECT_EQ(l.failed, 1);
    EXPECT_EQ(l.earned, 1);
    crossPromo().removeRewardListener();
    h.xpromoRewardEarned();
    EXPECT_EQ(l.earned, 1);
}

// The slot holds a plain pointer and does not own the listener. The listener has to clear the slot
// as it dies, or the next reward event would call into freed memory.
TEST(Ads, ADyingListenerLeavesItsSlot) {
    GameHarness h(testOptions());
    h.launch();
    {
        auto l = std::make_unique<RecordingRewardListener>();
        crossPromo().setRewardListener(l.get());
    }
    EXPECT_EQ(crossPromo().rewardListener(), nullptr);
    h.xpromoRewardEarned();  // nothing to call, nothing crashes
}

// Each kind of ad has its own slot, so a banner click does not reach the interstitial listener,
// and a kind whose slot is empty does nothing.
TEST(Ads, OtherKindsForwardToTheirOwnListener) {
    struct Banner : BannerAdListener {
        int n = 0;
        void onBannerClicked() override { ++n; }
    } banner;
    struct Inter : InterstitialAdListener {
        int n = 0;
        void onInterstitialClosed() override { ++n; }
    } inter;
    GameHarness h(testOptions());
    crossPromo().setBannerListener(&banner);
    crossPromo().setInterstitialListener(&inter);
    crossPromo().bannerClicked();
    crossPromo().interstitialClosed();
    crossPromo().rectangleClicked();  // no listener: nothing
    EXPECT_EQ(banner.n, 1);
    EXPECT_EQ(inter.n, 1);
    // Takes the listener itself rather than a kind. The click after it finds no listener, so the
    // count stays at 1.
    crossPromo().forgetListener(&banner);
    crossPromo().bannerClicked();
    EXPECT_EQ(banner.n, 1);
}

// The flag in the settings is how a finished video is reported: a failed one leaves it false, a
// completed one sets it.
TEST(Ads, RewardDoneWritesTheHandshake) {
    GameHarness h(testOptions());
    h.launch();
    ASSERT_FALSE(h.store().getBool("IsVideoComplated"));
    ASSERT_TRUE(h.native("rewardAdShowFailed"));
    EXPECT_FALSE(h.store().getBool("IsVideoComplated"));
    ASSERT_TRUE(h.native("rewardAdShowDone"));
    EXPECT_TRUE(h.store().getBool("IsVideoComplated"));
}

// The first three callbacks must leave every stored entry as it was. The analytics ones answer
// with an empty string, and the two id callbacks answer with the keys from the current
// AppSettings.
TEST(Ads, NoOpCallbacksAndTheStringCallbacks) {
    GameHarness h(testOptions());
    h.launch();
    auto before = h.store().entries();
    for (const char* n : {"applovinBannerClick", "oppenAdAnroid", "openadCloseAnroid"}) ASSERT_TRUE(h.native(n));
    EXPECT_EQ(h.store().entries(), before);
    for (const char* n : {"analyticsid", "analyticsname", "analyticstype"}) {
        // Starts with some text, so a callback that never wrote its answer would be noticed.
        std::string r = "x";
        ASSERT_TRUE(h.native(n, {}, &r));
        EXPECT_EQ(r, "");
    }
    AppSettings s;
    s.applovinKey = std::string(86, 'A');
    s.ironSourceKey = "0123abcd";
    setAppSettings(s);
    std::string r;
    ASSERT_TRUE(h.native("applovinIdSet", {}, &r));
    EXPECT_EQ(r, s.applovinKey);
    ASSERT_TRUE(h.native("ironSourceIdSet", {}, &r));
    EXPECT_EQ(r, "0123abcd");
    // The settings are shared by the whole process, so they are emptied again for the tests that
    // follow.
    setAppSettings({});
}

// Refused are an unknown name, a missing argument, a word in place of a number and an argument too
// many. After that, every listed name must be accepted with the right number of arguments.
TEST(Ads, NativeCommandRejectsUnknownNamesAndBadArguments) {
    GameHarness h(testOptions());
    std::string why;
    EXPECT_FALSE(h.native("noSuchCallback", {}, nullptr, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(h.native("bannerAdScaleGet", {"1"}, nullptr, &why));
    EXPECT_FALSE(h.native("admobAdReceive", {"one"}, nullptr, &why));
    EXPECT_FALSE(h.native("soundOn", {"1"}, nullptr, &why));
    // A callback that takes arguments needs its own branch here; any name without one is called
    // with none and would be refused. The zeros keep the calls harmless: code 0 is ignored and a
    // height of 0 squeezes nothing.
    for (const auto& n : nativeCallbackNames()) {
        std::vector<std::string> args = n == "bannerAdScaleGet" ? std::vector<std::string>{"1", "0"}
                                        : (n == "admobAdReceive" || n == "adViewWillPresentScreen" ||
                                           n == "adViewDidDismissScreen")
                                            ? std::vector<std::string>{"0"}
                                            : std::vector<std::string>{};
        EXPECT_TRUE(h.native(n, args, nullptr, &why)) << n << ": " << why;
    }
}

// Host callbacks can come at any time, so they may not count on the two singletons existing. They
// are destroyed twice, to try both the scale report and the failure and close callbacks from
// nothing.
TEST(Ads, CallbacksBeforeAnythingElseCreateTheSingletons) {
    GameHarness h(testOptions());
    h.launch();
    AdNetwork::destroyInstance();
    NativeBridge::destroyInstance();
    native_bannerAdScaleGet(1, 50);
    EXPECT_FLOAT_EQ(AdNetwork::getInstance()->bannerHeight, 50);
    AdNetwork::destroyInstance();
    NativeBridge::destroyInstance();
    native_bannerAdScaleFaild();
    native_fulladCloseAnroid();
    EXPECT_EQ(h.store().getInt("AdCounter"), h.nowMillis() / 1000);
}


// The rule about the time since the last ad, seen on the screen itself: the picture shown tells
// which variant was built.
TEST(Ads, AClosedFullScreenAdHoldsBackTheLoadingScreensAdVariant) {
    GameHarness h(testOptions());
    h.launch();
    h.wait(5);
    ASSERT_TRUE(h.native("fulladCloseAnroid"));
    // The waits add up from call to call, and each wait comes before the new scene is made because
    // the variant depends on the time then. "none" keeps a screen with neither picture from
    // passing as the plain one.
    auto variantAfter = [&](double seconds) {
        h.wait(seconds);
        stage::Director::get().replaceScene(LoadingScreen::createScene());
        h.frames(1);
        EXPECT_EQ(h.sceneName(), "LoadingScreen");
        return h.pictureCentre("Loading_Ads_Img_1.png") ? "ad" : h.pictureCentre("Loading_Img_1.png") ? "plain" : "none";
    };
    EXPECT_STREQ(variantAfter(SECOND_AFTER_AD - 1.0 / 60), "plain");
    EXPECT_STREQ(variantAfter(1.0 / 60), "plain") << "exactly SECOND_AFTER_AD seconds later";
    EXPECT_STREQ(variantAfter(1.0), "ad") << "one second more";
}
