// Listener slots, the forwarding of the service's call-backs and the recording service.
#include "platform/CrossPromo.h"

#include <algorithm>
#include <utility>

#include "app/GameState.h"
#include "platform/ServiceSlot.h"

namespace {
// Every live service, so that a dying listener can leave all of them. Never destroyed, so listeners
// that die during program exit still find it.
std::vector<CrossPromoService*>& liveServices() {
    static auto* v = new std::vector<CrossPromoService*>();
    return *v;
}
// Takes only an address and calls nothing on the listener, which is already being destroyed at
// this point.
void forgetEverywhere(const void* l) {
    for (auto* s : liveServices()) s->forgetListener(l);
}

// No service installed: nothing is loaded, nothing shows.
class AbsentCrossPromo : public CrossPromoService {
public:
    bool isIconAdLoaded() override { return false; }
    void showIconAd(float, float, float, float) override {}
    void hideIconAd() override {}
    void showMoreApps() override {}
    void showOverlayAd() override {}
    void showInterstitial() override {}
    void showRewardAd() override {}
    void showBannerTop() override {}
    void hideBanner() override {}
    // Zero height tells callers that no banner takes up space.
    float getBannerHeight() override { return 0; }
    void hideRectangleBanner() override {}
};

ServiceSlot<CrossPromoService, AbsentCrossPromo>& slot() {
    static ServiceSlot<CrossPromoService, AbsentCrossPromo> s;
    return s;
}
} // namespace

// Each destructor passes the address of its own listener part, the same address that a slot of
// that kind holds. A scene that implements several kinds therefore leaves each slot through the
// matching destructor, even though the parts lie at different addresses.
RewardAdListener::~RewardAdListener() { forgetEverywhere(this); }
BannerAdListener::~BannerAdListener() { forgetEverywhere(this); }
InterstitialAdListener::~InterstitialAdListener() { forgetEverywhere(this); }
RectangleAdListener::~RectangleAdListener() { forgetEverywhere(this); }

// Registration happens in the base class, so each concrete service is reached by
// forgetEverywhere() without doing anything itself.
CrossPromoService::CrossPromoService() { liveServices().push_back(this); }

CrossPromoService::~CrossPromoService() {
    auto& v = liveServices();
    // Without this, the next listener to die would make forgetEverywhere() call into a destroyed
    // service.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Compares raw addresses, so the pointer has to be that of the listener part; the address of a
// whole object with several bases may differ and match nothing. All four slots are tested, and
// those holding something else keep their listener.
void CrossPromoService::forgetListener(const void* l) {
    if (!l) return;
    if (static_cast<const void*>(reward_) == l) reward_ = nullptr;
    if (static_cast<const void*>(banner_) == l) banner_ = nullptr;
    if (static_cast<const void*>(interstitial_) == l) interstitial_ = nullptr;
    if (static_cast<const void*>(rectangle_) == l) rectangle_ = nullptr;
}

// Writes the fields directly: removeRewardListener() is virtual and would add an entry in the
// recording service.
void CrossPromoService::clearListeners() {
    reward_ = nullptr;
    banner_ = nullptr;
    interstitial_ = nullptr;
    rectangle_ = nullptr;
}

// The flag is set before the call, so a listener that reads it in its handler already finds it
// true.
void CrossPromoService::rewardAdLoaded() {
    // The dressing room offers reward videos only once one has loaded in this run.
    LockManage = true;
    if (reward_) reward_->onRewardAdLoaded();
}
// A failed load leaves LockManage as it was, so an earlier success still counts.
void CrossPromoService::rewardAdFailedToLoad() {
    if (reward_) reward_->onRewardAdFailedToLoad();
}
// With no listener set, the report is dropped and not kept for one that registers later. The same
// holds for the forwards below.
void CrossPromoService::userEarnedReward() {
    if (reward_) reward_->onUserEarnedReward();
}
void CrossPromoService::bannerLoaded() {
    if (banner_) banner_->onBannerLoaded();
}
void CrossPromoService::bannerFailedToLoad() {
    if (banner_) banner_->onBannerFailedToLoad();
}
void CrossPromoService::bannerClicked() {
    if (banner_) banner_->onBannerClicked();
}
void CrossPromoService::interstitialLoaded() {
    if (interstitial_) interstitial_->onInterstitialLoaded();
}
void CrossPromoService::interstitialFailedToLoad() {
    if (interstitial_) interstitial_->onInterstitialFailedToLoad();
}
void CrossPromoService::interstitialClicked() {
    if (interstitial_) interstitial_->onInterstitialClicked();
}
void CrossPromoService::interstitialOpened() {
    if (interstitial_) interstitial_->onInterstitialOpened();
}
void CrossPromoService::interstitialClosed() {
    if (interstitial_) interstitial_->onInterstitialClosed();
}
void CrossPromoService::rectangleLoaded() {
    if (rectangle_) rectangle_->onRectangleLoaded();
}
void CrossPromoService::rectangleFailedToLoad() {
    if (rectangle_) rectangle_->onRectangleFailedToLoad();
}
void CrossPromoService::rectangleClicked() {
    if (rectangle_) rectangle_->onRectangleClicked();
}

// ---- the recording service
bool RecordingCrossPromo::isIconAdLoaded() {
    // Queries are logged like commands, so asking repeatedly adds an entry each time.
    calls_.push_back({"isIconAdLoaded", {}});
    return iconAdLoaded;
}
void RecordingCrossPromo::showIconAd(float x, float y, float width, float height) {
    // The arguments keep the order of the parameters; calls without numbers log an empty list.
    calls_.push_back({"showIconAd", {x, y, width, height}});
}
void RecordingCrossPromo::hideIconAd() { calls_.push_back({"hideIconAd", {}}); }
void RecordingCrossPromo::showMoreApps() { calls_.push_back({"showMoreApps", {}}); }
void RecordingCrossPromo::showOverlayAd() { calls_.push_back({"showOverlayAd", {}}); }
void RecordingCrossPromo::showInterstitial() { calls_.push_back({"showInterstitial", {}}); }
void RecordingCrossPromo::showRewardAd() { calls_.push_back({"showRewardAd", {}}); }
void RecordingCrossPromo::showBannerTop() { calls_.push_back({"showBannerTop", {}}); }
void RecordingCrossPromo::hideBanner() { calls_.push_back({"hideBanner", {}}); }
float RecordingCrossPromo::getBannerHeight() {
    calls_.push_back({"getBannerHeight", {}});
    return bannerHeight;
}
void RecordingCrossPromo::hideRectangleBanner() { calls_.push_back({"hideRectangleBanner", {}}); }
void RecordingCrossPromo::setRewardListener(RewardAdListener* l) {
    calls_.push_back({"setRewardListener", {}});
    // The base call does the real registration; without it the log would show a listener that
    // never gets a report. The entry does not say which listener was set.
    CrossPromoService::setRewardListener(l);
}
void RecordingCrossPromo::removeRewardListener() {
    calls_.push_back({"removeRewardListener", {}});
    CrossPromoService::removeRewardListener();
}
std::vector<RecordingCrossPromo::Call> RecordingCrossPromo::take() {
    // Hands over the log and leaves it empty, so a test can look at one step at a time.
    return std::exchange(calls_, {});
}

CrossPromoService& crossPromo() {
    return slot().get();
}

// Listener slots belong to the service object itself, so a listener registered with one service is
// not thereby registered with another.
void setCrossPromo(std::shared_ptr<CrossPromoService> s) {
    slot().set(std::move(s));
}
