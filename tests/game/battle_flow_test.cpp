// A whole battle as a player plays it: the level screen's battle button, the connecting screen, dressing
// against the clock, the battle view, the winner and the score board, and out through the loading screen.
#include "support/battle_flow.h"
#include "support/battle_support.h"

using namespace battletest;

TEST(BattleFlow, FromTheLevelScreenToTheScoreBoardAndOut) {
    for (bool waitForOpponent : {false, true}) {
        GameHarness h(battleflow::fromLevelScreen(waitForOpponent ? 71 : 72));
        h.launch();
        const int coins = TotalCoin;
        ASSERT_EQ(battleflow::playBattle(h, waitForOpponent), "") << "waiting for the opponent: " << waitForOpponent;
        PlayArea* p = room(h);
        EXPECT_EQ(h.store().getInt("countBattleWin"), 1);
        EXPECT_EQ(h.store().getInt("MultiPlayerGamePlay"), 1);
        EXPECT_EQ(h.store().getInt("First3TimeMyAvatarWin"), 1);
        EXPECT_EQ(h.store().getInt("MultiPlayerEarnCoin"), p->roundCoins);
        EXPECT_EQ(events(h, "MultiPlayerPlayAreaStart"), 1);
        EXPECT_EQ(events(h, "SingalePlayAreaEnd"), 0) << "the preview button does not log the early submit";
        EXPECT_EQ(h.time() > 75, waitForOpponent);

        const int earned = p->roundCoins;
        ASSERT_TRUE(battleflow::waitFor(h, [&] { return p->continueButton->isVisible(); }, 5));
        h.wait(0.1);
        ASSERT_TRUE(h.tappic("ScoreContinueBtn.png"));
        ASSERT_TRUE(battleflow::waitForScene(h, "LoadingScreen", 2));
        EXPECT_EQ(TotalCoin, coins - 0 + earned);
        EXPECT_EQ(h.store().getInt("TotalCoin"), TotalCoin);
        ASSERT_TRUE(battleflow::waitForScene(h, "LevelScreen", 6));
    }
}
