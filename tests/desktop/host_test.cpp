// The desktop host and its simulated ad services, with the real game around them (the headless
// harness on a real settings store).
#include <gtest/gtest.h>

#include "Desktop.h"
#include "ads/AdNetwork.h"
#include "app/GameState.h"
#include "automation/Harness.h"
#include "screens/LevelScreen.h"
#include "support/recording_listener.h"

using namespace desktop;
using namespace frontend;

namespace {

// Options for a test: nothing opened, the machine online.
DesktopOptions quiet(bool offline = false) {
    DesktopOptions o;
    o.offline = offline;
    o.opener.clear();
    o.networkCheck = [] { return true; };
    return o;
}

// The game on a 1080 x 2340 device with the desktop host, cross-promotion service and system services.
struct DesktopGame {
    Desktop desk;
    std::unique_ptr<GameHarness> h;

    explicit DesktopGame(DesktopOptions o = quiet(), GameApp::SceneFactory first = {}) : desk(std::move(o)) {
        HarnessOptions ho;
        ho.device = {1080, 2340};
        ho.firstScene = std::move(first);
        ho.host = desk.host();
        h = std::make_unique<GameHarness>(ho);
        desk.install();
    }
    // A tap in world space through the overlays first, as the window routes the mouse.
    bool tapOverlay(stage::Vec2 p) {
        bool taken = desk.overlays().touchDown(7, p);
        desk.overlays().touchUp(7, p);
        return taken;
    }
    stage::Vec2 centreOf(const std::string& overlay, const std::string& button) {
        Overlay* o = desk.overlays().find(overlay);
        if (!o) return {-1, -1};
        Overlay::Button* b = o->findButton(button);
        return b ? stage::Vec2{b->box.midX(), b->box.midY()} : stage::Vec2{-1, -1};
    }
};

} // namespace

TEST(DesktopHost, AnswersWhetherTheMachineIsOnline) {
    struct Case {
        bool offline, machineOnline, expected;
    } cases[] = {{false, true, true}, {false, false, false}, {true, true, false}};
    for (auto& c : cases) {
        DesktopOptions o = quiet(c.offline);
        o.networkCheck = [&c] { return c.machineOnline; };
        DesktopGame g(o);
        g.h->launch();
        EXPECT_EQ(hostCallBool("NetworkisConnected", "()Z"), c.expected) << c.offline << c.machineOnline;
    }
}

TEST(DesktopHost, ExitDialogStaysOrQuits) {
    DesktopGame g;
    g.h->launch();
    hostCallVoidInt("AlertDialougeBox", "(I)V", 0);
    ASSERT_TRUE(g.desk.overlays().isOpen(overlay::kExit));
    // While it is open every touch is the dialog's.
    EXPECT_TRUE(g.tapOverlay({5, 5}));
    EXPECT_TRUE(g.desk.overlays().isOpen(overlay::kExit));
    EXPECT_TRUE(g.tapOverlay(g.centreOf(overlay::kExit, "stay")));
    EXPECT_FALSE(g.desk.overlays().isOpen(overlay::kExit));
    EXPECT_FALSE(g.desk.quitRequested());

    hostCallVoidInt("AlertDialougeBox", "(I)V", 0);
    g.tapOverlay(g.centreOf(overlay::kExit, "quit"));
    EXPECT_TRUE(g.desk.quitRequested());
    EXPECT_TRUE(stage::Director::get().hasEnded());
}

TEST(DesktopHost, QuitGameQuits) {
    DesktopGame g;
    g.h->launch();
    hostCallVoidInt("QuitGame", "(I)V", 0);
    EXPECT_TRUE(g.desk.quitRequested());
}

TEST(DesktopHost, SponsorClipPlaysOverTheRunningGameAndEnds) {
    DesktopGame g;
    g.h->launch();
    hostCallVoid("showVideoSponsorAdsMethod", "()V");
    ASSERT_TRUE(g.desk.overlays().isOpen(overlay::kSponsor));
    g.h->wait(3);
    EXPECT_TRUE(g.desk.overlays().isOpen(overlay::kSponsor));
    g.h->wait(3.5);
    EXPECT_FALSE(g.desk.overlays().isOpen(overlay::kSponsor));
}

// From launch: the publisher screen starts the ad networks after its count; the banner height is
// reported, then the banner, and the scene makes room for it while the banner fills the freed strip.
TEST(DesktopHost, BannerArrivesSqueezesTheSceneAndFillsTheStrip) {
    DesktopGame g;
    g.h->launch();
    g.h->wait(9);
    EXPECT_FLOAT_EQ(AdNetwork::getInstance()->bannerHeight, 150);  // 50 points at 1080 / 360
    g.h->wait(3);
    ASSERT_TRUE(g.desk.networks().bannerShown());
    EXPECT_NEAR(settingsStore().getFloat(keys::AdScale), 1 - 150.0f / 2340, 1e-4);
    Overlay* banner = g.desk.overlays().find(overlay::kBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->root->isVisible());
    EXPECT_GT(banner->area.size.height, 2);
    // Below the strip's top the banner takes the touch; above it the game does.
    EXPECT_FALSE(g.tapOverlay({320, banner->area.maxY() + 40}));
}

TEST(DesktopHost, ThirdBannerClickPausesTheBannerNetwork) {
    DesktopGame g;
    g.h->launch();
    g.h->wait(12);
    ASSERT_TRUE(g.desk.networks().bannerShown());
    for (int i = 0; i < 3; ++i) {
        Overlay* banner = g.desk.overlays().find(overlay::kBanner);
        ASSERT_NE(banner, nullptr) << "click " << i;
        EXPECT_TRUE(g.tapOverlay({100, banner->area.midY()}));
        ASSERT_TRUE(g.desk.overlays().isOpen(overlay::kBannerPage));
        g.desk.overlays().press(overlay::kBannerPage, "close");
    }
    EXPECT_FALSE(g.desk.networks().bannerShown());
    EXPECT_FALSE(settingsStore().getBool(keys::isAdmobEnable));
    EXPECT_FLOAT_EQ(settingsStore().getFloat(keys::AdScale), 1.0f);
}

TEST(DesktopCrossPromo, RewardAdLoadsShortlyAfterStartUnlessOffline) {
    for (bool offline : {false, true}) {
        DesktopGame g(quiet(offline));
        g.h->launch();
        g.h->wait(2);
        EXPECT_EQ(LockManage, !offline) << offline;
        EXPECT_EQ(g.desk.xpromo()->rewardReady(), !offline);
    }
}

using testsupport::RecordingRewardListener;

TEST(DesktopCrossPromo, RewardVideoCountsDownThenEarnsAndClosingEarlyEarnsNothing) {
    DesktopGame g;
    g.h->launch();
    g.h->wait(2);
    RecordingRewardListener l;
    crossPromo().setRewardListener(&l);

    crossPromo().showRewardAd();
    ASSERT_TRUE(g.desk.overlays().isOpen(overlay::kReward));
    g.h->wait(3);
    EXPECT_TRUE(g.tapOverlay(g.centreOf(overlay::kReward, "close")));
    EXPECT_FALSE(g.desk.overlays().isOpen(overlay::kReward));
    g.h->wait(6);
    EXPECT_EQ(l.earned, 0);

    // Reloaded after the early close; this time watched to the end.
    ASSERT_TRUE(g.desk.xpromo()->rewardReady());
    crossPromo().showRewardAd();
    g.h->wait(4.9);
    EXPECT_EQ(l.earned, 0);
    g.h->wait(0.2);
    EXPECT_EQ(l.earned, 1);
    EXPECT_FALSE(g.desk.overlays().isOpen(overlay::kReward));
    crossPromo().removeRewardListener();
}

TEST(DesktopCrossPromo, OfflineRewardRequestFailsAtOnce) {
    DesktopGame g(quiet(true));
    g.h->launch();
    RecordingRewardListener l;
    crossPromo().setRewardListener(&l);
    crossPromo().showRewardAd();
    EXPECT_EQ(l.failed, 1);
    EXPECT_FALSE(g.desk.overlays().isOpen(overlay::kReward));
    crossPromo().removeRewardListener();
}

TEST(DesktopCrossPromo, InterstitialClosesOnlyAfterTwoSeconds) {
    DesktopGame g;
    g.h->launch();
    crossPromo().showInterstitial();
    ASSERT_TRUE(g.desk.overlays().isOpen(overlay::kInterstitial));
    stage::Vec2 close = g.centreOf(overlay::kInterstitial, "close");
    g.h->wait(1);
    g.tapOverlay(close);
    EXPECT_TRUE(g.desk.overlays().isOpen(overlay::kInterstitial));
    g.h->wait(1.1);
    g.tapOverlay(close);
    EXPECT_FALSE(g.desk.overlays().isOpen(overlay::kInterstitial));
}

TEST(DesktopCrossPromo, IconAdSitsAtTheRectangleAskedAndTakesOnlyItsTouches) {
    DesktopGame g;
    g.h->launch();
    crossPromo().showIconAd(100, 400, 100, 100);
    Overlay* icon = g.desk.overlays().find(overlay::kIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->area, (stage::Rect{50, 350, 100, 100}));
    EXPECT_FALSE(g.tapOverlay({300, 400}));
    EXPECT_TRUE(g.tapOverlay({100, 400}));
    EXPECT_TRUE(g.desk.overlays().isOpen(overlay::kMoreApps));
    crossPromo().hideIconAd();
    EXPECT_FALSE(g.desk.overlays().isOpen(overlay::kIcon));
}

// The level screen's coins-for-a-video, end to end: the game asks for the video, the desktop shows it,
// and only a video watched to its end sets "IsVideoComplated" and pays.
TEST(DesktopCrossPromo, WatchedRewardVideoCompletesTheGamesHandshakeAndEarlyCloseDoesNot) {
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "watched to the end" : "closed early");
        DesktopGame g(quiet(), [] { return LevelScreen::createScene(); });
        g.h->launch();
        g.h->wait(3);
        ASSERT_EQ(g.h->sceneName(), "LevelScreen");
        int coins = TotalCoin;
        ASSERT_TRUE(g.h->tappic("Coin_PanleAddBtn.png"));
        g.h->wait(2.5);
        ASSERT_TRUE(g.h->tappic("TimeUPPopupWatchVideoBtn.png"));
        g.h->wait(0.5);
        ASSERT_TRUE(g.desk.overlays().isOpen(overlay::kReward));
        EXPECT_FALSE(settingsStore().getBool(keys::IsVideoComplated));
        if (watch) {
            g.h->wait(5.5);
        } else {
            g.h->wait(2);
            EXPECT_TRUE(g.tapOverlay(g.centreOf(overlay::kReward, "close")));
            g.h->wait(6);
        }
        EXPECT_FALSE(g.desk.overlays().isOpen(overlay::kReward));
        EXPECT_EQ(settingsStore().getBool(keys::IsVideoComplated), watch);
        EXPECT_EQ(TotalCoin, watch ? coins + 100 : coins);
    }
}
