// The dressing room's own paths in battle mode: submit and preview while the opponent dresses, the
// time-up submit, and the score board after a won battle with its extra-coin video.
#include "support/play_support.h"

using namespace stage;

using PlayBattlePaths = PlayFixture;

namespace {
// Advances the game one frame at a time until done() holds, so the limit is in game seconds. The
// condition is tested before the clock: one that already holds costs no frame, and one that comes
// true on the very frame that passes the limit still counts.
bool waitFor(GameHarness& h, const std::function<bool()>& done, double limit) {
    const double end = h.time() + limit;
    while (!done()) {
        if (h.time() > end) return false;
        h.frames(1);
    }
    return true;
}
} // namespace

TEST_F(PlayBattlePaths, SubmitAndPreviewBeforeTheOpponentIsDoneOpenTheWaitPopup) {
    for (int way = 0; way < 2; ++way) {
        start(false);
        PlayArea* p = pa();
        h->wait(6);
        // The outfit is written straight into the array instead of being tapped on, so the preview
        // button is made visible by hand before it can be tapped.
        DressupSetItem[2] = 4;
        p->previewButton->setVisible(true);
        const Vec2 bg = p->bgLayer->position();
        // Empties the log so that the event looked for below can only come from this tap.
        h->analytics().take();
        tapNode(way == 0 ? p->submitButton : p->previewButton);
        h->wait(0.3);
        EXPECT_TRUE(p->state().isOpen(model::RoomPopup::OpponentDone)) << way;
        EXPECT_FALSE(p->state().battleResultOpen) << way;
        // Both buttons lead to the same popup, but only submit (way 0) logs the end of the play
        // area.
        EXPECT_EQ(loggedEvent("SingalePlayAreaEnd"), way == 0);
        if (way == 1) {
            // No zoom-and-pan in battle: only the panels went.
            EXPECT_FALSE(p->mainIconPanel->isVisible());
            h->wait(1);
            EXPECT_EQ(p->bgLayer->position(), bg);
            // An unchanged position alone could miss a movement that has yet to begin, so no
            // action may be running either.
            EXPECT_EQ(p->bgLayer->numberOfRunningActions(), 0u);
        }
        // Dropping the harness gives the second way a fresh game; p must be fetched again after
        // the next start.
        h.reset();
    }
}

TEST_F(PlayBattlePaths, SubmitAfterTheOpponentIsDoneOpensTheBattleView) {
    start(false);
    PlayArea* p = pa();
    ASSERT_TRUE(waitFor(*h, [&] { return p->state().opponentDone; }, 90));
    h->wait(2.5);
    DressupSetItem[1] = 2;
    tapNode(p->submitButton);
    h->wait(0.3);
    EXPECT_TRUE(p->state().battleResultOpen);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::OpponentDone));
}

TEST_F(PlayBattlePaths, TheTimeUpSubmitWithAnOutfitOpensTheBattleViewHalfASecondLater) {
    start(false);
    PlayArea* p = pa();
    ASSERT_TRUE(waitFor(*h, [&] { return p->state().isOpen(model::RoomPopup::TimeUp); }, 130));
    h->wait(2);
    DressupSetItem[3] = 5;
    tapNode(p->timeUpSubmitButton);
    // The two checks bracket the delay: the view is still closed 0.65 s after the tap and open by
    // 0.75 s.
    h->wait(0.2 + 0.45);
    EXPECT_FALSE(p->state().battleResultOpen);
    h->wait(0.1);
    EXPECT_TRUE(p->state().battleResultOpen);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::TimeUp));
}

TEST_F(PlayBattlePaths, AWonBattleScoresItsFinalScoreAndTheExtraCoinsGoToTheBattleStatistic) {
    start(false, [] { LockManage = true; });
    PlayArea* p = pa();
    // Balances from before the battle: the single-player ones must come out unchanged, the battle
    // one raised by exactly the round's coins.
    const int single = SingalPlayerEarnCoin, singlePlayed = SingalPlayerGamePlay, average = AverageScoreCount,
              battle = MultiPlayerEarnCoin;
    ASSERT_TRUE(waitFor(*h, [&] { return p->state().opponentDone; }, 90));
    h->wait(2.5);
    DressupSetItem[1] = 2;
    tapNode(p->submitButton);
    // The first battles are always won; wait for the pulsing Next button.
    ASSERT_TRUE(waitFor(*h, [&] { return p->nextButton->isVisible() && p->nextButton->opacity() == 255; }, 60));
    ASSERT_TRUE(p->state().battleWon);
    h->wait(1);
    // Clears the sounds heard so far, so that the count below covers only the score board.
    h->audio().take();
    tapNode(p->nextButton);
    ASSERT_TRUE(waitFor(*h, [&] { return p->state().scoreOpen; }, 1));
    EXPECT_FALSE(p->state().battleResultOpen);
    EXPECT_EQ(p->lookScore, p->battleFinalScore);
    EXPECT_GE(p->lookScore, 8);
    EXPECT_EQ(p->character->parent(), p->scoreLayer);
    EXPECT_EQ(p->scoreLabel->string(), "0/10");
    // The wait grows with the score, 0.2 s a point: a score of 8 gives 2.1 + 1.6 = 3.7 s, and the
    // counting sound must then have played 8 times.
    h->wait(2.1 + 0.2 * p->lookScore);
    EXPECT_EQ(p->scoreLabel->string(), stage::format("%d/10", p->lookScore));
    EXPECT_EQ(soundCount("ScoreCount.mp3"), p->lookScore);
    const int c = p->roundCoins;
    // The round's coins are already stored here, before the video is asked for.
    EXPECT_EQ(h->store().getInt("MultiPlayerEarnCoin"), battle + c);
    EXPECT_EQ(h->store().getInt("SingalPlayerEarnCoin"), single);
    EXPECT_EQ(h->store().getInt("SingalPlayerGamePlay"), singlePlayed);
    EXPECT_EQ(h->store().getInt("AverageScoreCount"), average);

    ASSERT_TRUE(p->extraCoinButton->isVisible());
    tapNode(p->extraCoinButton);
    h->wait(0.5);
    h->xpromoRewardEarned();
    h->wait(0.6);
    // The reward adds c once more: with c = 50 the stored statistic goes from battle + 50 to
    // battle + 100.
    EXPECT_EQ(p->roundCoins, 2 * c);
    // The doubled game earned 2c in battle: the battle statistic, not the single-player one.
    EXPECT_EQ(h->store().getInt("MultiPlayerEarnCoin"), battle + 2 * c);
    EXPECT_EQ(h->store().getInt("SingalPlayerEarnCoin"), single);
}

TEST_F(PlayBattlePaths, AWaitPopupLeftOpenUntilTimeUpCannotStartTheBattleTwice) {
    start(false);
    PlayArea* p = pa();
    h->wait(6);
    DressupSetItem[1] = 3;
    tapNode(p->submitButton);
    h->wait(1);
    ASSERT_TRUE(p->state().isOpen(model::RoomPopup::OpponentDone));
    ASSERT_TRUE(waitFor(*h, [&] { return p->state().isOpen(model::RoomPopup::TimeUp); }, 130));
    h->wait(2);
    // The button's place is noted while its popup is still open, because the later tap goes to
    // that bare point on the screen after the popup has closed.
    const Vec2 anyway = centre(p->submitAnywayButton);
    tapNode(p->timeUpSubmitButton);
    h->wait(0.8);
    ASSERT_TRUE(p->state().battleResultOpen);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::OpponentDone));
    // Read once the battle view is open, so a second start caused by the late tap would show as a
    // higher count.
    const int battles = MultiPlayerGamePlay;
    h->wait(2.5);
    h->tap(anyway.x, anyway.y);
    h->wait(2);
    EXPECT_EQ(MultiPlayerGamePlay, battles);
}
