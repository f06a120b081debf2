#pragma once
// The cross-promotion ad service as the scenes use it, with one listener slot per ad kind. The concrete
// service (the harness's recorder, the desktop's simulation) calls the on...() call-backs below, which
// forward to the listener of their kind if one is set.
#include <memory>
#include <string>
#include <vector>

class RewardAdListener {
public:
    // A listener that dies unregisters itself from every service.
    virtual ~RewardAdListener();
    virtual void onRewardAdLoaded() = 0;
    virtual void onRewardAdFailedToLoad() = 0;
    virtual void onUserEarnedReward() = 0;
};
class BannerAdListener {
public:
    virtual ~BannerAdListener();
    virtual void onBannerLoaded() {}
    virtual void onBannerFailedToLoad() {}
    virtual void onBannerClicked() {}
};
class InterstitialAdListener {
public:
    virtual ~InterstitialAdListener();
    virtual void onInterstitialLoaded() {}
    virtual void onInterstitialFailedToLoad() {}
    virtual void onInterstitialClicked() {}
    virtual void onInterstitialOpened() {}
    virtual void onInterstitialClosed() {}
};
class RectangleAdListener {
public:
    virtual ~RectangleAdListener();
    virtual void onRectangleLoaded() {}
    virtual void onRectangleFailedToLoad() {}
    virtual void onRectangleClicked() {}
};

class CrossPromoService {
public:
    CrossPromoService();
    virtual ~CrossPromoService();
    // ---- what the scenes call
    virtual bool isIconAdLoaded() = 0;
    virtual void showIconAd(float x, float y, float width, float height) = 0;
    virtual void hideIconAd() = 0;
    virtual void showMoreApps() = 0;
    virtual void showOverlayAd() = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewardAd() = 0;
    virtual void showBannerTop() = 0;
    virtual void hideBanner() = 0;
    virtual float getBannerHeight() = 0;
    virtual void hideRectangleBanner() = 0;
    // Listener slots: setting replaces, removing clears. The listener is not owned.
    virtual void setRewardListener(RewardAdListener* l) { reward_ = l; }
    virtual void removeRewardListener() { reward_ = nullptr; }
    RewardAdListener* rewardListener() const { return reward_; }
    void setBannerListener(BannerAdListener* l) { banner_ = l; }
    void setInterstitialListener(InterstitialAdListener* l) { interstitial_ = l; }
    void setRectangleListener(RectangleAdListener* l) { rectangle_ = l; }
    // A scene that dies must not stay registered (listeners also do this themselves when destroyed).
    void forgetListener(const void* l);
    // Empties every slot without recording anything (a restart: a new process has no listeners).
    void clearListeners();

    // ---- what the service reports (forwarded to the listener of the kind)
    // The reward-ad-loaded call-back first sets LockManage, listener or not.
    void rewardAdLoaded();
    void rewardAdFailedToLoad();
    void userEarnedReward();
    void bannerLoaded();
    void bannerFailedToLoad();
    void bannerClicked();
    void interstitialLoaded();
    void interstitialFailedToLoad();
    void interstitialClicked();
    void interstitialOpened();
    void interstitialClosed();
    void rectangleLoaded();
    void rectangleFailedToLoad();
    void rectangleClicked();

private:
    RewardAdListener* reward_ = nullptr;
    BannerAdListener* banner_ = nullptr;
    InterstitialAdListener* interstitial_ = nullptr;
    RectangleAdListener* rectangle_ = nullptr;
};

// Records every call {call, args}; the icon ad's loaded state is settable.
class RecordingCrossPromo : public CrossPromoService {
public:
    struct Call {
        std::string call;
        std::vector<float> args;
    };
    bool isIconAdLoaded() override;
    void showIconAd(float x, float y, float width, float height) override;
    void hideIconAd() override;
    void showMoreApps() override;
    void showOverlayAd() override;
    void showInterstitial() override;
    void showRewardAd() override;
    void showBannerTop() override;
    void hideBanner() override;
    float getBannerHeight() override;
    void hideRectangleBanner() override;
    void setRewardListener(RewardAdListener* l) override;
    void removeRewardListener() override;
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> take();
    bool iconAdLoaded = false;
    float bannerHeight = 0;

private:
    std::vector<Call> calls_;
};

CrossPromoService& crossPromo();
void setCrossPromo(std::shared_ptr<CrossPromoService> s);
