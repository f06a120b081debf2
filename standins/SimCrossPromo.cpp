/*
 * Answers the game's ad calls by showing things on the surface and firing the service's call-backs
 * when the player acts or a timer ends. A reward video passes through loading, ready and playing,
 * with a flag for each, and a new load is asked for when it ends or is left. Offline,
 * interstitials, reward videos and the top banner report failure, while the icon and overlay ads
 * simply do not appear.
 */
#include "standins/SimCrossPromo.h"

namespace standins {

SimCrossPromo::SimCrossPromo(Surface& surface, std::function<void()> openStore, AdTimings t)
    : surface_(surface), openStore_(std::move(openStore)), t_(t) {}

SimCrossPromo::~SimCrossPromo() = default;

void SimCrossPromo::start() {
    if (started_) return;
    started_ = true;
    reloadReward(t_.rewardLoads);
}

void SimCrossPromo::reloadReward(float delay) {
    // One ad at a time: a load under way or an ad in hand makes this call do nothing. The
    // connection is tested now and not again when the timer fires.
    if (!surface_.online() || rewardLoading_ || rewardReady_) return;
    rewardLoading_ = true;
    surface_.after(delay, guarded(alive_, [this] {
                       // Both flags are set before the call-back, so a scene that asks for the
                       // video from inside it finds one ready.
                       rewardLoading_ = false;
                       rewardReady_ = true;
                       rewardAdLoaded();
                   }));
}

void SimCrossPromo::openStore() {
    if (openStore_) openStore_();
}

bool SimCrossPromo::isIconAdLoaded() {
    return surface_.online();
}

void SimCrossPromo::showIconAd(float x, float y, float width, float height) {
    if (!surface_.online() || width <= 0 || height <= 0) return;
    surface_.showIconAd({x - width / 2, y - height / 2, width, height}, [this] { showMoreApps(); });
}

void SimCrossPromo::hideIconAd() {
    surface_.hide(shown::kIcon);
}

void SimCrossPromo::showMoreApps() {
    surface_.showMoreApps([this] { openStore(); });
}

void SimCrossPromo::showOverlayAd() {
    if (!surface_.online()) return;
    surface_.showOverlayAd([this] {
        surface_.hide(shown::kOverlayAd);
        openStore();
    });
}

void SimCrossPromo::showInterstitial() {
    if (!surface_.online()) {
        interstitialFailedToLoad();
        return;
    }
    surface_.showInterstitial(
        t_.interstitialLock,
        [this] {
            interstitialClicked();
            openStore();
        },
        [this] {
            surface_.hide(shown::kInterstitial);
            interstitialClosed();
        });
    interstitialOpened();
}

void SimCrossPromo::showRewardAd() {
    bool online = surface_.online();
    if (!online || !rewardReady_) {
        rewardAdFailedToLoad();
        surface_.toast(online ? "No video ready yet" : "No connection: no video");
        reloadReward(t_.rewardLoads);
        return;
    }
    rewardReady_ = false;
    rewardPlaying_ = true;
    surface_.showRewardVideo(
        t_.rewardVideo,
        [this] {
            // Whichever of the countdown's end and an early close comes first clears the flag; the
            // other then returns here or in closeRewardVideo(), so one video cannot both pay and
            // report an early close.
            if (!rewardPlaying_) return;
            rewardPlaying_ = false;
            surface_.hide(shown::kReward);
            userEarnedReward();
            surface_.toast("Reward earned!");
            reloadReward(t_.rewardLoads);
        },
        [this] { closeRewardVideo(); });
}

void SimCrossPromo::closeRewardVideo() {
    if (!rewardPlaying_) return;
    // Leaving early earns nothing; the scene keeps waiting and may ask again.
    rewardPlaying_ = false;
    surface_.hide(shown::kReward);
    surface_.toast("Closed early: no reward");
    reloadReward(t_.rewardLoads);
}

void SimCrossPromo::showBannerTop() {
    if (!surface_.online()) {
        bannerFailedToLoad();
        return;
    }
    surface_.showTopBanner([this] {
        bannerClicked();
        openStore();
    });
    bannerLoaded();
}

void SimCrossPromo::hideBanner() {
    surface_.hide(shown::kTopBanner);
}

float SimCrossPromo::getBannerHeight() {
    if (!surface_.isShown(shown::kTopBanner)) return 0;
    stage::View* v = stage::Director::get().view();
    // With a vertical scale of 1.5 the 90 units become 135; a hidden banner takes no room.
    return kTopBannerHeight * (v ? v->scaleY() : 1);
}

void SimCrossPromo::hideRectangleBanner() {
    // The service shows no rectangle banners here; nothing is there to hide.
}

} // namespace standins
