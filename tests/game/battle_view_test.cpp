// The battle view's rules: the first three battles, the round groups and ranges, ties, and the record
// of a won battle.
#include "support/battle_support.h"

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
        EXPECT_TRUE(p->state().battleWon);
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
            p->setBattleRound(c.round);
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
    for (int d = 1; d <= 9; ++d) oppOutfits += p->opponentRig.layer(d)->isVisible();
    p->setBattleRound(2);
    p->ScoreBoxEffect();
    EXPECT_EQ(p->oppCount[2], oppOutfits);
    EXPECT_GE(p->oppCount[2], 2);
    p->setBattleRound(1);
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
        p->setBattleRound(1);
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
        EXPECT_TRUE(h.store().setInt("countBattleWin", c.winsBefore));
        EXPECT_TRUE(h.store().setInt("CurrentLevel", 9));
        EXPECT_TRUE(h.store().setInt("AvatarTagSelected", 3));
        p->SetUseProfileValue();
        EXPECT_EQ(storedInt(h, "countBattleWin"), c.winsBefore + 1);
        EXPECT_EQ(countBattleWin, c.winsBefore + 1);
        EXPECT_EQ(storedInt(h, "CurrentLevel"), c.level) << c.winsBefore + 1 << " wins";
        EXPECT_EQ(storedInt(h, "AvatarTagSelected"), c.tag) << c.winsBefore + 1 << " wins";
        EXPECT_EQ(CurrentLevel, c.levelGlobal);
        EXPECT_EQ(AvatarTagSelected, c.tagGlobal);
    }
}

// Every sound of a battle view at its moment, from the opening through the opponent's wait, the three
// rounds, the totals and the winner (times in seconds from BettleViewOpen, within a frame).
TEST(BattleView, SoundsOfAWonBattleAtTheirTimes) {
    GameHarness h(battleRoom(80));
    h.launch();
    PlayArea* p = room(h);
    h.wait(6);  // the countdown runs; the opponent is still dressing
    wearOnly({1});
    const size_t before = h.audio().calls().size();
    const double t0 = h.time();
    p->BettleViewOpen();
    struct Heard {
        std::string what;
        double at;
    };
    std::vector<Heard> heard;
    size_t seen = before;
    while (h.time() - t0 < 38) {
        h.frames(1);
        const auto& calls = h.audio().calls();
        for (; seen < calls.size(); ++seen)
            if (calls[seen].op == "playEffect")
                heard.push_back({calls[seen].file + (calls[seen].loop ? " loop" : ""), h.time() - t0});
    }
    // Round r starts at 10.4 + 6.2 (r - 1).
    const Heard expected[] = {
        {"pop up Window open.mp3", 0.1},  {"TimeCountDownSFX.mp3 loop", 0.6}, {"BellSfx.mp3", 5.6},
        {"pop up Window close.mp3", 7.1}, {"BonuseSFX.mp3", 7.9},             {"NewEntrySFX.mp3", 8.9},
        {"EntrySFX.mp3", 10.4},           {"PageMoveSFX.mp3", 11.4},          {"TapCardFlip.mp3", 12.1},
        {"BonuseSFX.mp3", 13.1},          {"CoinBonus.mp3", 14.1},            {"EntrySFX.mp3", 16.6},
        {"PageMoveSFX.mp3", 17.6},        {"TapCardFlip.mp3", 18.3},          {"BonuseSFX.mp3", 19.3},
        {"CoinBonus.mp3", 20.3},          {"EntrySFX.mp3", 22.8},             {"PageMoveSFX.mp3", 23.8},
        {"TapCardFlip.mp3", 24.5},        {"BonuseSFX.mp3", 25.5},            {"CoinBonus.mp3", 26.5},
        {"CoinAdSFX.mp3 loop", 28.5},     {"Sparkle_5.mp3", 29.0},            {"EntrySFX.mp3", 32.5},
        {"Sparkle_WinSFX.mp3", 33.5},     {"cheer.mp3", 36.2},                {"LvlFinishSFX_1.mp3", 36.7},
        {"LvlFinishSFX_1.mp3", 37.2},
    };
    // The countdown's own ticks may ring in between (it runs until the wait ends); leave its bells out.
    std::vector<Heard> battle;
    for (const Heard& x : heard)
        if (!(x.what == "BellSfx.mp3 loop")) battle.push_back(x);
    ASSERT_EQ(battle.size(), std::size(expected));
    for (size_t i = 0; i < battle.size(); ++i) {
        EXPECT_EQ(battle[i].what, expected[i].what) << "sound " << i;
        EXPECT_NEAR(battle[i].at, expected[i].at, 1.5 / 60) << battle[i].what;
    }
    EXPECT_TRUE(h.audio().activeLoops().empty()) << "every loop stopped by the end";
    EXPECT_EQ(events(h, "MultiPlayerPlayAreaEnd"), 1);
}

// What each round shows: its compare button, the two cards at their places, a star in the winner's row.
TEST(BattleView, RoundsShowTheirButtonCardsAndStars) {
    GameHarness h(battleRoom(81));
    h.launch();
    PlayArea* p = room(h);
    wearOnly({1});
    const double t0 = h.time();
    p->BettleViewOpen();
    auto until = [&](double at) { h.wait(t0 + at - h.time()); };
    for (int r = 1; r <= 3; ++r) {
        const double start = 10.4 + 6.2 * (r - 1);
        until(start + 0.6);
        EXPECT_EQ(p->compareButton->picture(), stage::format("Bettle_CompareBtn_%d.png", r));
        EXPECT_GT(p->compareButton->scale(), fitScale());
        until(start + 2.6);  // both cards have landed and turned
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(p->pointBoxes[i]->position(), p->pointBoxTargets[i]) << "round " << r;
            EXPECT_TRUE(p->pointLabels[i]->isVisible());
        }
        EXPECT_FALSE(p->myScoreStars[r]->isVisible());
        until(start + 3.3);
        EXPECT_TRUE(p->myScoreStars[r]->isVisible()) << "round " << r << " star";
        EXPECT_EQ(p->myStars, r);
        until(start + 5.8);
        EXPECT_EQ(p->state().round, r + 1);
        EXPECT_EQ(p->compareButton->scale(), 0);
        for (int i = 1; i <= 2; ++i) {
            EXPECT_FALSE(p->pointBoxes[i]->isVisible());
            EXPECT_EQ(p->pointBoxes[i]->position(), designPoint(325, 165));
        }
    }
    // The totals count up one point every 0.2 s from the end of round 3.
    const double totals = 10.4 + 6.2 * 2 + 5.7;
    until(totals + 0.25);
    EXPECT_EQ(p->leftScoreLabel->string(), "1/10");
    until(totals + 0.2 * p->battleFinalScore + 0.05);
    EXPECT_EQ(p->leftScoreLabel->string(), stage::format("%d/10", p->battleFinalScore));
    until(totals + 2.6);
    EXPECT_FALSE(p->myScoreStars[1]->isVisible()) << "the stars go with the score panel";
}

// A look submitted before the entry has started the clock: the clock never starts, so time cannot run
// out in the middle of the battle view.
TEST(BattleView, AnEarlySubmitKeepsTheClockStopped) {
    GameHarness h(battleRoom(82));
    h.launch();
    PlayArea* p = room(h);
    wearOnly({1});
    h.wait(1.5);
    p->BettleViewOpen();
    h.wait(5);
    EXPECT_FALSE(p->isTimerCounterScheduled());
    EXPECT_EQ(p->state().timeLeft, 120);
    ASSERT_TRUE(runToWinner(h, p).finished);
    h.wait(130);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::TimeUp));
    EXPECT_EQ(played(h, "TimeUPSound.mp3"), 0);
}

// A seed gives the scores the rules read in order: the player's round score before the opponent's,
// and the winner's total before the loser's.
TEST(BattleView, RoundAndTotalScoresAreDrawnInTheirOrder) {
    GameHarness h(battleRoom(83));
    h.launch();
    PlayArea* p = room(h);
    wearOnly({1, 4, 5, 6, 11, 12, 13, 14, 18});
    for (uint64_t seed : {5u, 6u, 7u, 8u}) {
        // The first battles: 7 to 10 against 5 to 6.
        First3TimeMyAvatarWin = 2;
        p->setBattleRound(1);
        stage::seedRandom(seed);
        p->ScoreBoxEffect();
        stage::seedRandom(seed);
        EXPECT_EQ(p->myRoundScore, stage::randomInt(7, 10)) << "seed " << seed;
        EXPECT_EQ(p->oppRoundScore, stage::randomInt(5, 6)) << "seed " << seed;

        // Later battles, round 3: both sides count 3 and draw from 3 to 8; a tie goes to the player.
        First3TimeMyAvatarWin = 4;
        p->setBattleRound(3);
        stage::seedRandom(seed);
        p->ScoreBoxEffect();
        stage::seedRandom(seed);
        const int mine = stage::randomInt(3, 8);
        int theirs = stage::randomInt(3, 8);
        if (theirs == mine) theirs = mine - 1;
        EXPECT_EQ(p->myRoundScore, mine) << "seed " << seed;
        EXPECT_EQ(p->oppRoundScore, theirs) << "seed " << seed;

        p->myStars = 2;
        p->oppStars = 1;
        stage::seedRandom(seed);
        p->battleTotals();
        stage::seedRandom(seed);
        EXPECT_EQ(p->battleFinalScore, stage::randomInt(8, 10)) << "seed " << seed;
        // The chains these calls started stop before any frame plays them.
        p->compareButton->stopAllActions();
        p->leftScoreLabel->stopAllActions();
        p->rightScoreLabel->stopAllActions();
    }
}
