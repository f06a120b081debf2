// The battle view as the player reaches it: submitting before and after the opponent's finish, a lost
// battle's Next, the win effect until Next and the score board after a won battle.
#include "support/battle_support.h"

using namespace battletest;

// The submit opens the battle view at once, but the opponent walks in only after a seven-second
// wait, during which the countdown keeps ticking. Every check is placed on that timeline.
TEST(BattleSubmit, SubmitBeforeTheOpponentIsDoneWaitsSevenSeconds) {
    GameHarness h(battleRoom(11));
    h.launch();
    PlayArea* p = room(h);
    dressOutfit(h);
    preview(h);
    h.wait(0.3);
    ASSERT_TRUE(p->state().isOpen(model::RoomPopup::OpponentDone)) << "the opponent is still dressing";
    EXPECT_FALSE(p->state().battleResultOpen);
    ASSERT_TRUE(battleflow::tapWhenReady(h, "OpPoDP_Popup_Submit_Anyway.png", 3));
    ASSERT_TRUE(waitUntil(h, [&] { return p->state().battleResultOpen; }, 2));
    // Taken as soon as the view is seen open, so the later moments are measured from the opening
    // and not from the tap.
    const double t0 = h.time();
    // Both counters are stored when the view opens, before a round has been played.
    EXPECT_EQ(storedInt(h, "MultiPlayerGamePlay"), 1);
    EXPECT_EQ(storedInt(h, "First3TimeMyAvatarWin"), 1);

    h.wait(kOpenToEntry + 0.6);
    EXPECT_FLOAT_EQ(p->oppTimingPopup->scale(), fitScale());
    EXPECT_TRUE(looping(h, "TimeCountDownSFX.mp3"));
    // One tick a second: two seconds must take exactly 2 off, and the popup's label must show the
    // same text as the room's.
    const int left = p->state().timeLeft;
    h.wait(2);
    EXPECT_EQ(p->state().timeLeft, left - 2) << "the countdown runs on during the wait";
    EXPECT_EQ(p->oppTimeLabel->string(), p->timeLabel->string());

    // The target is absolute: subtracting h.time() cancels whatever the waits above used up. The
    // clock is checked 0.05 s before the seven seconds end and, after the next 0.1 s, 0.05 s past
    // them, which pins the stop to that moment.
    h.wait(t0 + kOpenToEntry + 7.0 - 0.05 - h.time());
    EXPECT_TRUE(p->isTimerCounterScheduled());
    h.wait(0.1);
    EXPECT_FALSE(p->isTimerCounterScheduled());
    EXPECT_TRUE(h.audio().activeLoops().empty()) << "bell and countdown sound stopped";
    EXPECT_EQ(p->ringSpinner->isPaused(), true);
    h.wait(0.7);  // the popup is still closing: the opponent has not moved
    // Still far to the right of the place at design x 485, where the second 0.7 s wait finds the
    // opponent.
    EXPECT_GT(p->opponent->positionX(), 1000);
    h.wait(0.7);
    EXPECT_FLOAT_EQ(p->oppTimingPopup->scale(), 0);
    EXPECT_FLOAT_EQ(p->opponent->positionX(), designPoint(485, 575).x);
}

TEST(BattleSubmit, SubmitAfterTheOpponentIsDoneGoesStraightIn) {
    GameHarness h(battleRoom(12));
    h.launch();
    PlayArea* p = room(h);
    dressOutfit(h);
    // The 90 s limit lies below the 120 the clock starts from, so the opponent has to finish
    // before time runs out.
    ASSERT_TRUE(waitUntil(h, [&] { return p->state().opponentDone; }, 90));
    h.wait(0.6);
    preview(h);
    ASSERT_TRUE(waitUntil(h, [&] { return p->state().battleResultOpen; }, 1));
    // Despite its name, this popup is the question asked while the opponent is still dressing. A
    // finished opponent skips it.
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::OpponentDone));
    // Without the wait, the clock and its loops stop at the entry itself, not seven seconds later.
    h.wait(kOpenToEntry + 0.05);
    EXPECT_FALSE(p->isTimerCounterScheduled());
    EXPECT_TRUE(h.audio().activeLoops().empty());
    h.wait(0.55);
    EXPECT_FLOAT_EQ(p->opponent->positionX(), designPoint(485, 575).x);
    EXPECT_EQ(p->oppTimingPopup->scale(), 0) << "no wait for a finished opponent";
    EXPECT_FLOAT_EQ(p->character->scale(), 0.28f);
    EXPECT_EQ(p->character->parent(), p->battleLayer);
}

TEST(BattleSubmit, LostBattleLeavesWithoutCoinsOrAWin) {
    // A count of 6 puts this battle past the first three, which are won whatever is worn. The
    // battle itself then raises the count to 7.
    GameHarness h(battleRoom(40, [] { First3TimeMyAvatarWin = 6; }));
    h.launch();
    PlayArea* p = room(h);
    dressOutfit(h);  // an outfit and nothing else: rounds 1 and 3 are lost for sure
    // With slots 2 to 20 empty there is no makeup for round 1 and no accessory for round 3. Two
    // lost rounds of three settle the battle, whatever round 2 brings.
    for (int c = 2; c <= 20; ++c) ASSERT_EQ(DressupSetItem[c], 0);
    // Read before the battle, so the checks after Next compare against the room's own starting
    // values.
    const int coins = TotalCoin;
    const int wins = storedInt(h, "countBattleWin");
    const int earned = storedInt(h, "MultiPlayerEarnCoin");
    const int rate = LevelRateCount;
    // Called directly, which leaves out the preview and its popups; only the battle matters here.
    p->BettleViewOpen();
    BattleRun run = runToWinner(h, p);
    ASSERT_TRUE(run.finished);
    EXPECT_LT(run.rounds[1].mine, run.rounds[1].theirs);
    EXPECT_LT(run.rounds[3].mine, run.rounds[3].theirs);
    // At least 2 and not exactly 2, because round 2 is left open and may give the opponent a third
    // star.
    EXPECT_GE(p->oppStars, 2);
    EXPECT_FALSE(p->state().battleWon);
    EXPECT_EQ(storedInt(h, "MultiPlayerGamePlay"), 1);
    EXPECT_EQ(storedInt(h, "First3TimeMyAvatarWin"), 7);
    // The winner's total on the right, with its leading space; the loser's from 5 to 7.
    const std::string right = p->rightScoreLabel->string();
    ASSERT_EQ(right.front(), ' ');
    // stoi stops at the slash, so " 9/10" gives 9. Rebuilding the whole text from that number then
    // proves that nothing else is in the label.
    const int n = std::stoi(right.substr(1));
    EXPECT_GE(n, 8);
    EXPECT_LE(n, 10);
    EXPECT_EQ(right, stage::format(" %d/10", n));
    const std::string leftText = p->leftScoreLabel->string();
    EXPECT_TRUE(leftText == "5/10" || leftText == "6/10" || leftText == "7/10") << leftText;
    EXPECT_FLOAT_EQ(p->winMark->positionX(), designPoint(510, 1010).x) << "the win mark over the opponent";
    EXPECT_FLOAT_EQ(p->opponent->positionX(), designPoint(320, 0).x);
    // The lost finish has its own sound; a won battle plays LvlFinishSFX_1.mp3 instead.
    EXPECT_EQ(played(h, "LvlFinishSFX_2.mp3"), 1);

    ASSERT_TRUE(h.tappic("Bettle_Next.png"));
    // After a loss, Next leaves the room directly, without the score board that follows a win.
    ASSERT_TRUE(waitUntil(h, [&] { return h.sceneName() == "LoadingScreen"; }, 2));
    EXPECT_EQ(TotalCoin, coins);
    EXPECT_EQ(storedInt(h, "TotalCoin"), coins);
    EXPECT_EQ(storedInt(h, "countBattleWin"), wins);
    EXPECT_EQ(storedInt(h, "MultiPlayerEarnCoin"), earned);
    // The rate count goes up on leaving even though nothing was won.
    EXPECT_EQ(LevelRateCount, rate + 1);
}

TEST(BattleSubmit, WinEffectRepeatsUntilNextThenTheScoreBoardCountsUp) {
    // No win count is set, so this is one of the first three battles and the win is certain.
    GameHarness h(battleRoom(50));
    h.launch();
    PlayArea* p = room(h);
    dressOutfit(h);
    p->BettleViewOpen();
    ASSERT_TRUE(runToWinner(h, p).finished);
    ASSERT_TRUE(p->state().battleWon);
    EXPECT_EQ(events(h, "MultiPlayerPlayAreaEnd"), 1);
    // One event is already counted; repeats at 3, 6 and 9 s make 4. The extra 0.1 s lets the third
    // repeat land.
    h.wait(9.1);
    EXPECT_EQ(events(h, "MultiPlayerPlayAreaEnd"), 4) << "again every 3 s";
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(p->winnerLetters[k]->isVisible());

    // Must be read before Next, since the round coins are added to it afterwards.
    const int earned = storedInt(h, "MultiPlayerEarnCoin");
    ASSERT_TRUE(h.tappic("Bettle_Next.png"));
    h.wait(0.5);
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(p->winnerLetters[k]->isVisible());
    EXPECT_FALSE(p->state().battleResultOpen);
    EXPECT_TRUE(p->state().scoreOpen);
    EXPECT_EQ(p->battleLayer->scale(), 0);
    // About 2 s of lead, 0.2 s a point and 0.5 s to spare: a final score of 9 waits 2 + 1.8 + 0.5
    // = 4.3 s. Each point plays one count sound.
    h.wait(2 + 0.2 * p->battleFinalScore + 0.5);
    EXPECT_EQ(p->scoreLabel->string(), stage::format("%d/10", p->battleFinalScore));
    EXPECT_EQ(played(h, "ScoreCount.mp3"), p->battleFinalScore);
    EXPECT_EQ(storedInt(h, "MultiPlayerEarnCoin"), earned + p->roundCoins);
    // Six seconds would hold two more repeats, so a count still at 4 shows that the effect has
    // stopped.
    h.wait(6);
    EXPECT_EQ(events(h, "MultiPlayerPlayAreaEnd"), 4) << "Next ends the repetition";
}


// Submit on the time-up popup: with an outfit straight into the battle (the opponent finished long ago),
// without one the take-time popup, whose button leaves the room.
TEST(BattleSubmit, TimeUpSubmitWithOrWithoutAnOutfit) {
    for (bool dressed : {true, false}) {
        // Each pass builds its own room: the second expects a stored battle count of 0 after the
        // first has reached 1.
        GameHarness h(battleRoom(dressed ? 90 : 91));
        h.launch();
        PlayArea* p = room(h);
        const int rate = LevelRateCount;
        if (dressed) dressOutfit(h);
        // The limit covers the full 120 s countdown plus the entry that runs before the clock
        // starts.
        ASSERT_TRUE(waitUntil(h, [&] { return p->state().isOpen(model::RoomPopup::TimeUp); }, 130));
        ASSERT_TRUE(battleflow::tapWhenReady(h, "TimeUPPopupSubmitBtn.png", 4));
        if (dressed) {
            ASSERT_TRUE(waitUntil(h, [&] { return p->state().battleResultOpen; }, 1.5));
            EXPECT_FALSE(p->state().isOpen(model::RoomPopup::TimeUp));
            h.wait(kOpenToEntry + 0.6);
            EXPECT_FLOAT_EQ(p->opponent->positionX(), designPoint(485, 575).x);
            EXPECT_EQ(p->oppTimingPopup->scale(), 0);
            EXPECT_EQ(storedInt(h, "MultiPlayerGamePlay"), 1);
        } else {
            ASSERT_TRUE(waitUntil(h, [&] { return p->state().isOpen(model::RoomPopup::TakeTime); }, 1));
            EXPECT_FALSE(p->state().battleResultOpen);
            ASSERT_TRUE(battleflow::tapWhenReady(h, "TackTimePopupBtn.png", 4));
            ASSERT_TRUE(battleflow::waitForScene(h, "LoadingScreen", 2));
            EXPECT_EQ(LevelRateCount, rate + 1);
            // The counter goes up when a battle opens, so leaving through the take-time popup must
            // not touch it.
            EXPECT_EQ(storedInt(h, "MultiPlayerGamePlay"), 0) << "no battle was fought";
        }
    }
}

// A time video asked for on the time-up popup and finished only after its submit went in: the look is
// in, so the 20 s are not given and the clock stays stopped through the battle view.
TEST(BattleSubmit, ATimeVideoFinishedAfterTheSubmitGivesNoTimeToTheBattleView) {
    GameHarness h(battleRoom(93));
    h.launch();
    PlayArea* p = room(h);
    // The video has to be ready before the popup's watch button is tapped.
    h.xpromoRewardLoaded();
    dressOutfit(h);
    ASSERT_TRUE(waitUntil(h, [&] { return p->state().isOpen(model::RoomPopup::TimeUp); }, 130));
    ASSERT_TRUE(battleflow::tapWhenReady(h, "TimeUPPopupWatchVideoBtn.png", 4));
    ASSERT_TRUE(battleflow::tapWhenReady(h, "TimeUPPopupSubmitBtn.png", 4));
    ASSERT_TRUE(waitUntil(h, [&] { return p->state().battleResultOpen; }, 1.5));
    // The reward arrives only now, with the battle already open. Added time would show as a
    // timeLeft above 0 or a clock scheduled again.
    h.xpromoRewardEarned();
    h.wait(1);
    EXPECT_FALSE(p->isTimerCounterScheduled());
    EXPECT_EQ(p->state().timeLeft, 0);
    ASSERT_TRUE(runToWinner(h, p).finished);
    // Longer than the 20 s the video would have given, so a clock restarted by mistake would run
    // out here and open the time-up popup a second time.
    h.wait(25);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::TimeUp));
    EXPECT_EQ(played(h, "TimeUPSound.mp3"), 1) << "time ran out once, before the submit";
    EXPECT_EQ(played(h, "BellSfx.mp3", true), 1) << "the bell rang from the first tick only";
}

TEST(BattleSubmit, RestyleGoesBackToDressingWithTheClockRunning) {
    GameHarness h(battleRoom(92));
    h.launch();
    PlayArea* p = room(h);
    dressOutfit(h);
    preview(h);
    ASSERT_TRUE(waitUntil(h, [&] { return p->state().isOpen(model::RoomPopup::OpponentDone); }, 1));
    EXPECT_FALSE(p->topBar->isVisible()) << "the preview hides the panels";
    ASSERT_TRUE(battleflow::tapWhenReady(h, "OpPoDP_Popup_Restyle.png", 3));
    ASSERT_TRUE(waitUntil(h, [&] { return !p->state().isOpen(model::RoomPopup::OpponentDone); }, 2));
    h.wait(0.4);
    // The panels are of different node types; the casts give the list one common pointer type.
    for (stage::Node* n : {static_cast<stage::Node*>(p->mainIconPanel), static_cast<stage::Node*>(p->topBar),
                           static_cast<stage::Node*>(p->oppAvatar), static_cast<stage::Node*>(p->oppRing)})
        EXPECT_TRUE(n->isVisible());
    EXPECT_FALSE(p->state().battleResultOpen);
    EXPECT_TRUE(p->isTimerCounterScheduled());
    const int left = p->state().timeLeft;
    h.wait(1);
    // The clock must really tick, not merely be scheduled.
    EXPECT_EQ(p->state().timeLeft, left - 1);
    // Still dressing: the next preview asks again.
    preview(h);
    EXPECT_TRUE(waitUntil(h, [&] { return p->state().isOpen(model::RoomPopup::OpponentDone); }, 1));
    // Neither asking nor going back to restyle counts as a battle.
    EXPECT_EQ(storedInt(h, "MultiPlayerGamePlay"), 0);
}

// The bars still answer under the battle view, and the preview button's place calls the battle's submit
// again: with the opponent still dressing it opens the wait popup behind the view, whose submit-anyway
// place would start a second battle over the first. The view opens once per room.
TEST(BattleSubmit, TheBattleViewOpensOnceWhateverIsTappedBehindIt) {
    GameHarness h(battleRoom(13));
    h.launch();
    PlayArea* p = room(h);
    dressOutfit(h);
    preview(h);
    ASSERT_TRUE(battleflow::tapWhenReady(h, "OpPoDP_Popup_Submit_Anyway.png", 3));
    ASSERT_TRUE(waitUntil(h, [&] { return p->state().battleResultOpen; }, 2));
    // Taps take screen positions, so the middle comes from the world box, whatever the node's
    // parent or anchor.
    auto centre = [](const stage::Node* n) {
        const stage::Rect b = n->worldBoundingBox();
        return stage::Vec2{b.midX(), b.midY()};
    };
    const stage::Vec2 previewAt = centre(p->previewButton);
    // The touch locks of the wait popup and of its opening have run out.
    ASSERT_TRUE(waitUntil(h, [&] { return !p->isTouchLockOn(); }, 3));
    h.tap(previewAt.x, previewAt.y);
    // Waiting for full opacity proves that the first tap did open the popup behind the view.
    // Otherwise the second tap would hit nothing and the test would pass without trying the case.
    ASSERT_TRUE(waitUntil(h, [&] { return p->submitAnywayButton->opacity() == 255 && !p->isTouchLockOn(); }, 3));
    const stage::Vec2 anywayAt = centre(p->submitAnywayButton);
    h.tap(anywayAt.x, anywayAt.y);
    h.wait(2);
    // Both counters are raised by an opening, so a second one would make them 2.
    EXPECT_EQ(storedInt(h, "MultiPlayerGamePlay"), 1);
    EXPECT_EQ(storedInt(h, "First3TimeMyAvatarWin"), 1);
    BattleRun run = runToWinner(h, p);
    ASSERT_TRUE(run.finished);
    // The round number moves on after each round, so three rounds end at 4. One star a round makes
    // 3 in all; a second battle running over the first would add to them.
    EXPECT_EQ(p->state().round, 4);
    EXPECT_EQ(p->myStars + p->oppStars, 3);
    h.wait(1);
    EXPECT_EQ(played(h, "Sparkle_WinSFX.mp3"), 1) << "one winner";
}
