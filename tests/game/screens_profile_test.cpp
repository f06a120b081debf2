// The profile: the level rule from battles won, the avatar choice stored at once, and stored values
// that are out of range.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "screens/UserProfile.h"
#include "support/screens_support.h"

using namespace screens_test;

namespace {

// The three numbers are set independently, so a case can start from a level or tag that does not
// fit its wins, such as 1 win with level 5.
struct Stored {
    int wins, level, tag;
};

// The values are put into the store and the globals as the launch would have loaded them.
HarnessOptions atProfile(Stored v, int avatar = 1) {
    // Captured by value because the factory runs at launch, after atProfile has returned and its
    // parameters are gone.
    return startingAt([v, avatar] {
        auto& store = settingsStore();
        EXPECT_TRUE(store.setInt(keys::countBattleWin, v.wins));
        EXPECT_TRUE(store.setInt(keys::CurrentLevel, v.level));
        EXPECT_TRUE(store.setInt(keys::AvatarTagSelected, v.tag));
        EXPECT_TRUE(store.setInt(keys::AvatarSelected, avatar));
        // The tests compare both the store and these globals with expected values, so the two
        // copies have to start out equal.
        countBattleWin = v.wins;
        CurrentLevel = v.level;
        AvatarTagSelected = v.tag;
        AvatarSelected = avatar;
        return UserProfile::createScene();
    });
}

} // namespace

// With 1, 2 and 14 wins the level is half the wins, rounded down: 0, 1 and 7. With 18 and 21 wins
// it is 8, and with 22 it is 9. In these rows the stored tag follows the level. The rows with 23
// and 30 wins keep their stored level and tag.
TEST(UserProfileTest, LevelRuleFromBattlesWon) {
    const struct {
        Stored stored;
        // The label is the bare stored number for 0, 15 and 17 wins, where the level is left
        // alone; the other rows carry the "Level: " prefix.
        const char* label;
        const char* tag;
        // The saved tag can differ from the picture, which stays within 1 to 13: a stored 20 shows
        // tag 13 and a stored 0 shows tag 1, yet the store keeps 20 and 0.
        int savedLevel, savedTag;  // what the store holds afterwards
    } cases[] = {
        {{0, 5, 3}, "5", "Profile_Tag_3.png", 5, 3},
        {{0, 5, 0}, "5", "Profile_Tag_1.png", 5, 0},
        {{0, 5, 20}, "5", "Profile_Tag_13.png", 5, 20},
        {{1, 5, 3}, "Level: 0", "Profile_Tag_1.png", 0, 0},
        {{2, 5, 3}, "Level: 1", "Profile_Tag_1.png", 1, 1},
        {{14, 5, 3}, "Level: 7", "Profile_Tag_7.png", 7, 7},
        {{15, 7, 7}, "7", "Profile_Tag_7.png", 7, 7},
        {{17, 7, 7}, "7", "Profile_Tag_7.png", 7, 7},
        {{18, 7, 7}, "Level: 8", "Profile_Tag_8.png", 8, 8},
        {{21, 7, 7}, "Level: 8", "Profile_Tag_8.png", 8, 8},
        {{22, 8, 8}, "Level: 9", "Profile_Tag_9.png", 9, 9},
        {{23, 11, 10}, "Level: 11", "Profile_Tag_10.png", 11, 10},
        {{30, 12, 20}, "Level: 12", "Profile_Tag_13.png", 12, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.wins << " wins, level " << c.stored.level << ", tag "
                                        << c.stored.tag);
        GameHarness h(atProfile(c.stored));
        h.launch();
        auto* p = screen<UserProfile>(h);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->levelLabel->string(), c.label);
        EXPECT_EQ(p->profileTag->picture(), c.tag);
        EXPECT_EQ(h.store().getInt(keys::CurrentLevel), c.savedLevel);
        EXPECT_EQ(h.store().getInt(keys::AvatarTagSelected), c.savedTag);
        // With no wins only the store is checked, not the global.
        if (c.stored.wins >= 1) {
            EXPECT_EQ(CurrentLevel, c.savedLevel);
        }
    }
}

TEST(UserProfileTest, AvatarChoiceIsStoredAtOnceAndSaveOnlyCloses) {
    GameHarness h(atProfile({0, 1, 1}, 3));
    h.launch();
    auto* p = screen<UserProfile>(h);
    EXPECT_EQ(p->profileAvatar->picture(), "Avatar_P_3.png");
    // Waits out the 1 s entry lock, during which a tap on the edit icon is ignored.
    h.wait(1.0);
    tapNode(h, p->editIcon);
    h.wait(0.3);
    // Before the popup has arrived the avatars are at 254 and refuse taps.
    EXPECT_EQ(p->avatars[5]->opacity(), 254);
    h.wait(1.3);
    ASSERT_TRUE(p->avatarPopupOpen);
    EXPECT_EQ(p->avatars[5]->opacity(), 255);

    // Discards the sounds recorded so far, so the next check hears only the avatar tap.
    effects(h);
    tapNode(h, p->avatars[5]);
    EXPECT_TRUE(contains(effects(h), "TapSFX11.mp3"));
    // Checked before the save button is touched: the tap alone must update store, global, picture
    // and marker.
    EXPECT_EQ(h.store().getInt(keys::AvatarSelected), 5);
    EXPECT_EQ(AvatarSelected, 5);
    EXPECT_EQ(p->profileAvatar->picture(), "Avatar_P_5.png");
    EXPECT_EQ(p->selectionMarker->position(), p->avatars[5]->position() - stage::Vec2(0, 40));

    // While the popup is open the close button does not answer.
    h.wait(0.7);
    tapNode(h, p->closeButton);
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "UserProfile");

    tapNode(h, p->saveButton);
    h.wait(1.2);
    EXPECT_FALSE(p->avatarPopupOpen);
    EXPECT_EQ(h.store().getInt(keys::AvatarSelected), 5);
}

// Avatars run from 1 to 12, so 0 and -7 show the first, 13 and 1000 the last, and 12 tests the
// upper edge itself.
TEST(UserProfileTest, StoredAvatarOutOfRangeIsClampedWhereShown) {
    const struct {
        int stored, shown;
    } cases[] = {{0, 1}, {-7, 1}, {13, 12}, {1000, 12}, {12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored avatar " << c.stored);
        GameHarness h(atProfile({0, 1, 1}, c.stored));
        h.launch();
        auto* p = screen<UserProfile>(h);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->profileAvatar->picture(), "Avatar_P_" + std::to_string(c.shown) + ".png");
        // The avatars are indexed by their number, so the clamped value is the index; a raw 1000
        // would reach past the end.
        EXPECT_EQ(p->selectionMarker->position(), p->avatars[c.shown]->position() - stage::Vec2(0, 40));
        EXPECT_EQ(h.store().getInt(keys::AvatarSelected), c.stored) << "the stored value stays";
    }
}

TEST(UserProfileTest, StatisticsAndTheAverage) {
    // Four games give 30 / 4 = 7.5, shown as 7; zero games must show 0 instead of dividing by
    // zero.
    for (int games : {0, 4}) {
        SCOPED_TRACE(testing::Message() << games << " single games");
        GameHarness h(startingAt([games] {
            SingalPlayerGamePlay = games;
            AverageScoreCount = 30;
            SingalPlayerEarnCoin = 250;
            MultiPlayerGamePlay = 6;
            countBattleWin = 0;
            MultiPlayerEarnCoin = 90;
            TotalCoin = 1234;
            return UserProfile::createScene();
        }));
        h.launch();
        auto* p = screen<UserProfile>(h);
        EXPECT_EQ(p->coinLabel->string(), "1234");
        const std::vector<std::string> want = {std::to_string(games), games ? "7" : "0", "250", "6", "0", "90"};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(p->statLabels[i]->string(), want[i]) << "row " << i;
    }
}

TEST(UserProfileTest, BackKeyDoesNothingAndTheStartLockHolds) {
    GameHarness h(atProfile({0, 1, 1}));
    h.launch();
    auto* p = screen<UserProfile>(h);
    // Tapped with no wait after launch, so the tap falls inside the lock; waiting a second first
    // would open the popup.
    tapNode(h, p->editIcon);
    EXPECT_FALSE(p->avatarPopupOpen) << "the 1 s lock at entry";
    h.keyBack();
    h.wait(0.5);
    EXPECT_EQ(h.sceneName(), "UserProfile");
    EXPECT_FALSE(h.quitRequested());
}
