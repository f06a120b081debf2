#include "WebServices.h"

#include <cmath>

#include "Page.h"
#include "ads/NativeCallbacks.h"
#include "platform/Settings.h"

namespace web {

namespace {
std::function<void()>& quitFn() {
    static std::function<void()> f;
    return f;
}

// A phone banner is 50 points tall on a phone about 360 points wide.
float bannerHeightPixels() {
    stage::View* v = stage::Director::get().view();
    return std::round(50 * (v ? v->frameSize().width : 640) / 360);
}
} // namespace

// ---- cross-promotion: the page keeps which ads are ready and shows them

bool WebCrossPromo::isIconAdLoaded() { return pageOnline(); }

void WebCrossPromo::showIconAd(float x, float y, float width, float height) {
    if (!pageOnline() || width <= 0 || height <= 0) return;
    pageShow("icon-ad", x, y, width, height);
}

void WebCrossPromo::hideIconAd() { pageHide("icon-ad"); }
void WebCrossPromo::showMoreApps() { pageShow("more-apps"); }

void WebCrossPromo::showOverlayAd() {
    if (pageOnline()) pageShow("overlay-ad");
}

void WebCrossPromo::showInterstitial() {
    if (!pageOnline()) {
        interstitialFailedToLoad();
        return;
    }
    pageShow("interstitial");
    interstitialOpened();
}

// The page answers with userEarnedReward (watched to the end) or nothing (closed early), or with
// rewardAdFailedToLoad when no video is ready.
void WebCrossPromo::showRewardAd() { pageShow("reward-video"); }

void WebCrossPromo::showBannerTop() {
    if (!pageOnline()) {
        bannerFailedToLoad();
        return;
    }
    pageShow("top-banner");
    bannerLoaded();
}

void WebCrossPromo::hideBanner() { pageHide("top-banner"); }

float WebCrossPromo::getBannerHeight() {
    if (!pageIsShown("top-banner")) return 0;
    stage::View* v = stage::Director::get().view();
    return 90 * (v ? v->scaleY() : 1);
}

// The page shows no rectangle banners; nothing is there to hide.
void WebCrossPromo::hideRectangleBanner() {}

// ---- system services

void WebSystem::messageBox(const std::string& title, const std::string& text) { pageMessage(title, text); }

void WebSystem::openURL(const std::string& url) {
    if (!stage::isSafeWebAddress(url)) {
        stage::log("refused to open an address that is not http or https");
        return;
    }
    pageOpen(url);
}

void ConsoleAnalytics::setScreen(const std::string& name, const std::string& cls) {
    pageLog("analytics: screen " + name + " (" + cls + ")");
}

void ConsoleAnalytics::logEvent(const std::string& name) { pageLog("analytics: event " + name); }

// ---- the host activity

std::shared_ptr<RegistryHost> makeWebHost(std::function<void()> quit) {
    auto host = std::make_shared<RegistryHost>();
    quitFn() = std::move(quit);
    host->on("NetworkisConnected", "()Z", [](std::optional<int>) { return pageOnline() ? 1 : 0; });
    host->on("AlertDialougeBox", "(I)V", [](std::optional<int>) {
        pageShow("exit-dialog");
        return 0;
    });
    host->on("QuitGame", "(I)V", [](std::optional<int>) {
        if (quitFn()) quitFn()();
        return 0;
    });
    host->on("showVideoSponsorAdsMethod", "()V", [](std::optional<int>) {
        pageShow("sponsor-clip");
        return 0;
    });
    // The ad networks: the page reports the banner's height after "IntAllAds" and the banner itself
    // after "LoadAllAds" (offline: the failure), each a moment later, as a phone's networks do.
    host->on("IntAllAds", "()V", [](std::optional<int>) {
        if (pageOnline()) pageShow("networks", bannerHeightPixels());
        return 0;
    });
    host->on("LoadAllAds", "()V", [](std::optional<int>) {
        pageShow("banner", bannerHeightPixels());
        return 0;
    });
    host->on("hideBannerAd", "()V", [](std::optional<int>) {
        pageHide("banner");
        return 0;
    });
    return host;
}

void installWebServices(std::function<void()> quit) {
    setHost(makeWebHost(std::move(quit)));
    setCrossPromo(std::make_shared<WebCrossPromo>());
    stage::setSystemServices(std::make_shared<WebSystem>());
    setAnalytics(std::make_shared<ConsoleAnalytics>());
}

bool handlePageEvent(const std::string& name, float value) {
    CrossPromoService& x = crossPromo();
    if (name == "quit") {
        if (quitFn()) quitFn()();
    } else if (name == "networks-ready") {
        native_bannerAdScaleGet(1, value);
    } else if (name == "banner-received") {
        native_admobAdReceive(1);
    } else if (name == "banner-failed") {
        native_bannerAdScaleFaild();
    } else if (name == "banner-page-opened") {
        native_adViewWillPresentScreen(1);
    } else if (name == "banner-page-closed") {
        native_adViewDidDismissScreen(1);
    } else if (name == "store") {
        stage::system().openURL(appSettings().storeUrl);
    } else if (name == "reward-loaded") {
        x.rewardAdLoaded();
    } else if (name == "reward-failed") {
        x.rewardAdFailedToLoad();
    } else if (name == "reward-earned") {
        x.userEarnedReward();
    } else if (name == "interstitial-clicked") {
        x.interstitialClicked();
    } else if (name == "interstitial-closed") {
        x.interstitialClosed();
    } else if (name == "top-banner-clicked") {
        x.bannerClicked();
    } else {
        return false;
    }
    // A scene change a call-back asked for lands before the next frame's input.
    stage::Director::get().applySceneChange();
    return true;
}

} // namespace web
