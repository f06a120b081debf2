#pragma once
// What a front end gives the stand-ins of the phone's services: somewhere to show them, a clock and the
// network's state. The stand-ins decide what is shown and when, and which call-back follows; the surface
// draws each thing and runs the actions it is handed when the player picks them. One surface,
// frontend/AdServices, draws them the same way in the window and the page; each front end only says
// whether it is online.
#include <functional>
#include <memory>
#include <string>

#include "stage.h"

namespace standins {

// Timings people see, in seconds.
struct AdTimings {
    float networksReport = 0.5f;   // after "IntAllAds": the banner height is reported
    float bannerArrives = 2.0f;    // after "LoadAllAds": the banner is received
    float rewardLoads = 1.5f;      // after the service starts (and after each video): a reward ad is loaded
    float interstitialLock = 2.0f; // before an interstitial can be closed
    float rewardVideo = 5.0f;      // the reward video's countdown
    float sponsorClip = 6.0f;      // the sponsor clip's length (it can be closed at any time)
};

// The top banner's height in design units.
inline constexpr float kTopBannerHeight = 90;

// The names of what is shown (the same in every front end; tests and the storyboard look for them).
namespace shown {
inline constexpr const char* kExit = "exit-dialog";
inline constexpr const char* kSponsor = "sponsor-clip";
inline constexpr const char* kBanner = "banner";
inline constexpr const char* kBannerPage = "banner-page";
inline constexpr const char* kIcon = "icon-ad";
inline constexpr const char* kMoreApps = "more-apps";
inline constexpr const char* kOverlayAd = "overlay-ad";
inline constexpr const char* kInterstitial = "interstitial";
inline constexpr const char* kReward = "reward-video";
inline constexpr const char* kTopBanner = "top-banner";
} // namespace shown

class Surface {
  public:
    using Action = std::function<void()>;
    virtual ~Surface() = default;

    // Whether the ads have a network, asked at each use (a page can go offline while it runs).
    virtual bool online() const = 0;
    // Runs `fn` once, `seconds` from now on the front end's clock, on the main thread.
    virtual void after(float seconds, Action fn) = 0;

    // Each show replaces what is shown under the same name. Closing by the overlay's own close button
    // (where it has one and no action is named for it) is the front end's business.
    virtual void showExitDialog(Action quit) = 0; // staying only closes it
    virtual void showSponsorClip(float seconds) = 0;
    // The bottom banner, `heightPixels` tall on the device (it may grow with the strip the game frees).
    virtual void showBanner(float heightPixels, Action tap) = 0;
    virtual void showBannerPage(Action close) = 0;
    virtual void showIconAd(stage::Rect box, Action tap) = 0;
    virtual void showMoreApps(Action get) = 0;
    virtual void showOverlayAd(Action play) = 0;
    // Its close button works only after `lockSeconds`.
    virtual void showInterstitial(float lockSeconds, Action install, Action close) = 0;
    // Counts down `seconds`, then runs `ended`; `closedEarly` when the player leaves before.
    virtual void showRewardVideo(float seconds, Action ended, Action closedEarly) = 0;
    virtual void showTopBanner(Action tap) = 0;
    virtual void hide(const std::string& name) = 0;
    virtual bool isShown(const std::string& name) const = 0;
    // A short message that goes by itself.
    virtual void toast(const std::string& text) = 0;
};

// A stand-in may go before the surface that runs its timers: `fn` runs only while `alive` lives.
inline Surface::Action guarded(const std::shared_ptr<bool>& alive, Surface::Action fn) {
    std::weak_ptr<bool> weak = alive;
    return [weak, fn = std::move(fn)]() {
        if (weak.lock()) fn();
    };
}

} // namespace standins
