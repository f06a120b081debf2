#pragma once
// The cross-promotion service as a phone's would behave, without a network: the icon ad, the more-apps
// page, the overlay ad, interstitials (closable after a lock), a top banner and reward videos (one loads
// shortly after the service starts and after each video; only one watched to its end earns). Offline,
// every ad fails the way a phone without a connection reports it.
#include <functional>
#include <memory>

#include "platform/CrossPromo.h"
#include "standins/Surface.h"

namespace standins {

class SimCrossPromo : public CrossPromoService {
  public:
    // `openStore` opens the promoted games' store page when someone taps one.
    SimCrossPromo(Surface& surface, std::function<void()> openStore = {}, AdTimings t = {});
    ~SimCrossPromo() override;
    // Starts the service: a reward ad reports loaded shortly after, unless offline.
    void start();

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

    bool rewardReady() const { return rewardReady_; }
    // Closes the reward video now (before the countdown ends nothing is earned).
    void closeRewardVideo();

  private:
    void reloadReward(float delay);
    void openStore();
    Surface& surface_;
    std::function<void()> openStore_;
    AdTimings t_;
    bool rewardReady_ = false, rewardLoading_ = false, rewardPlaying_ = false;
    bool started_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace standins
