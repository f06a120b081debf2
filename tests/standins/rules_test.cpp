// The stand-ins' rules as every front end gets them: on a surface that records what it is asked to show
// and runs its timers when told, with the real game (the headless harness on a real settings store)
// receiving the call-backs.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameState.h"
#include "automation/Harness.h"
#include "platform/Settings.h"
#include "standins/AdNetworks.h"
#include "standins/SimCrossPromo.h"
#include "support/recording_listener.h"

using namespace standins;

namespace {

struct RecordingSurface : Surface {
    bool isOnline = true;
    struct Shown {
        std::string name;
        float number = 0;
        Action first, second;
    };
    std::vector<Shown> shown; // what is on screen, in order of showing
    std::vector<std::string> toasts;
    std::vector<Action> timers;

    void put(const std::string& name, float number = 0, Action first = {}, Action second = {}) {
        hide(name);
        shown.push_back({name, number, std::move(first), std::move(second)});
    }
    const Shown* find(const std::string& name) const {
        for (const auto& s : shown)
            if (s.name == name) return &s;
        return nullptr;
    }
    // Runs every timer set so far (not those they set).
    void runTimers() {
        auto due = std::move(timers);
        timers.clear();
        for (auto& t : due)
            t();
    }

    bool online() const override { return isOnline; }
    void after(float, Action fn) override { timers.push_back(std::move(fn)); }
    void showExitDialog(Action quit) override { put(shown::kExit, 0, std::move(quit)); }
    void showSponsorClip(float seconds) override { put(shown::kSponsor, seconds); }
    void showBanner(float height, Action tap) override { put(shown::kBanner, height, std::move(tap)); }
    void showBannerPage(Action close) override { put(shown::kBannerPage, 0, std::move(close)); }
    void showIconAd(stage::Rect, Action tap) override { put(shown::kIcon, 0, std::move(tap)); }
    void showMoreApps(Action get) override { put(shown::kMoreApps, 0, std::move(get)); }
    void showOverlayAd(Action play) override { put(shown::kOverlayAd, 0, std::move(play)); }
    void showInterstitial(float lock, Action install, Action close) override {
        put(shown::kInterstitial, lock, std::move(install), std::move(close));
    }
    void showRewardVideo(float seconds, Action ended, Action closedEarly) override {
        put(shown::kReward, seconds, std::move(ended), std::move(closedEarly));
    }
    void showTopBanner(Action tap) override { put(shown::kTopBanner, 0, std::move(tap)); }
    void hide(const std::string& name) override {
        std::erase_if(shown, [&](const Shown& s) { return s.name == name; });
    }
    bool isShown(const std::string& name) const override { return find(name) != nullptr; }
    void toast(const std::string& text) override { toasts.push_back(text); }
};

struct Interstitials : InterstitialAdListener {
    int failed = 0, opened = 0, clicked = 0, closed = 0;
    void onInterstitialFailedToLoad() override { ++failed; }
    void onInterstitialOpened() override { ++opened; }
    void onInterstitialClicked() override { ++clicked; }
    void onInterstitialClosed() override { ++closed; }
};

// The game on a 1080 x 2340 device with the stand-ins as its cross-promotion service.
struct StandInGame {
    RecordingSurface surface;
    int storeVisits = 0;
    std::shared_ptr<SimCrossPromo> xpromo =
        std::make_shared<SimCrossPromo>(surface, [this] { ++storeVisits; });
    AdNetworks networks{surface};
    std::unique_ptr<GameHarness> h;
    StandInGame() {
        HarnessOptions ho;
        ho.device = {1080, 2340};
        h = std::make_unique<GameHarness>(ho);
        setCrossPromo(xpromo);
        h->launch();
    }
};

} // namespace

// A page can lose its network while it runs: the banner that arrives after that is a failure, and an
// ad asked for while offline fails the way a phone reports it; back online, the same calls show.
TEST(StandIns, AnAdAsksForTheNetworkAtEachUse) {
    StandInGame g;
    Interstitials l;
    crossPromo().setInterstitialListener(&l);
    EXPECT_TRUE(settingsStore().setFloat(keys::AdScale, 0.9f));
    g.networks.load();
    g.surface.isOnline = false;
    g.surface.runTimers();
    EXPECT_FALSE(g.networks.bannerShown());
    EXPECT_FLOAT_EQ(settingsStore().getFloat(keys::AdScale), 1.0f) << "the failure reached the game";

    crossPromo().showInterstitial();
    crossPromo().showIconAd(100, 100, 50, 50);
    crossPromo().showOverlayAd();
    EXPECT_EQ(l.failed, 1);
    EXPECT_FALSE(crossPromo().isIconAdLoaded());
    EXPECT_TRUE(g.surface.shown.empty());

    g.surface.isOnline = true;
    crossPromo().showInterstitial();
    ASSERT_TRUE(g.surface.isShown(shown::kInterstitial));
    EXPECT_EQ(g.surface.find(shown::kInterstitial)->number, AdTimings{}.interstitialLock);
    EXPECT_EQ(l.opened, 1);
    g.surface.find(shown::kInterstitial)->first(); // install: reported, and the store opens
    EXPECT_EQ(l.clicked, 1);
    EXPECT_EQ(g.storeVisits, 1);
    g.surface.find(shown::kInterstitial)->second(); // close
    EXPECT_EQ(l.closed, 1);
    EXPECT_FALSE(g.surface.isShown(shown::kInterstitial));
    crossPromo().setInterstitialListener(nullptr);
}

// Only a video watched to its end earns, once; a late report of its end after an early close (a page's
// countdown can still fire) earns nothing. A video loads again after each one, and none is ready between.
TEST(StandIns, ARewardIsEarnedOnceAndOnlyByAVideoWatchedToItsEnd) {
    StandInGame g;
    testsupport::RecordingRewardListener l;
    crossPromo().setRewardListener(&l);
    g.xpromo->start();
    g.surface.runTimers();
    ASSERT_EQ(l.loaded, 1);

    crossPromo().showRewardAd();
    ASSERT_TRUE(g.surface.isShown(shown::kReward));
    EXPECT_EQ(g.surface.find(shown::kReward)->number, AdTimings{}.rewardVideo);
    RecordingSurface::Shown video = *g.surface.find(shown::kReward);
    video.first();
    video.first();
    video.second();
    EXPECT_EQ(l.earned, 1);
    EXPECT_EQ(g.surface.toasts, std::vector<std::string>{"Reward earned!"});

    crossPromo().showRewardAd(); // the next one is still loading
    EXPECT_EQ(l.failed, 1);
    EXPECT_EQ(g.surface.toasts.back(), "No video ready yet");
    g.surface.runTimers();
    EXPECT_EQ(l.loaded, 2);

    crossPromo().showRewardAd();
    video = *g.surface.find(shown::kReward);
    video.second();
    video.first();
    EXPECT_EQ(l.earned, 1);
    EXPECT_EQ(g.surface.toasts.back(), "Closed early: no reward");
    EXPECT_FALSE(g.surface.isShown(shown::kReward));
    crossPromo().removeRewardListener();
}
