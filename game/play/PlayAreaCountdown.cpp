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
constexpr const char* kTimerKey = "TimerCounter";
constexpr const char* kVideoPollKey = "CheckVideoComplete";

unsigned playLooping(const char* file) { return Director::get().audio().playEffect(file, true, 1, 0, 1); }
} // namespace

void PlayArea::setCoinLabel() { coinLabel->setString(format("%d", TotalCoin)); }

void PlayArea::scheduleTimerCounter() {
    schedule(kTimerKey, [this](float) { TimerCounter(); }, 1, Node::kRepeatForever, 0);
}

void PlayArea::unscheduleTimerCounter() { unschedule(kTimerKey); }

bool PlayArea::isTimerCounterScheduled() const { return isScheduled(kTimerKey); }

void PlayArea::TimerCounter() {
    const int before = timeLeft;
    timeLeft -= 1;
    if (before == 120) bellEffect = playLooping("BellSfx.mp3");
    const std::string text = format(" %s", NativeBridge::getInstance()->getSecondsToMinutes(timeLeft).c_str());
    timeLabel->setString(text);
    if (oppTimeLabel) oppTimeLabel->setString(text);
    if (timeLeft == 50) {
        // The opponent is done dressing.
        if (oppRing) oppRing->setScale(0);
        if (oppDoneMark) oppDoneMark->runAction(act::easeElasticOut(act::scaleTo(0.5f, 1), 0.3f));
        playEffect("BellSfx.mp3");
    } else if (timeLeft == 0) {
        unscheduleTimerCounter();
        Director::get().audio().stopEffect(bellEffect);
        Director::get().audio().stopAllEffects();
        playEffect("TimeUPSound.mp3");
        infoOpen(2);
    }
}

void PlayArea::callRewardVideo() {
    if (!LockManage) {
        stage::system().messageBox("", "Not Connected to the Internet");
        return;
    }
    playOnUnsaved(NativeBridge::getInstance()->SetSavedBool(keys::IsVideoComplated, false));
    crossPromo().setRewardListener(this);
    crossPromo().showRewardAd();
    schedule(kVideoPollKey, [this](float) { CheckVideoComplete(); }, 0.5f, Node::kRepeatForever, 0);
}

void PlayArea::CheckVideoComplete() {
    if (!NativeBridge::getInstance()->GetSavedBool(keys::IsVideoComplated)) return;
    unschedule(kVideoPollKey);
    HideItemParent();
}

void PlayArea::HideItemParent() {
    auto* bridge = NativeBridge::getInstance();
    switch (rewardPurpose) {
    case 1: {
        analytics().logEvent("TimeUpVideoShow");
        setStripsTouchEnabled(true);
        touchBlocker->runAction(act::seq(act::delay(0), act::scaleTo(0.3f, 0)));
        timeUpLayer->runAction(act::seq(act::easeElasticInOut(act::scaleTo(0.3f, 0), 0.3f), act::call([this] {
                                            timeUpOpenFlag = false;
                                            timeLeft = 20;
                                            bellEffect = playLooping("BellSfx.mp3");
                                            scheduleTimerCounter();
                                        })));
        break;
    }
    case 2: {
        infoClose(4);
        if (unlockByVideo) {
            analytics().logEvent("ItemUnlockVideoShow");
            const int c = currentCategory, l = selectedItem;
            if (isItemCategory(c) && l >= 1 && l <= itemCount[c]) {
                itemBadges[c][l]->setVisible(false);
                playOnUnsaved(model::Wardrobe(settingsStore(), keys::TotalCoin).unlock(c, l));
            }
            selectedItem = 0;
        } else {
            analytics().logEvent("CoinVideoShow");
            selectedItem = 0;
            TotalCoin = saturatingAdd(TotalCoin, 100);
            playOnUnsaved(bridge->SetSavedInt(keys::TotalCoin, TotalCoin));
            setCoinLabel();
        }
        break;
    }
    case 3: {
        analytics().logEvent("WinExtraCoinVideoShow");
        const int extra = roundCoins;
        roundCoins = 2 * extra;
        roundCoinLabel->setString(format("You Have Earned Reward: %d", roundCoins));
        // The game's coins were already counted once when it was scored: only the extra half is new,
        // and it belongs to the statistic of the mode the game was played in.
        if (Playsingal) {
            SingalPlayerEarnCoin = saturatingAdd(SingalPlayerEarnCoin, extra);
            playOnUnsaved(bridge->SetSavedInt(keys::SingalPlayerEarnCoin, SingalPlayerEarnCoin));
        } else {
            MultiPlayerEarnCoin = saturatingAdd(MultiPlayerEarnCoin, extra);
            playOnUnsaved(bridge->SetSavedInt(keys::MultiPlayerEarnCoin, MultiPlayerEarnCoin));
        }
        extraCoinButton->setVisible(false);
        break;
    }
    default: break;
    }
}

void PlayArea::onRewardAdLoaded() {}

void PlayArea::onRewardAdFailedToLoad() {}

void PlayArea::onUserEarnedReward() {
    playOnUnsaved(settingsStore().setBool(keys::IsVideoComplated, true));
    settingsStore().flush();
    crossPromo().removeRewardListener();
}
