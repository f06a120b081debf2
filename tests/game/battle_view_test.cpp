// The battle view's rules: the first three battles, the round groups and ranges, ties, and the record
// of a won battle.
#include "battle_support.h"

using namespace battletest;

TEST(BattleView, FirstThreeBattlesAreAlwaysWonWithThreeStars) {
    for (int before : {0, 1, 2}) {
        GameHarness h(battleRoom(20 + before, [before] { First3TimeMyAvatarWin = before; }));
        h.launch();
        PlayArea* p = room(h);
        wearOnly({1});  // a bare look: the counts do not matter yet
        const int wins = storedInt(h, "countBattleWin");
        p->BettleViewOpen();
        BattleRun run = runToWinner(h, p);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(storedInt(h, "First3TimeMyAvatarWin"), before + 1);
        ASSERT_EQ(run.rounds.size(), 3u);
        for (auto& [r, s] : run.rounds) {
            EXPECT_GE(s.mine, 7) << "battle " << before + 1 << " round " << r;
            EXPECT_LE(s.mine, 10);
            EXPECT_GE(s.theirs, 5);
            EXPECT_LE(s.theirs, 6);
            EXPECT_EQ(s.leftCard, stage::format("%d", s.mine));
            EXPECT_EQ(s.rightCard, stage::format("%d", s.theirs));
        }
        EXPECT_EQ(p->myStars, 3);
        EXPECT_EQ(p->oppStars, 0);
        EXPECT_TRUE(p->battleWon);
        EXPECT_GE(p->battleFinalScore, 8);
        EXPECT_LE(p->battleFinalScore, 10);
        EXPECT_EQ(p->leftScoreLabel->string(), stage::format("%d/10", p->battleFinalScore));
        const std::string right = p->rightScoreLabel->string();
        EXPECT_TRUE(right == "5/10" || right == "6/10" || right == "7/10") << right;
        EXPECT_EQ(storedInt(h, "countBattleWin"), wins + 1);
        EXPECT_EQ(played(h, "LvlFinishSFX_1.mp3"), 1) << "the won finish sound before the stars";
    }
}

// The round rules from the fourth battle on, drawn straight from the round's scoring over many seeds.
TEST(BattleView, RoundRulesFromTheFourthBattle) {
    GameHarness h(battleRoom(30, [] { First3TimeMyAvatarWin = 4; }));
    h.launch();
    PlayArea* p = room(h);
    First3TimeMyAvatarWin = 4;

    struct Case {
        const char* what;
        int round;
        std::initializer_list<int> worn;
        int myLo, myHi;
        bool alwaysLost;
    };
    const Case cases[] = {
        {"round 1, three makeup parts", 1, {1, 11, 12, 13}, 3, 5, true},
        {"round 1, one makeup part", 1, {1, 20}, 1, 2, true},
        {"round 1, four makeup parts", 1, {1, 11, 12, 13, 16}, 6, 8, false},
        {"round 3, no accessory", 3, {1, 11, 12, 13, 14, 15, 16, 20}, 1, 2, true},
        {"round 3, one accessory", 3, {1, 18}, 3, 8, false},
        {"round 2, four outfits", 2, {1, 4, 5, 6}, 6, 8, false},
        {"round 2, one outfit", 2, {2}, 1, 2, false},
    };
    for (const Case& c : cases) {
        wearOnly(c.worn);
        int lost = 0, tries = 0;
        for (uint64_t seed = 1; seed <= 150; ++seed, ++tries) {
            stage::seedRandom(seed);
            p->battleRound = c.round;
            p->ScoreBoxEffect();
            p->compareButton->stopAllActions();
            p->infoButton->stopAllActions();
            const int mine = p->myRoundScore, theirs = p->oppRoundScore;
            EXPECT_GE(mine, c.myLo) << c.what;
            EXPECT_LE(mine, c.myHi) << c.what;
            EXPECT_NE(mine, theirs) << c.what << ": the cards never show a tie";
            EXPECT_NE(p->pointLabels[1]->string(), p->pointLabels[2]->string());
            if (mine < theirs) ++lost;
        }
        if (c.alwaysLost) {
            EXPECT_EQ(lost, tries) << c.what;
        } else if (c.myLo >= 3) {
            EXPECT_LT(lost, tries) << c.what << ": sometimes won";
        }
    }

    // The opponent's round-2 count is its one exclusive outfit, its hairstyle and its worn outfits 5-9.
    int oppOutfits = 0;
    for (int d = 1; d <= 9; ++d) oppOutfits += p->oppOutfitLayers[d]->isVisible();
    p->battleRound = 2;
    p->ScoreBoxEffect();
    EXPECT_EQ(p->oppCount[2], oppOutfits);
    EXPECT_GE(p->oppCount[2], 2);
    p->battleRound = 1;
    p->ScoreBoxEffect();
    EXPECT_EQ(p->oppCount[1], 7) << "every opponent makeup layer is visible";
}

TEST(BattleView, TiesGoToThePlayer) {
    GameHarness h(battleRoom(31, [] { First3TimeMyAvatarWin = 9; }));
    h.launch();
    PlayArea* p = room(h);
    wearOnly({1, 11, 12, 13, 14});  // both sides draw from 6 to 8 in round 1
    int ties = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        stage::seedRandom(seed);
        // The draw the round will make, replayed: the player's score first, then the opponent's.
        const int mine = stage::randomInt(6, 8), theirs = stage::randomInt(6, 8);
        stage::seedRandom(seed);
        p->battleRound = 1;
        p->ScoreBoxEffect();
        p->compareButton->stopAllActions();
        p->infoButton->stopAllActions();
        ASSERT_EQ(p->myRoundScore, mine);
        if (mine == theirs) {
            ++ties;
            EXPECT_EQ(p->oppRoundScore, mine - 1);
        } else {
            EXPECT_EQ(p->oppRoundScore, theirs);
        }
    }
    EXPECT_GT(ties, 20);
}

TEST(BattleView, WonBattlesRaiseTheLevelAtThirtyTwoFortyTwoButNotTwentyTwo) {
    GameHarness h(battleRoom(60));
    h.launch();
    PlayArea* p = room(h);
    struct Case {
        int winsBefore;
        int level, tag;  // stored afterwards
        int levelGlobal, tagGlobal;
    };
    // Stored level 9, tag 3 before every win.
    const Case cases[] = {
        {30, 9, 3, 9, 9},    // 31st win: the tag global follows the level, nothing stored
        {31, 10, 11, 10, 11},  // 32nd: level up, the tag one ahead
        {41, 10, 11, 10, 11},  // 42nd
        {21, 9, 3, 9, 9},    // 22nd: not yet
        {51, 10, 11, 10, 11},  // 52nd
    };
    for (const Case& c : cases) {
        h.store().setInt("countBattleWin", c.winsBefore);
        h.store().setInt("CurrentLevel", 9);
        h.store().setInt("AvatarTagSelected", 3);
        p->SetUseProfileValue();
        EXPECT_EQ(storedInt(h, "countBattleWin"), c.winsBefore + 1);
        EXPECT_EQ(countBattleWin, c.winsBefore + 1);
        EXPECT_EQ(storedInt(h, "CurrentLevel"), c.level) << c.winsBefore + 1 << " wins";
        EXPECT_EQ(storedInt(h, "AvatarTagSelected"), c.tag) << c.winsBefore + 1 << " wins";
        EXPECT_EQ(CurrentLevel, c.levelGlobal);
        EXPECT_EQ(AvatarTagSelected, c.tagGlobal);
    }
}
