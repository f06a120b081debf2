#pragma once
// The host's ad networks as a phone runs them (the banner network is the only one the game reacts to on
// screen): "IntAllAds" reports the banner's height a moment later, "LoadAllAds" brings the banner (or,
// offline, its failure) through the game's native call-backs, and a tap on the banner opens the
// advertiser's page, reported as covering the screen until it is closed.
#include <memory>

#include "standins/Surface.h"

namespace standins {

class AdNetworks {
  public:
    AdNetworks(Surface& surface, AdTimings t = {});
    void init();       // "IntAllAds"
    void load();       // "LoadAllAds"
    void hideBanner(); // "hideBannerAd"
    bool bannerShown() const;
    // The banner's height in device pixels (a phone's 50-point banner at this frame's density).
    float bannerHeightPixels() const;
    // Tapping the banner opens the advertiser's page over the game, as a phone does.
    void clickBanner();
    void closeBannerPage();

  private:
    Surface& surface_;
    AdTimings t_;
    bool initialised_ = false, loading_ = false, pageOpen_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace standins
