// The battle countdown and the reward videos of the dressing room: the tick, the request, the poll that
// sees a completed video, and the three rewards.
#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "platform/Analytics.h"
#include "play/PlayArea.h"
#include "play/PlayAreaKit.h"

using namespace stage;
using namespace play;

namespace {
// The same key starts, queries and cancels a task, so the calls for one task must share its
// constant.
constexpr const char* kTimerKey = "TimerCounter";
constexpr const char* kVideoPollKey = "CheckVideoComplete";

// Returns the effect's id; callers keep it in bellEffect, since TimerCounter needs it to stop the
// loop at zero.
unsigned playLooping(const char* file) { return Director::get().audio().playEffect(file, true, 1, 0, 1); }
} // namespace

void PlayArea::setCoinLabel() { coinLabel->setString(format("%d", TotalCoin)); }

void PlayArea::scheduleTimerCounter() {
    schedule(kTimerKey, [this](float) { TimerCounter(); }, 1, Node::kRepeatForever, 0);
}

void PlayArea::unscheduleTimerCounter() { unschedule(kTimerKey); }

bool PlayArea::isTimerCounterScheduled() const { return isScheduled(kTimerKey); }

// Takes one second off the clock and refreshes the labels, then handles the two marks on the way
// down: the opponent finishing and time running out.
void PlayArea::TimerCounter() {
    const int before = state_.timeLeft;
    state_.timeLeft -= 1;
    // Tests the value from before the decrement, so the bell loop starts on the first tick of a
    // full clock. A clock resumed with extra time gets its bell from HideItemParent instead.
    if (before == kRoomSeconds) bellEffect = playLooping("BellSfx.mp3");
    const std::string text = format(" %s", NativeBridge::getInstance()->getSecondsToMinutes(state_.timeLeft).c_str());
    timeLabel->setString(text);
    if (oppTimeLabel) oppTimeLabel->setString(text);
    // Equality rather than less-than, so the opponent's finish plays on the tick that reaches the
    // mark and not again on those after it.
    if (state_.timeLeft == kOpponentDoneAt) {
        state_.opponentDone = true;
        if (oppRing) oppRing->setScale(0);
        if (oppDoneMark) oppDoneMark->runAction(act::easeElasticOut(act::scaleTo(0.5f, 1), 0.3f));
        playEffect("BellSfx.mp3");
    } else if (state_.timeLeft == 0) {
        // Without this the next tick would take the clock to -1.
        unscheduleTimerCounter();
        Director::get().audio().stopEffect(bellEffect);
        // Must come before the time-up sound, which it would otherwise cut off.
        Director::get().audio().stopAllEffects();
        playEffect("TimeUPSound.mp3");
        infoOpen(RoomPopup::TimeUp);
    }
}

void PlayArea::callRewardVideo() {
    if (!LockManage) {
        stage::system().messageBox("", "Not Connected to the Internet");
        return;
    }
    // Cleared before the ad is shown: a true left from an earlier video would make the first poll
    // grant a reward at once.
    playOnUnsaved(NativeBridge::getInstance()->SetSavedBool(keys::IsVideoComplated, false));
    crossPromo().setRewardListener(this);
    crossPromo().showRewardAd();
    schedule(kVideoPollKey, [this](float) { CheckVideoComplete(); }, 0.5f, Node::kRepeatForever, 0);
}

// The ad callback only stores a flag; this poll picks it up and hands over the reward named by
// state_.pendingReward.
void PlayArea::CheckVideoComplete() {
    if (!NativeBridge::getInstance()->GetSavedBool(keys::IsVideoComplated)) return;
    // Stopped before the reward is given, so one video pays once.
    unschedule(kVideoPollKey);
    HideItemParent();
}

void PlayArea::HideItemParent() {
    switch (state_.pendingReward) {
    case Reward::MoreTime: {
        analytics().logEvent("TimeUpVideoShow");
        setStripsTouchEnabled(true);
        touchBlocker->runAction(act::seq(act::delay(0), act::scaleTo(0.3f, 0)));
        // The clock restarts only after the popup has shrunk away, and its time is set before the
        // tick is scheduled again.
        timeUpLayer->runAction(act::seq(act::easeElasticInOut(act::scaleTo(0.3f, 0), 0.3f), act::call([this] {
                                            state_.setOpen(RoomPopup::TimeUp, false);
                                            state_.timeLeft = kExtraSeconds;
                                            bellEffect = playLooping("BellSfx.mp3");
                                            scheduleTimerCounter();
                                        })));
        break;
    }
    case Reward::CoinsOrItem: {
        infoClose(RoomPopup::MoreCoins);
        if (unlockByVideo) {
            analytics().logEvent("ItemUnlockVideoShow");
            const int c = currentCategory, l = selectedItem;
            // Item 0 is the bare look and has nothing to unlock; the upper bound keeps the badge
            // index within the strip.
            if (isItemCategory(c) && l >= 1 && l <= itemCount[c]) {
                itemBadges[c][l]->setVisible(false);
                playOnUnsaved(wardrobe().unlock(c, l));
            }
            // ItemTouchEnded skips the selected item, so clearing the selection lets the player
            // tap the newly unlocked one to put it on.
            selectedItem = 0;
        } else {
            analytics().logEvent("CoinVideoShow");
            selectedItem = 0;
            playOnUnsaved(progress().add(Tally::Coins, model::kVideoCoins));
            setCoinLabel();
        }
        break;
    }
    case Reward::DoubleCoins: {
        analytics().logEvent("WinExtraCoinVideoShow");
        // With 50 coins earned, extra is 50, the label shows 100, and 50 more go to the tally.
        const int extra = roundCoins;
        roundCoins = 2 * extra;
        roundCoinLabel->setString(format("You Have Earned Reward: %d", roundCoins));
        // The game's coins were already counted once when it was scored: only the extra half is new,
        // and it belongs to the statistic of the mode the game was played in.
        playOnUnsaved(progress().add(state_.isSingle() ? Tally::SingleEarned : Tally::BattleEarned, extra));
        extraCoinButton->setVisible(false);
        break;
    }
    case Reward::None: break;
    }
}

void PlayArea::onRewardAdLoaded() {}

void PlayArea::onRewardAdFailedToLoad() {}

void PlayArea::onUserEarnedReward() {
    playOnUnsaved(settingsStore().setBool(keys::IsVideoComplated, true));
    settingsStore().flush();
    crossPromo().removeRewardListener();
}
