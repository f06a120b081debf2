/*
 * Plays the banner network's part with timers and call-backs: a load waits on the surface's clock,
 * then shows the banner and reports it, or reports failure when offline. Three flags keep the
 * reports in step, so repeated starts, overlapping loads and a second close of the page are
 * ignored. Timers are tied to `alive_`, so one that fires after this object is gone does nothing.
 */
#include "standins/AdNetworks.h"

#include <cmath>

#include "ads/NativeCallbacks.h"

namespace standins {

AdNetworks::AdNetworks(Surface& surface, AdTimings t) : surface_(surface), t_(t) {}

float AdNetworks::bannerHeightPixels() const {
    // A phone banner is 50 points tall; a phone's width is about 360 points.
    stage::View* v = stage::Director::get().view();
    float width = v ? v->frameSize().width : 640;
    // A frame 720 pixels wide gives 50 * 720 / 360 = 100; one of 640 gives 88.9, rounded to 89.
    return std::round(50 * width / 360);
}

void AdNetworks::init() {
    if (initialised_) return;
    initialised_ = true;
    if (!surface_.online()) return;
    surface_.after(t_.networksReport,
                   guarded(alive_, [this] { native_bannerAdScaleGet(1, bannerHeightPixels()); }));
}

void AdNetworks::load() {
    if (loading_) return;
    loading_ = true;
    surface_.after(t_.bannerArrives, guarded(alive_, [this] {
                       // Cleared before the call-backs, so a new load can be asked for from inside
                       // them.
                       loading_ = false;
                       if (!surface_.online()) {
                           native_bannerAdScaleFaild();
                           return;
                       }
                       surface_.showBanner(bannerHeightPixels(), [this] { clickBanner(); });
                       native_admobAdReceive(1);
                   }));
}

bool AdNetworks::bannerShown() const {
    return surface_.isShown(shown::kBanner);
}

void AdNetworks::hideBanner() {
    surface_.hide(shown::kBanner);
}

void AdNetworks::clickBanner() {
    // The phone reports the banner's page covering the screen, then shows it.
    pageOpen_ = true;
    native_adViewWillPresentScreen(1);
    surface_.showBannerPage([this] { closeBannerPage(); });
}

void AdNetworks::closeBannerPage() {
    if (!pageOpen_) return;
    pageOpen_ = false;
    surface_.hide(shown::kBannerPage);
    native_adViewDidDismissScreen(1);
}

} // namespace standins
