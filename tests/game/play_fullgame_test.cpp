// A whole single-player game as a player plays it, from the level screen's choice to the score board
// and back to the level screen, with the coins and the statistics it leaves in the store.
#include "support/play_support.h"
#include "screens/LevelScreen.h"

using namespace stage;

TEST(PlayFullGame, FromTheLevelScreenToTheBoardAndBack) {
    HarnessOptions o;
    o.firstScene = [] { return LevelScreen::createScene(); };
    GameHarness h(o);
    h.launch();
    const int coins = TotalCoin, played = SingalPlayerGamePlay;
    // The single-play button answers once its first pulse has ended, at 2.7 s; the switch follows 1 s on.
    h.wait(2.8);
    ASSERT_TRUE(h.tappic("LS_Level_1.png"));
    h.wait(1.2);
    ASSERT_EQ(h.sceneName(), "PlayArea");
    EXPECT_TRUE(Playsingal);
    auto* p = dynamic_cast<PlayArea*>(h.scene()->children().front().get());
    EXPECT_TRUE(p->panelsPending);

    h.wait(3);
    ASSERT_TRUE(h.tappic("InfoCloseBtn.png"));
    h.wait(4);
    // A dress, a bought pair of shoes, lipstick; then the look is previewed and submitted.
    ASSERT_TRUE(h.tappic("DressupPenalThumb_1_1.png"));
    h.wait(2.1);
    ASSERT_TRUE(h.tappic("PlayAreaSubPenalThumb_1_4.png"));
    h.wait(1);
    ASSERT_TRUE(h.tappic("DressupPenalThumb_6_1.png"));
    h.wait(2.1);
    ASSERT_TRUE(h.tappic("PlayAreaSubPenalThumb_6_6.png"));
    h.wait(1);
    EXPECT_EQ(TotalCoin, coins - 100);
    ASSERT_TRUE(h.tappic("PlayThumb_1.png"));
    h.wait(3.5);
    ASSERT_TRUE(h.tappic("MakeupPenalThumb_2_1.png"));
    h.wait(2.1);
    ASSERT_TRUE(h.tappic("PlayAreaSubPenalThumb_12_2.png"));
    h.wait(1);
    EXPECT_EQ(DressupSetItem[1], 4);
    EXPECT_EQ(DressupSetItem[6], 6);
    EXPECT_EQ(DressupSetItem[12], 2);
    ASSERT_TRUE(h.tappic("Preview_Button.png"));
    h.wait(3.5);
    ASSERT_TRUE(h.tappic("SubmitLookBtn.png"));
    h.wait(4.5);
    EXPECT_TRUE(p->state().scoreOpen);
    EXPECT_EQ(p->wornCount, 3);
    const int shown = std::stoi(p->roundCoinLabel->string());
    EXPECT_EQ(p->scoreLabel->string(), stage::format("%d/10", p->lookScore));
    EXPECT_GE(p->lookScore, 2);
    EXPECT_LE(p->lookScore, 3);
    ASSERT_TRUE(h.tappic("ScoreContinueBtn.png"));
    h.wait(0.5);
    EXPECT_EQ(h.sceneName(), "LoadingScreen");
    h.wait(5);
    EXPECT_EQ(h.sceneName(), "LevelScreen");
    EXPECT_EQ(h.store().getInt("TotalCoin"), coins - 100 + shown);
    EXPECT_EQ(h.store().getInt("SingalPlayerGamePlay"), played + 1);
    EXPECT_TRUE(h.store().getBool(dressupCoinKey(6, 6)));
}
