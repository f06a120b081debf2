// The countdown tick and the reward videos of the dressing room: the request, the poll, the three
// rewards, and what happens without a video.
#include "support/play_support.h"

using namespace stage;

using PlayRewards = PlayFixture;

namespace {
// Opens the more-coins popup from the coin-add button and waits until its buttons have grown.
void openMoreCoins(PlayFixture& f, PlayArea* p, GameHarness& h) {
    // The popup's late buttons are at full size about 1.8 s after it opens, so 2.1 s leaves them
    // ready to tap. A failed ASSERT here ends only this helper, and the calling test goes on.
    f.tapNode(p->coinAddButton);
    h.wait(2.1);
    ASSERT_TRUE(p->state().isOpen(model::RoomPopup::MoreCoins));
}
} // namespace

TEST_F(PlayRewards, WithoutAVideoEveryWatchButtonOnlySaysSo) {
    start(true, [] { LockManage = false; });
    enterSingle();
    PlayArea* p = pa();
    openMoreCoins(*this, p, *h);
    // Drops the calls recorded so far, so the counts below cover only the tap on the video button.
    h->xpromo().take();
    tapNode(p->moreCoinVideoButton);
    h->wait(2.1);
    ASSERT_EQ(h->system().messages.size(), 1u);
    EXPECT_EQ(h->system().messages[0].title, "");
    EXPECT_EQ(h->system().messages[0].text, "Not Connected to the Internet");
    // The tap ends with the message: the popup stays open, and neither a listener nor an ad is
    // requested.
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::MoreCoins));
    EXPECT_EQ(xpromoCount("showRewardAd"), 0);
    EXPECT_EQ(xpromoCount("setRewardListener"), 0);
}

TEST_F(PlayRewards, TheCoinVideoAddsAHundredCoins) {
    start(true, [] { LockManage = true; });
    enterSingle();
    PlayArea* p = pa();
    const int coins = TotalCoin;
    openMoreCoins(*this, p, *h);
    // Coins and item unlocks share the pending reward CoinsOrItem. This flag tells them apart, and
    // it is off when the popup was opened from the coin-add button.
    EXPECT_FALSE(p->unlockByVideo);
    h->xpromo().take();
    tapNode(p->moreCoinVideoButton);
    h->wait(0.3);
    EXPECT_EQ(p->state().pendingReward, model::Reward::CoinsOrItem);
    EXPECT_EQ(xpromoCount("setRewardListener"), 1);
    EXPECT_EQ(xpromoCount("showRewardAd"), 1);
    // The poll pays out when this key is true, so it has to be false once a new video is
    // requested. A value left from an earlier video would pay at once.
    EXPECT_FALSE(h->store().getBool("IsVideoComplated"));
    // Time alone pays nothing. The coins come only after the reward is reported, at the next poll,
    // for which 0.6 s is enough.
    h->wait(3);
    EXPECT_EQ(TotalCoin, coins);
    h->xpromoRewardEarned();
    h->wait(0.6);
    // The running total, the stored total and the label must agree after the payment.
    EXPECT_EQ(TotalCoin, coins + 100);
    EXPECT_EQ(h->store().getInt("TotalCoin"), coins + 100);
    EXPECT_EQ(p->coinLabel->string(), stage::format("%d", coins + 100));
    EXPECT_TRUE(loggedEvent("CoinVideoShow"));
    EXPECT_EQ(p->selectedItem, 0);
    h->wait(0.5);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::MoreCoins));
    EXPECT_EQ(xpromoCount("removeRewardListener") >= 1, true);
}

TEST_F(PlayRewards, AnItemUnlockedByVideoStaysUnlockedAfterARestartAndAddsNoCoins) {
    start(true, [] { LockManage = true; });
    enterSingle();
    PlayArea* p = pa();
    // Category 13 is makeup category 3, so its item 9 is drawn as MakeupItem_3_9.png.
    openCategory(13);
    const int coins = TotalCoin;
    ASSERT_TRUE(p->badgeShown(13, 9));
    // Tapping a locked item opens the same popup as the coin-add button, but the video then
    // unlocks this item instead of adding coins.
    tapItem(9, 2.2);
    ASSERT_TRUE(p->state().isOpen(model::RoomPopup::MoreCoins));
    tapNode(p->moreCoinVideoButton);
    h->wait(1);
    h->xpromoRewardEarned();
    h->wait(0.6);
    EXPECT_TRUE(loggedEvent("ItemUnlockVideoShow"));
    EXPECT_FALSE(p->badgeShown(13, 9));
    EXPECT_TRUE(h->store().getBool(dressupCoinKey(13, 9)));
    // The unlock clears the selection and leaves the item off the character; wearing it takes a
    // second tap.
    EXPECT_EQ(DressupSetItem[13], 0);  // unlocked, not worn
    EXPECT_EQ(p->selectedItem, 0);
    EXPECT_EQ(TotalCoin, coins);
    // Now a tap wears it.
    h->wait(1);
    tapItem(9, 1);
    EXPECT_EQ(DressupSetItem[13], 9);
    EXPECT_EQ(p->wornPicture(13), "MakeupItem_3_9.png");

    // The restarted room reads its badges from the store, which shows that the unlock was saved.
    // The scene is new, so pa() is asked again instead of using p.
    h->restart();
    h->frames(1);
    EXPECT_FALSE(pa()->badgeShown(13, 9));
    EXPECT_EQ(h->store().getInt("TotalCoin"), coins);
}

TEST_F(PlayRewards, AVideoClosedEarlyKeepsThePollRunningUntilOneCompletes) {
    start(true, [] { LockManage = true; });
    enterSingle();
    PlayArea* p = pa();
    const int coins = TotalCoin;
    openMoreCoins(*this, p, *h);
    tapNode(p->moreCoinVideoButton);
    h->wait(1);
    h->xpromoRewardFailed();
    // A failed video neither pays nor ends the wait: after 20 s the poll is still scheduled and
    // the popup still open.
    h->wait(20);
    EXPECT_TRUE(p->isScheduled("CheckVideoComplete"));
    EXPECT_EQ(TotalCoin, coins);
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::MoreCoins));
    // The host's own completion path writes the key; the poll sees it.
    EXPECT_TRUE(h->store().setBool("IsVideoComplated", true));
    h->store().flush();
    h->wait(0.6);
    EXPECT_FALSE(p->isScheduled("CheckVideoComplete"));
    // Exactly one reward is paid, and the poll has stopped, so the key cannot pay again.
    EXPECT_EQ(TotalCoin, coins + 100);
}

TEST_F(PlayRewards, TheCountdownRingsTheBellAndOpensTheTimeUpPopupOnceAtZero) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    h->audio().take();
    // Single play starts no countdown of its own, so the test schedules it.
    p->scheduleTimerCounter();
    // The first tick comes at 1 s, and the extra 0.02 s keeps the checks clear of the tick itself.
    // The waits add up: 70.02 s is 70 ticks, 120 - 70 = 50, and 50 s more reaches 0.
    h->wait(1.02);
    EXPECT_EQ(p->state().timeLeft, 119);
    EXPECT_EQ(p->timeLabel->string(), " 01:59");
    ASSERT_FALSE(h->audio().activeLoops().empty());
    EXPECT_EQ(h->audio().activeLoops()[0].second, "BellSfx.mp3");
    // The room keeps the id of the looping bell, which it needs to stop that loop at zero.
    EXPECT_EQ(p->bellEffect, h->audio().activeLoops()[0].first);
    h->wait(69);
    EXPECT_EQ(p->state().timeLeft, 50);
    h->wait(50);
    EXPECT_EQ(p->state().timeLeft, 0);
    EXPECT_FALSE(p->isTimerCounterScheduled());
    EXPECT_TRUE(h->audio().activeLoops().empty());
    EXPECT_EQ(soundCount("TimeUPSound.mp3"), 1);
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::TimeUp));
    // Five more seconds would show a tick below zero or a second time-up sound.
    h->wait(5);
    EXPECT_EQ(p->state().timeLeft, 0);
    EXPECT_EQ(soundCount("TimeUPSound.mp3"), 1);
}

TEST_F(PlayRewards, TheTimeVideoGivesTwentySecondsAndRestartsTheCountdown) {
    start(true, [] { LockManage = true; });
    enterSingle();
    PlayArea* p = pa();
    // Shortens the countdown to two ticks, so the time-up popup opens after 2 s instead of 120.
    p->setTimeLeft(2);
    p->scheduleTimerCounter();
    h->wait(2.05);
    ASSERT_TRUE(p->state().isOpen(model::RoomPopup::TimeUp));
    h->wait(2);
    tapNode(p->timeUpVideoButton);
    h->wait(1);
    EXPECT_EQ(p->state().pendingReward, model::Reward::MoreTime);
    h->audio().take();
    h->xpromoRewardEarned();
    h->wait(0.5);
    h->wait(0.35);  // the popup shrinks over 0.3 s, then the countdown restarts
    EXPECT_TRUE(loggedEvent("TimeUpVideoShow"));
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::TimeUp));
    // The 20 s start from zero. The countdown resumes only after the popup has shrunk, so no tick
    // has been taken off yet, and one second later 19 are left.
    EXPECT_EQ(p->state().timeLeft, 20);
    EXPECT_TRUE(p->isTimerCounterScheduled());
    ASSERT_FALSE(h->audio().activeLoops().empty());
    EXPECT_EQ(h->audio().activeLoops()[0].second, "BellSfx.mp3");
    EXPECT_EQ(p->touchBlocker->scale(), 0);
    h->wait(1);
    EXPECT_EQ(p->state().timeLeft, 19);
    EXPECT_EQ(p->timeLabel->string(), " 00:19");
}
