#pragma once
// The desktop's stand-ins for the outside ad services, drawn as overlays: the host's ad networks (a
// bottom banner reported through the game's native callbacks) and the cross-promotion service (icon
// ad, more-apps page, overlay ad, interstitials, a top banner and reward videos). Nothing here goes over
// a network; "offline" makes every ad fail the way a phone without a connection would.
#include <functional>
#include <memory>
#include <string>

#include "Overlays.h"
#include "platform/CrossPromo.h"

namespace desktop {

// Timings people see, in seconds.
struct AdTimings {
    float networksReport = 0.5f;    // after "IntAllAds": the banner height is reported
    float bannerArrives = 2.0f;     // after "LoadAllAds": the banner is received
    float rewardLoads = 1.5f;       // after the service starts (and after each video): a reward ad is loaded
    float interstitialLock = 2.0f;  // before an interstitial can be closed
    float rewardVideo = 5.0f;       // the reward video's countdown
    float sponsorClip = 6.0f;       // the sponsor clip's length (it can be closed at any time)
};

// The host's ad networks (AdMob's banner is the only one the game reacts to on screen).
class HostAdNetworks {
public:
    HostAdNetworks(Overlays& overlays, bool offline, AdTimings t = {});
    void init();  // "IntAllAds"
    void load();  // "LoadAllAds"
    void hideBanner();  // "hideBannerAd"
    bool bannerShown() const;
    // The banner's height in device pixels (a phone's 50-point banner at this frame's density).
    float bannerHeightPixels() const;
    // Tapping the banner opens the advertiser's page over the game, as a phone does.
    void clickBanner();
    void closeBannerPage();

private:
    void showBanner();
    Overlays& overlays_;
    bool offline_;
    AdTimings t_;
    bool initialised_ = false, loading_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SimCrossPromo : public CrossPromoService {
public:
    // `openStore` opens the promoted games' store page (a web address) when someone taps one.
    SimCrossPromo(Overlays& overlays, bool offline, std::function<void()> openStore = {}, AdTimings t = {});
    ~SimCrossPromo() override;
    // Starts the service: a reward ad reports loaded shortly after, unless offline.
    void start();

    bool isIconAdLoaded() override { return !offline_; }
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
    Overlay& fullScreen(const std::string& name, stage::Color4B top, stage::Color4B bottom);
    Overlays& overlays_;
    bool offline_;
    std::function<void()> openStore_;
    AdTimings t_;
    bool rewardReady_ = false, rewardLoading_ = false;
    bool started_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Overlay names (tests and the storyboard look for these).
namespace overlay {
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
inline constexpr const char* kMessage = "message";
inline constexpr const char* kToast = "toast";
inline constexpr const char* kMutedNote = "muted-note";
inline constexpr const char* kPausedNote = "paused-note";
} // namespace overlay

// Palette of the overlays (the game's art direction).
namespace palette {
inline constexpr stage::Color4B kRose{244, 143, 177, 255};
inline constexpr stage::Color4B kDeepRose{216, 27, 96, 255};
inline constexpr stage::Color4B kLilac{179, 157, 219, 255};
inline constexpr stage::Color4B kViolet{106, 79, 182, 255};
inline constexpr stage::Color4B kMint{128, 203, 196, 255};
inline constexpr stage::Color4B kCream{255, 244, 230, 255};
inline constexpr stage::Color4B kGold{246, 196, 83, 255};
inline constexpr stage::Color4B kInk{59, 42, 74, 255};
inline constexpr stage::Color4B kDim{10, 10, 10, 190};
} // namespace palette

// A short message over the game that goes by itself.
void showToast(Overlays& overlays, const std::string& text, float seconds = 2.0f);
// A small note at the bottom of the frame that stays until it is closed (the window's states: muted,
// paused), in its own row from the bottom so that two can show at once; it takes no touches.
void showNote(Overlays& overlays, const std::string& name, const std::string& text, int row = 0);
// A modal message box with an OK button.
void showMessage(Overlays& overlays, const std::string& title, const std::string& text);

} // namespace desktop
