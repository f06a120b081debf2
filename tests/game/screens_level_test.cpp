// The level screen: mode buttons enabled by opacity, the rate prompt's count, the volume sliders, the
// reward video for coins, the push and pop of the profile.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "platform/Settings.h"
#include "screens/LevelScreen.h"
#include "screens/UserProfile.h"
#include "support/screens_support.h"

using namespace screens_test;

namespace {

// The hook runs inside the first-scene callback, immediately before the screen is created, so the
// screen is built on the values it sets. It is captured by value because the options, and the
// callback in them, outlive this call.
HarnessOptions atLevel(std::function<void()> before = {}) {
    return startingAt([before] {
        if (before) before();
        return LevelScreen::createScene();
    });
}

// A store page address for the tests that open it; the previous settings come back afterwards.
class StorePage {
public:
    // Only the address changes; the other settings stay as they were. The tests declare this
    // object before the harness, and locals are destroyed in reverse order, so the old settings
    // return only after the game is gone.
    explicit StorePage(const std::string& url = "https://store.example/lookbook") : saved_(appSettings()) {
        AppSettings s = saved_;
        s.storeUrl = url;
        setAppSettings(s);
    }
    ~StorePage() { setAppSettings(saved_); }

private:
    AppSettings saved_;
};

} // namespace

TEST(LevelScreenTest, ModeButtonsAnswerOnlyAtFullOpacity) {
    // The buttons enter at 254; the first pulse ends at 2.7 s (single) and 3.2 s (battle); the second
    // pulse has single play below 255 from 5.5 s to 6.7 s.
    const struct {
        int mode;
        double at;
        // True when a tap at that time is taken. The battle button runs half a second behind
        // single play, 3.2 s against 2.7 s, so its second pulse ends near 7.2 s: a tap at 7.05 s
        // is refused and one at 7.25 s is taken.
        bool starts;
    } cases[] = {
        {1, 0.6, false}, {1, 2.65, false}, {1, 2.75, true}, {2, 3.15, false}, {2, 3.25, true},
        {1, 5.8, false}, {1, 6.6, false},  {1, 6.75, true}, {2, 7.05, false}, {2, 7.25, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.at << " s");
        GameHarness h(atLevel());
        h.launch();
        auto* s = screen<LevelScreen>(h);
        ASSERT_NE(s, nullptr);
        h.wait(c.at);
        stage::Sprite* button = c.mode == 1 ? s->singleButton : s->battleButton;
        // Both calls empty the records, so the sound and the interstitial found later come from
        // the tap.
        effects(h);
        xpromoCalls(h);
        tapNode(h, button);
        EXPECT_EQ(contains(effects(h), "TapSFX13.mp3"), c.starts);
        // A tap that is taken changes the scene between 0.9 and 1.1 s later; until then the level
        // screen stays up.
        h.wait(0.9);
        EXPECT_EQ(h.sceneName(), "LevelScreen");
        h.wait(0.2);
        if (!c.starts) {
            EXPECT_EQ(h.sceneName(), "LevelScreen");
            continue;
        }
        EXPECT_EQ(h.sceneName(), c.mode == 1 ? "PlayArea" : "Battle_Connecting");
        EXPECT_EQ(Playsingal, c.mode == 1);
        EXPECT_EQ(countCalls(xpromoCalls(h), "showInterstitial"), 1);
    }
}

TEST(LevelScreenTest, AChosenModeLocksBothButtons) {
    GameHarness h(atLevel());
    h.launch();
    auto* s = screen<LevelScreen>(h);
    // Just past the end of the battle button's first pulse at 3.2 s; any sooner and the tap would
    // be ignored.
    h.wait(3.3);
    tapNode(h, s->battleButton);
    // A button at 254 does not answer, so choosing one mode shuts out both.
    EXPECT_EQ(s->singleButton->opacity(), 254);
    EXPECT_EQ(s->battleButton->opacity(), 254);
    EXPECT_FALSE(s->isScheduled("LevelEffect"));
    h.wait(0.4);
    effects(h);
    tapNode(h, s->singleButton);
    tapNode(h, s->settingsButton);
    EXPECT_TRUE(effects(h).empty()) << "the 3 s lock holds";
    EXPECT_FALSE(s->settingsOpen);
    h.wait(0.7);
    EXPECT_EQ(h.sceneName(), "Battle_Connecting");
}

TEST(LevelScreenTest, RatePromptEveryFifthReturnUntilRated) {
    const struct {
        int count;
        bool rated;
        bool prompt;
        int countAfter;
    } cases[] = {{5, false, true, 0}, {5, true, false, 5}, {4, false, false, 4}, {6, false, false, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << (c.rated ? ", rated" : ", not rated"));
        GameHarness h(atLevel([c] {
            LevelRateCount = c.count;
            EXPECT_TRUE(settingsStore().setBool(keys::IsRivewDone, c.rated));
        }));
        h.launch();
        auto* s = screen<LevelScreen>(h);
        // No wait is needed: the prompt is decided by the time launch returns. It takes a count of
        // exactly 5, as 6 does not bring it up, and showing it sets the count back to 0. Once
        // rated, the count stays at 5.
        EXPECT_EQ(s->rateOpen, c.prompt);
        EXPECT_EQ(LevelRateCount, c.countAfter);
        EXPECT_EQ(picturesShown(h, "RatePopup.png"), c.prompt ? 1 : 0);
    }
}

TEST(LevelScreenTest, RateButtonOpensTheStoreAndLaterKeepsAsking) {
    StorePage page;
    for (bool rate : {true, false}) {
        SCOPED_TRACE(rate ? "rate" : "later");
        GameHarness h(atLevel([] { LevelRateCount = 5; }));
        h.launch();
        auto* s = screen<LevelScreen>(h);
        h.wait(0.6);
        effects(h);
        // While the rate popup is open the screen's own buttons do not answer.
        tapNode(h, s->settingsButton);
        EXPECT_FALSE(s->settingsOpen);
        tapNode(h, rate ? s->rateButton : s->laterButton);
        EXPECT_TRUE(contains(effects(h), "Tap Button.mp3"));
        h.wait(0.35);
        EXPECT_FALSE(s->rateOpen);
        EXPECT_EQ(h.system().urls, rate ? std::vector<std::string>{"https://store.example/lookbook"}
                                        : std::vector<std::string>{});
        // Later leaves the flag unset, and the count went back to 0 when the prompt opened, so the
        // next prompt comes when the count reaches 5 again. Rate sets the flag, which ends the
        // prompts.
        EXPECT_EQ(h.store().getBool(keys::IsRivewDone), rate);
        h.wait(0.5);
        EXPECT_EQ(s->rateShade, nullptr);
    }
}

TEST(LevelScreenTest, WithNothingConfiguredTheRateButtonOpensTheBuiltInStorePage) {
    // A default-built AppSettings supplies the address, so the result does not depend on settings
    // already in force when the test starts.
    StorePage page(AppSettings{}.storeUrl);
    GameHarness h(atLevel([] { LevelRateCount = 5; }));
    h.launch();
    auto* s = screen<LevelScreen>(h);
    h.wait(0.6);
    tapNode(h, s->rateButton);
    h.wait(0.35);
    EXPECT_EQ(h.system().urls, std::vector<std::string>{kDefaultStoreUrl});
}

TEST(LevelScreenTest, SettingsRateUsOpensTheStoreButDoesNotCountAsRated) {
    StorePage page;
    GameHarness h(atLevel());
    h.launch();
    auto* s = screen<LevelScreen>(h);
    tapNode(h, s->settingsButton);
    h.wait(1.2);
    ASSERT_TRUE(s->settingsOpen);
    tapNode(h, s->rateUsButton);
    h.wait(0.5);
    EXPECT_EQ(h.system().urls, std::vector<std::string>{"https://store.example/lookbook"});
    // Unlike the popup's button, this one leaves the flag alone, so the prompt can still appear
    // later.
    EXPECT_FALSE(h.store().getBool(keys::IsRivewDone));
}

TEST(LevelScreenTest, KnobsSaveOnlyWhenMovedAndPinAtTheEnds) {
    // The global and the store disagree on purpose: a write would replace the stored 0.37.
    GameHarness h(atLevel([] {
        EXPECT_TRUE(settingsStore().setFloat(keys::SFXSound, 0.37f));
        EXPECT_TRUE(settingsStore().setFloat(keys::MusicSound, 0.37f));
        SFXSound = 0.8f;
        MusicSound = 0.4f;
    }));
    h.launch();
    auto* s = screen<LevelScreen>(h);
    // The track runs from 235 to 515, which is 280 units, or 2.8 for each percent of volume: 0.8
    // puts the knob at 235 + 224 = 459.
    EXPECT_NEAR(s->sfxKnob->positionX(), 235 + 2.8f * 80, 1e-3);
    tapNode(h, s->settingsButton);
    h.wait(1.2);
    ASSERT_TRUE(s->settingsOpen);

    for (bool sfx : {true, false}) {
        SCOPED_TRACE(sfx ? "sound effects" : "music");
        stage::Sprite* knob = sfx ? s->sfxKnob : s->musicKnob;
        const char* key = sfx ? keys::SFXSound : keys::MusicSound;
        stage::Vec2 at = centreOf(knob);

        h.down(at.x, at.y);
        // The press sets draggedSlider to 1 for the effects knob or 2 for the music knob, and the
        // release puts it back to 0, which means that no knob is held.
        EXPECT_EQ(s->draggedSlider, sfx ? 1 : 2);
        h.up(at.x, at.y);
        EXPECT_EQ(s->draggedSlider, 0);
        EXPECT_FLOAT_EQ(h.store().getFloat(key), 0.37f) << "a press without a move saves nothing";

        h.down(at.x, at.y);
        // This lies far past the end of the track. The knob stops at 515 and the value is exactly
        // 1, already saved while the finger is still down.
        h.move(2000, at.y);
        EXPECT_FLOAT_EQ(knob->positionX(), 515);
        EXPECT_EQ(h.store().getFloat(key), 1.0f);
        EXPECT_EQ(sfx ? SFXSound : MusicSound, 1.0f);
        EXPECT_EQ(sfx ? h.audio().effectsVolume() : h.audio().backgroundMusicVolume(), 1.0f);

        h.move(-500, at.y);
        EXPECT_FLOAT_EQ(knob->positionX(), 235);
        EXPECT_EQ(h.store().getFloat(key), 0.0f);
        EXPECT_EQ(sfx ? h.audio().effectsVolume() : h.audio().backgroundMusicVolume(), 0.0f);

        // 235 + 70 = 305, a quarter of the way along the track. The later move to 515 would store
        // 1 if the release had not ended the drag.
        h.move(235 + 2.8f * 25, at.y);
        EXPECT_NEAR(h.store().getFloat(key), 0.25f, 1e-4);
        h.up(235 + 2.8f * 25, at.y);
        h.move(515, at.y);
        EXPECT_NEAR(h.store().getFloat(key), 0.25f, 1e-4) << "after the touch ended nothing is dragged";
        h.wait(0.3);
    }
}

TEST(LevelScreenTest, CompletedRewardVideoAddsExactlyOneHundredCoins) {
    // Completion reaches the screen through its listener or through the host's reward-done call-back.
    for (bool throughListener : {true, false}) {
        SCOPED_TRACE(throughListener ? "listener" : "host call-back");
        GameHarness h(atLevel());
        h.launch();
        auto* s = screen<LevelScreen>(h);
        const int before = TotalCoin;
        tapNode(h, s->addCoinsButton);
        h.wait(1.6);
        ASSERT_TRUE(s->moreCoinsOpen);
        xpromoCalls(h);
        tapNode(h, s->watchVideoButton);
        h.wait(0.3);
        auto calls = xpromoCalls(h);
        EXPECT_EQ(countCalls(calls, "setRewardListener"), 1);
        EXPECT_EQ(countCalls(calls, "showRewardAd"), 1);
        EXPECT_FALSE(h.store().getBool(keys::IsVideoComplated));

        h.wait(3.0);
        EXPECT_EQ(TotalCoin, before) << "no coins while the video has not completed";
        if (throughListener)
            h.xpromoRewardEarned();
        else
            h.native("rewardAdShowDone");
        // Both ways lead to the same payment. The wait gives the screen's poll time to notice the
        // completion.
        h.wait(0.55);
        EXPECT_EQ(TotalCoin, before + 100);
        EXPECT_EQ(h.store().getInt(keys::TotalCoin), before + 100);
        EXPECT_EQ(s->coinLabel->string(), std::to_string(before + 100));
        h.wait(0.6);
        EXPECT_FALSE(s->moreCoinsOpen) << "the popup closes without another touch";
        h.wait(2.0);
        // A poll left running could pay for the same completion again; 2.6 s have passed since the
        // payment without another hundred.
        EXPECT_EQ(TotalCoin, before + 100) << "the poll stopped";
        if (throughListener) {
            EXPECT_EQ(h.xpromo().rewardListener(), nullptr);
        }
    }
}

TEST(LevelScreenTest, AScreenThatIsGoneIsNoLongerTheRewardListener) {
    GameHarness h(atLevel());
    h.launch();
    auto* s = screen<LevelScreen>(h);
    tapNode(h, s->addCoinsButton);
    h.wait(1.6);
    tapNode(h, s->watchVideoButton);
    h.wait(2.1);
    ASSERT_NE(h.xpromo().rewardListener(), nullptr);
    tapNode(h, s->moreCoinsClose);
    h.wait(2.1);
    ASSERT_FALSE(s->moreCoinsOpen);
    h.wait(1.5);  // past the first pulse
    // The button has to be at full opacity or the tap is ignored. The waits add up to 7.3 s, and
    // the opacity test has the battle button answering at 7.25 s.
    tapNode(h, s->battleButton);
    h.wait(1.2);
    ASSERT_EQ(h.sceneName(), "Battle_Connecting");
    // The level screen has been replaced, so s must not be used from here on. A listener left
    // registered would point to a destroyed object, and the reward call below would go through it.
    EXPECT_EQ(h.xpromo().rewardListener(), nullptr);
    h.xpromoRewardEarned();  // must not reach the destroyed screen
    h.wait(0.6);
}

TEST(LevelScreenTest, ProfileIsPushedAndPoppedWithTheSqueeze) {
    GameHarness h(atLevel());
    h.launch();
    h.set(keys::AdScale, "float", "0.9");
    auto* s = screen<LevelScreen>(h);
    tapNode(h, s->profileButton);
    h.wait(0.35);
    ASSERT_EQ(h.sceneName(), "UserProfile");
    // The profile is pushed, so the level screen stays alive beneath it; that is why s can be used
    // again after the profile closes.
    EXPECT_EQ(h.stack(), (std::vector<std::string>{"LevelScreen", "UserProfile"}));
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 0.9f);

    auto* p = screen<UserProfile>(h);
    h.wait(1.0);
    xpromoCalls(h);
    tapNode(h, p->closeButton);
    h.wait(0.5);
    ASSERT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_EQ(h.stack(), std::vector<std::string>{"LevelScreen"});
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 0.9f);
    auto calls = xpromoCalls(h);
    ASSERT_EQ(countCalls(calls, "showIconAd"), 1) << "the icon ad is asked for again on the way back";
    auto it = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.call == "showIconAd"; });
    EXPECT_EQ(it->args, (std::vector<float>{543, 110, 100, 100}));

    // The back button pushes a main screen over the level screen.
    h.wait(1.0);
    tapNode(h, s->backButton);
    h.wait(0.35);
    EXPECT_EQ(h.stack(), (std::vector<std::string>{"LevelScreen", "MainScreen"}));
}

TEST(LevelScreenTest, BackKeyDoesNothing) {
    GameHarness h(atLevel());
    h.launch();
    h.wait(0.5);
    // The device key differs from the on-screen back button, which pushes a main screen: here the
    // stack stays as it is and the game is not asked to quit.
    h.keyBack();
    h.wait(0.5);
    EXPECT_EQ(h.stack(), std::vector<std::string>{"LevelScreen"});
    EXPECT_FALSE(h.quitRequested());
}
