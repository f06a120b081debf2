// The launch sequence on a real store: first-launch defaults, later launches, the every-launch writes
// and the ad-pacing values.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "support/app_support.h"

namespace {
// The simulated clock's value at launch, in milliseconds. AdCounter is kept in seconds, so the
// checks divide by 1000: 1767225600 - 60 = 1767225540.
constexpr int64_t kLaunchMs = 1767225600000;
}

TEST(AppLaunch, FirstLaunchWritesTheDefaultsAndLoadsThem) {
    GameHarness h(testOptions());
    ASSERT_TRUE(h.launch());
    EXPECT_EQ(TotalCoin, 1000);
    EXPECT_EQ(CurrentLevel, 1);
    EXPECT_EQ(AvatarSelected, 1);
    EXPECT_EQ(AvatarTagSelected, 1);
    EXPECT_FLOAT_EQ(MusicSound, 0.3f);
    EXPECT_FLOAT_EQ(SFXSound, 0.5f);
    // The number is drawn at random on first launch, so only its range can be checked here; the
    // store must hold the same number as the global.
    EXPECT_GE(UserUd, 1000000);
    EXPECT_LE(UserUd, 3000000);
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(isSoundOn);
    EXPECT_TRUE(isAdmobEnable);
    EXPECT_EQ(SECOND_AFTER_AD, 60);

    auto& s = h.store();
    // The marker that tells later launches to skip the defaults is the key ending in 1. The
    // similar key without it is not written.
    EXPECT_TRUE(s.getBool("isGameLaunchFirstTime1"));
    EXPECT_FALSE(s.has("isGameLaunchFirstTime"));
    EXPECT_FALSE(s.getBool("IsRivewDone"));
    // getBool gives false for a missing key too, so has is needed to show that the false was
    // really stored.
    EXPECT_TRUE(s.has("IsRivewDone"));
    // Items 5 and 6 sit on either side of the unlock boundary, and category 21 is just past the
    // last one, so it must have no key at all.
    EXPECT_TRUE(s.getBool("DressupCoin_20_5"));
    EXPECT_FALSE(s.getBool("DressupCoin_20_6"));
    EXPECT_TRUE(s.has("DressupCoin_20_6"));
    EXPECT_FALSE(s.getBool("DressupCoin_1_30"));
    EXPECT_FALSE(s.getBool("DressupCoin_21_1"));
    EXPECT_FALSE(s.has("DressupCoin_21_1"));
    // 20 categories of 30 items give 600 keys. The 100 unlocked are five for each category; the
    // total alone would not show which five, hence the single checks above.
    int unlocked = 0, keys = 0;
    for (int c = 1; c <= 20; ++c)
        for (int i = 1; i <= 30; ++i) {
            keys += s.has(dressupCoinKey(c, i));
            unlocked += s.getBool(dressupCoinKey(c, i));
        }
    EXPECT_EQ(keys, 600);
    EXPECT_EQ(unlocked, 100);
    EXPECT_FLOAT_EQ(s.getFloat("AdScale"), 1.0f);
    EXPECT_FALSE(s.getBool("IsVideoComplated"));
    EXPECT_EQ(s.getInt("AdCounter"), kLaunchMs / 1000 - 60);
    EXPECT_EQ(s.getInt("SECOND_AFTER_AD"), 60);
    EXPECT_EQ(s.getInt("UserUd"), UserUd);
    EXPECT_EQ(h.sceneName(), "TestScreen");
    EXPECT_TRUE(h.analytics().initialised);
}

TEST(AppLaunch, SecondLaunchKeepsWhatWasWritten) {
    GameHarness h(testOptions());
    h.launch();
    // Kept for comparison because it is random: a second launch that ran the first-launch block
    // again would almost surely draw another number.
    const int firstUserUd = UserUd;
    ASSERT_TRUE(NativeBridge::getInstance()->SetSavedInt("TotalCoin", 777));
    // Item 12 is locked by default, so writing the defaults again would turn it back to false and
    // be noticed.
    ASSERT_TRUE(NativeBridge::getInstance()->SetSavedBool("DressupCoin_3_12", true));
    // Set in memory alone, to show that restart resets globals as a new process would and does not
    // carry them over.
    LockManage = true;
    h.restart();
    EXPECT_EQ(UserUd, firstUserUd);
    EXPECT_EQ(TotalCoin, 777);
    EXPECT_TRUE(h.store().getBool("DressupCoin_3_12"));
    EXPECT_FALSE(LockManage) << "a restart starts from the process-start values";
}

TEST(AppLaunch, SoundIsOnAgainAfterARestart) {
    GameHarness h(testOptions());
    h.launch();
    // Switching off changes the global, the stored flag and the volume together, as the checks
    // before the restart show.
    GameApp::setMusicStatus(0);
    GameApp::setSoundStatus(0);
    EXPECT_FALSE(h.store().getBool("isMusicOn"));
    EXPECT_FALSE(h.store().getBool("isSoundOn"));
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0);
    // Launch writes both switches back to on, so switching them off lasts for the current run and
    // is not a lasting preference.
    h.restart();
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(isSoundOn);
    EXPECT_TRUE(h.store().getBool("isMusicOn"));
    EXPECT_TRUE(h.store().getBool("isSoundOn"));
}

TEST(AppLaunch, AdPacingValuesAtLaunch) {
    struct Case {
        const char* stored;  // nullptr: missing
        // Missing, zero and negative values all fall back to 60, and the corrected number is
        // written back to the store as well.
        int expected;
    } cases[] = {{nullptr, 60}, {"0", 60}, {"-5", 60}, {"90", 90}, {"120", 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        GameHarness h(testOptions());
        // Stored before launch, since launch is what reads it; the harness has the store open
        // already.
        if (c.stored) h.set("SECOND_AFTER_AD", "int", c.stored);
        h.launch();
        EXPECT_EQ(SECOND_AFTER_AD, c.expected);
        EXPECT_EQ(h.store().getInt("SECOND_AFTER_AD"), c.expected);
        // The start value of 60 is used, whatever is stored.
        EXPECT_EQ(h.store().getInt("AdCounter"), kLaunchMs / 1000 - 60);
    }
}

TEST(AppLaunch, BannerPauseClearedOnlyWhenItsEndHasPassed) {
    struct Case {
        int64_t endOffsetMs;
        bool admobEnabledBefore;
        // The pause is over when its end is at or before the current time: offsets -1 and 0 clear
        // it, +1 does not. In the last case the end is long past, but banners are already enabled,
        // so launch leaves the stored texts alone.
        bool cleared;
    } cases[] = {{-1, false, true}, {0, false, true}, {+1, false, false}, {-1000, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endOffsetMs);
        GameHarness h(testOptions());
        h.launch();
        // The first launch stored true, so each case puts its own value back before the restart
        // reads it.
        ASSERT_TRUE(NativeBridge::getInstance()->SetSavedBool("isAdmobEnable", c.admobEnabledBefore));
        ASSERT_TRUE(NativeBridge::getInstance()->SetSavedText("nextAdmobSeconds", "180000"));
        // Measured on the simulated clock, which does not move during the restart. That is what
        // lets a single millisecond decide between the cases.
        const int64_t end = h.nowMillis() + c.endOffsetMs;
        ASSERT_TRUE(NativeBridge::getInstance()->SetSavedText("nextAdmobTime", std::to_string(end)));
        h.restart();
        if (c.cleared) {
            EXPECT_TRUE(isAdmobEnable);
            EXPECT_TRUE(h.store().getBool("isAdmobEnable"));
            EXPECT_EQ(h.store().getString("nextAdmobSeconds"), "0");
            EXPECT_EQ(h.store().getString("nextAdmobTime"), "0");
            EXPECT_EQ(nextAdmobTime, 0);
        } else {
            EXPECT_EQ(isAdmobEnable, c.admobEnabledBefore);
            EXPECT_EQ(h.store().getString("nextAdmobTime"), std::to_string(end));
            EXPECT_EQ(nextAdmobTime, end);
            // A pause that is kept comes back from its text into the globals, still in
            // milliseconds.
            EXPECT_EQ(nextAdmobSeconds, 180000);
        }
    }
}

TEST(AppLaunch, MalformedPauseTextReadsAsNoPause) {
    GameHarness h(testOptions());
    // One empty text and one without digits: both must read as 0, which stands for no pause, and
    // must not stop the launch.
    h.set("nextAdmobSeconds", "text", "");
    h.set("nextAdmobTime", "text", "soon");
    h.launch();
    EXPECT_EQ(nextAdmobSeconds, 0);
    EXPECT_EQ(nextAdmobTime, 0);
}

TEST(AppLaunch, EveryGlobalStartsAtItsProcessStartValueAfterReset) {
    // No harness is needed, as the reset works on memory alone. The values spoiled here cover an
    // int, a float, an array element, a string and a size.
    TotalCoin = 5;
    MusicSound = 0.9f;
    DressupSetItem[24] = 3;
    ExitName = "x";
    SECOND_AFTER_AD = 1;
    ViewResolutionSize = {1, 1};
    resetGameState();
    EXPECT_EQ(TotalCoin, 0);
    // The process-start volume is 0.2, while a first launch leaves 0.3. The difference tells a
    // reset global from a loaded one.
    EXPECT_FLOAT_EQ(MusicSound, 0.2f);
    EXPECT_FLOAT_EQ(SFXSound, 0.5f);
    EXPECT_EQ(DressupSetItem[24], 0);
    EXPECT_TRUE(ExitName.empty());
    EXPECT_EQ(SECOND_AFTER_AD, 60);
    // Avatar numbers start at 1, not at 0 like the coins.
    EXPECT_EQ(AvatarTagSelected, 1);
    EXPECT_EQ(OppositeBattleAvatar, 1);
    EXPECT_TRUE(Playsingal);
    EXPECT_EQ(ViewResolutionSize, stage::Size(640, 1136));
    EXPECT_EQ(deviceResolutionSize, stage::Size(640, 1136));
    EXPECT_EQ(screenSize, stage::Size(0, 0));
}

TEST(AppLaunch, EverySavedGlobalHoldsItsKeysValueAfterLaunch) {
    GameHarness h(testOptions());
    h.launch();
    // These values differ from both the process-start and the first-launch ones, so a global that
    // was not loaded cannot match by chance.
    EXPECT_TRUE(h.store().setString(keys::nextAdmobSeconds, "180000"));
    EXPECT_TRUE(h.store().setString(keys::nextAdmobTime, "1767225700000"));
    EXPECT_TRUE(h.store().setInt(keys::TotalCoin, 4321));
    EXPECT_TRUE(h.store().setFloat(keys::MusicSound, 0.7f));
    // Written straight to the store and not through the bridge, so the flush has to be asked for
    // before the file is opened again.
    h.store().flush();
    h.restart();  // a new store object on the same file
    auto& s = h.store();
    int saved = 0;
    // The name passed in doubles as the store key. Globals that are not saved are visited too and
    // left out at run time.
    forEachGameGlobal([&](const char* name, const auto& value, bool isSaved) {
        if (!isSaved) return;
        ++saved;
        using T = std::decay_t<decltype(value)>;
        // The lambda is compiled for the type of every global, so if constexpr is needed to drop
        // the getters that do not fit. decay_t above removes the const and the reference, without
        // which no branch would match.
        if constexpr (std::is_same_v<T, bool>)
            EXPECT_EQ(s.getBool(name), value) << name;
        else if constexpr (std::is_same_v<T, int>)
            EXPECT_EQ(s.getInt(name), value) << name;
        else if constexpr (std::is_same_v<T, float>)
            EXPECT_FLOAT_EQ(s.getFloat(name), value) << name;
        else if constexpr (std::is_same_v<T, int64_t>)  // kept as decimal text
            EXPECT_EQ(s.getString(name), std::to_string(value)) << name;
        else
            ADD_FAILURE() << name << " has a type the store does not keep";
    });
    // Guards against a walk that visits too little and so passes without checking anything. Adding
    // or removing a saved global means changing this number.
    EXPECT_EQ(saved, 20);
    EXPECT_EQ(TotalCoin, 4321);
    EXPECT_EQ(nextAdmobSeconds, 180000);
}

TEST(AppLaunch, ClampIndexKeepsHandEditedValuesInRange) {
    struct Case {
        // The smallest int is written as a subtraction because 2147483648 does not fit an int
        // literal. In the last case the range is reversed, as when a list is empty, and the lower
        // bound wins: 3 in 5..1 gives 5.
        int v, lo, hi, want;
    } cases[] = {{5, 1, 10, 5}, {0, 1, 10, 1}, {-2147483647 - 1, 1, 10, 1}, {2147483647, 1, 10, 10}, {3, 5, 1, 5}};
    for (const auto& c : cases) EXPECT_EQ(clampIndex(c.v, c.lo, c.hi), c.want) << c.v;
}
