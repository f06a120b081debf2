// Scoring a look and the score board: score ranges by the categories worn, the saved statistics, the
// submit rule, the extra-coin video and the continue button.
#include "support/play_support.h"

using namespace stage;

using PlayScoring = PlayFixture;

namespace {
// Wears an item in the first `count` categories of this order (an outfit first).
void wear(int count) {
    // Category 10 is not in the list, and 2 and 3 come last, so they are worn only for counts of
    // 18 and 19. The array has nineteen entries; a larger count would read past its end.
    static const int order[] = {1, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 2, 3};
    // Emptying the slots from 1 up first makes the number worn exactly the count, whatever had
    // been put on before. wear(0) therefore leaves her with nothing on.
    for (int c = 1; c < kDressupSlots; ++c) DressupSetItem[c] = 0;
    for (int i = 0; i < count; ++i) DressupSetItem[order[i]] = 1;
}
} // namespace

TEST_F(PlayScoring, TheScoreRangeFollowsTheNumberOfCategoriesWorn) {
    // Cases sit on both sides of each step: 4 pieces still score 2 to 3 while 5 score 4 to 5, 7
    // and 8 straddle the next step, and 10 and 11 the last. Moving a threshold by one fails here.
    struct Case {
        int worn, lo, hi;
    } cases[] = {{1, 2, 3}, {4, 2, 3}, {5, 4, 5}, {7, 4, 5}, {8, 6, 8}, {10, 6, 8}, {11, 8, 10}, {17, 8, 10}};
    for (const Case& k : cases) {
        // Only a range is known for a look, so each case is played under six seeds, with a fresh
        // harness for each.
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            HarnessOptions o;
            o.seed = seed;
            start(true, {}, o);
            wear(k.worn);
            PlayArea* p = pa();
            p->ScoreCalaculate();
            EXPECT_EQ(p->wornCount, k.worn);
            EXPECT_GE(p->lookScore, k.lo) << k.worn;
            EXPECT_LE(p->lookScore, k.hi) << k.worn;
            EXPECT_GE(p->roundCoins, 50);
            EXPECT_LE(p->roundCoins, 100);
            h.reset();
        }
    }
}

TEST_F(PlayScoring, ASinglePlayGameSavesItsStatisticsButNotItsCoinsUntilContinue) {
    start(true);
    PlayArea* p = pa();
    // Taken before scoring, because the checks below are on differences. With 70 coins and a score
    // of 5, the earned total must rise by 70 and the games played by 1. AverageScoreCount is a
    // running sum of scores, so it rises by 5.
    const int coins = TotalCoin, played = SingalPlayerGamePlay, earned = SingalPlayerEarnCoin,
              average = AverageScoreCount, battle = MultiPlayerEarnCoin;
    wear(6);
    p->ScoreCalaculate();
    EXPECT_TRUE(p->state().scoreOpen);
    EXPECT_EQ(p->roundCoinLabel->string(), stage::format("%d", p->roundCoins));
    EXPECT_EQ(p->scoreLabel->string(), stage::format("%d/10", p->lookScore));
    EXPECT_EQ(h->store().getInt("SingalPlayerGamePlay"), played + 1);
    EXPECT_EQ(h->store().getInt("SingalPlayerEarnCoin"), earned + p->roundCoins);
    EXPECT_EQ(h->store().getInt("AverageScoreCount"), average + p->lookScore);
    EXPECT_EQ(h->store().getInt("MultiPlayerEarnCoin"), battle);
    // ScoreCalaculate saves the statistics but leaves the coins out of the stored total; the
    // continue button adds them.
    EXPECT_EQ(h->store().getInt("TotalCoin"), coins);
    // Leaving the app now keeps the statistics and not the coins.
    h->restart();
    EXPECT_EQ(TotalCoin, coins);
    EXPECT_EQ(SingalPlayerGamePlay, played + 1);
}

TEST_F(PlayScoring, TheBoardRevealsOnItsTimeline) {
    start(true);
    PlayArea* p = pa();
    wear(3);
    h->audio().take();
    p->ScoreCalaculate();
    // These hold before any time passes: the call itself puts the character into the score layer
    // and shrinks it, and the timeline runs on from there.
    EXPECT_EQ(p->scoreLayer->position(), Vec2(GameLayerPositionX, GameLayerPositionY));
    EXPECT_EQ(p->character->parent(), p->scoreLayer);
    EXPECT_FLOAT_EQ(p->character->scale(), 0.3f);
    EXPECT_EQ(soundCount("Panel Entry.mp3"), 1);
    h->wait(0.75);
    EXPECT_EQ(p->scoreTitle->position(), designPoint(330, 1028));
    EXPECT_FALSE(p->scoreRays->isVisible());
    h->wait(0.3);  // 1.05 s: the character has landed and the reveal runs
    EXPECT_EQ(p->character->position(), designPoint(295, 560));
    EXPECT_TRUE(p->scoreRays->isVisible());
    h->wait(0.3);  // 1.35 s
    EXPECT_FLOAT_EQ(p->scorePanel->scale(), fitScale());
    EXPECT_FLOAT_EQ(p->scoreLight->percentage(), 100);
    // The two buttons come in separately: the extra-coin button between 1.35 and 1.85 s, the
    // continue button between 1.85 and 4.05 s. The tests that tap them wait 2 s and 4.2 s for that
    // reason.
    EXPECT_FALSE(p->extraCoinButton->isVisible());
    h->wait(0.5);  // 1.85 s
    EXPECT_TRUE(p->extraCoinButton->isVisible());
    EXPECT_EQ(soundCount("LvlFinishSFX_1.mp3"), 1);
    EXPECT_FALSE(p->continueButton->isVisible());
    h->wait(2.2);  // 4.05 s
    EXPECT_TRUE(p->continueButton->isVisible());
    const float r = p->scoreRays->rotation();
    h->wait(1);
    EXPECT_NE(p->scoreRays->rotation(), r);  // still turning
}

TEST_F(PlayScoring, SubmittingWithoutAnOutfitOpensTheDressNotCompletePopup) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    // Makeup and accessories do not make a look.
    wear(0);
    // Three pieces are worn here and submit is still refused, while one outfit alone passes in the
    // next test: what is worn decides, not how many pieces.
    DressupSetItem[11] = 3;
    DressupSetItem[5] = 2;
    DressupSetItem[17] = 1;
    tapNode(p->submitButton);
    h->wait(2.2);
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::NotComplete));
    EXPECT_FALSE(p->state().scoreOpen);
    tapNode(p->notCompleteButton);
    h->wait(2.2);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::NotComplete));
}

TEST_F(PlayScoring, PreviewThenSubmitOpensTheBoard) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    openCategory(1);
    tapItem(2, 1.5);
    ASSERT_TRUE(p->previewButton->isVisible());
    tapNode(p->previewButton);
    // The steps of the preview add up to 3.45 s; checking sooner could catch the bars or the
    // layers still on the move.
    h->wait(0.2 + 0.3 + 0.3 + 2 + 0.3 + 0.35);
    EXPECT_FALSE(p->mainIconPanel->isVisible());
    EXPECT_FALSE(p->topBar->isVisible());
    EXPECT_FLOAT_EQ(p->bottomBar->positionY(), 46 * designPoint(0, 1).y - GameLayerPositionY);
    EXPECT_EQ(p->characterLayer->position(), Vec2(GameLayerPositionX, GameLayerPositionY));
    tapNode(p->submitButton);
    h->wait(0.3);
    EXPECT_TRUE(p->state().scoreOpen);
    EXPECT_EQ(p->wornCount, 1);
}

TEST_F(PlayScoring, TheExtraCoinVideoDoublesTheCoinsAndCountsOnlyTheExtraHalf) {
    start(true, [] { LockManage = true; });
    PlayArea* p = pa();
    h->wait(1.3);
    wear(2);
    const int earned = SingalPlayerEarnCoin, battle = MultiPlayerEarnCoin;
    p->infoClose(model::RoomPopup::Info);
    h->wait(1);
    p->ScoreCalaculate();
    // Read before the video, since roundCoins itself is doubled. With 70 coins, scoring adds 70 to
    // the statistic and the video another 70, which makes 140; adding the doubled roundCoins
    // instead would give 210.
    const int c = p->roundCoins;
    h->wait(2);
    ASSERT_TRUE(p->extraCoinButton->isVisible());
    tapNode(p->extraCoinButton);
    h->wait(0.5);
    EXPECT_EQ(p->state().pendingReward, model::Reward::DoubleCoins);
    h->xpromoRewardEarned();
    h->wait(0.6);
    EXPECT_TRUE(loggedEvent("WinExtraCoinVideoShow"));
    EXPECT_EQ(p->roundCoins, 2 * c);
    EXPECT_EQ(p->roundCoinLabel->string(), stage::format("You Have Earned Reward: %d", 2 * c));
    EXPECT_FALSE(p->extraCoinButton->isVisible());
    // The statistic shows what the game earned: 2c, not 3c.
    EXPECT_EQ(SingalPlayerEarnCoin, earned + 2 * c);
    EXPECT_EQ(h->store().getInt("SingalPlayerEarnCoin"), earned + 2 * c);
    EXPECT_EQ(h->store().getInt("MultiPlayerEarnCoin"), battle);
}

TEST_F(PlayScoring, ContinueAddsExactlyTheShownCoinsAndLeavesForTheLoadingScreen) {
    start(true);
    PlayArea* p = pa();
    h->wait(1.3);
    wear(9);
    const int coins = TotalCoin, rate = LevelRateCount;
    p->ScoreCalaculate();
    h->wait(4.2);
    ASSERT_TRUE(p->continueButton->isVisible());
    // The label holds a bare number here. After the extra-coin video it starts with words, and
    // std::stoi would throw.
    const int shown = std::stoi(p->roundCoinLabel->string());
    h->xpromo().take();
    tapNode(p->continueButton);
    h->wait(0.25);
    EXPECT_EQ(TotalCoin, coins + shown);
    EXPECT_EQ(h->store().getInt("TotalCoin"), coins + shown);
    EXPECT_EQ(LevelRateCount, rate + 1);
    EXPECT_EQ(xpromoCount("hideBanner") >= 1, true);
    EXPECT_EQ(xpromoCount("hideRectangleBanner"), 1);
    EXPECT_EQ(h->sceneName(), "LoadingScreen");
}

TEST_F(PlayScoring, TheWaysOutOfTheDressingRoom) {
    // The back button logs the exit event of the mode; the take-time button counts towards the rate popup.
    for (int way = 0; way < 2; ++way) {
        start(true);
        enterSingle();
        PlayArea* p = pa();
        const int rate = LevelRateCount;
        h->analytics().take();
        if (way == 0) {
            tapNode(p->backButton);
        } else {
            p->infoOpen(model::RoomPopup::TimeUp);
            h->wait(2);
            tapNode(p->timeUpSubmitButton);
            h->wait(2.2);
            ASSERT_TRUE(p->state().isOpen(model::RoomPopup::TakeTime));
            tapNode(p->takeTimeButton);
        }
        h->wait(0.25);
        EXPECT_EQ(h->sceneName(), "LoadingScreen") << way;
        // The loop variable doubles as the expected difference: 0 for the back button, which
        // leaves the count alone and logs the exit event, and 1 for the take-time button, which
        // does the reverse.
        EXPECT_EQ(LevelRateCount, rate + way);
        EXPECT_EQ(loggedEvent("SingalePlayAreaExit"), way == 0);
        h.reset();
    }
}

TEST_F(PlayScoring, SumsAtTheEdgeOfAnIntStayThere) {
    // Values edited by hand in the store to the edge of an int: the game's sums stop at the edge.
    constexpr int kMax = 2147483647;
    start(true, [] {
        // A look earns at least 50 coins and a score of at least 2, so all three sums must pass
        // the limit: 2147483637 plus 50 is already 40 too many. Signed overflow is undefined in
        // C++, so the limit has to be applied before a sum is formed in an int.
        TotalCoin = kMax - 10;
        SingalPlayerEarnCoin = kMax - 5;
        AverageScoreCount = kMax;
    });
    PlayArea* p = pa();
    h->wait(1.3);
    wear(1);
    p->infoClose(model::RoomPopup::Info);
    h->wait(1);
    p->ScoreCalaculate();
    EXPECT_EQ(SingalPlayerEarnCoin, kMax);
    EXPECT_EQ(AverageScoreCount, kMax);
    h->wait(4.2);
    tapNode(p->continueButton);
    h->wait(0.3);
    EXPECT_EQ(TotalCoin, kMax);
    EXPECT_EQ(h->store().getInt("TotalCoin"), kMax);
}
