// The game's side of the host's ad networks: banner room, the banner-click throttle, sound around
// full-screen ads and the pacing stamp.
#include "ads/AdNetwork.h"

#include <cmath>

#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "platform/Host.h"

namespace {
std::unique_ptr<AdNetwork>& instanceSlot() {
    static std::unique_ptr<AdNetwork> p;
    return p;
}

// The running scene back at full height at once, the banner gone.
void hideBannerFullHeight() {
    hostCallVoid("hideBannerAd", "()V");
    playOnUnsaved(NativeBridge::getInstance()->SetSavedFloat(keys::AdScale, 1.0f));
    if (stage::Scene* scene = stage::Director::get().runningScene())
        scene->runAction(stage::act::scaleTo(0.0f, 1.0f, settingsStore().getFloat(keys::AdScale)));
}
} // namespace

bool isSaneBannerHeight(float height) {
    return std::isfinite(height) && height >= 0 && CurscreenSize.height > 0 && height < CurscreenSize.height;
}

AdNetwork* AdNetwork::getInstance() {
    auto& p = instanceSlot();
    if (!p) {
        p.reset(new AdNetwork());
        p->init();
    }
    return p.get();
}

void AdNetwork::destroyInstance() { instanceSlot().reset(); }

void AdNetwork::InitAllAdSdk() { hostCallVoid("IntAllAds", "()V"); }

void AdNetwork::IntloadAllAds() { hostCallVoid("LoadAllAds", "()V"); }

void AdNetwork::AdmobAdReceiveAd(const std::string& type) {
    if (type != "Benner") return;
    if (isAdmobEnable) {
        // The height comes from the host: one that would flip or collapse the scene is ignored.
        if (!isSaneBannerHeight(bannerHeight)) {
            stage::log("banner height %f ignored (screen height %f)", static_cast<double>(bannerHeight),
                       static_cast<double>(CurscreenSize.height));
            return;
        }
        NativeBridge::getInstance()->GameAdsScaleSet(1.0f - bannerHeight / CurscreenSize.height, 1);
    } else {
        hideBannerFullHeight();
    }
}

void AdNetwork::AdmobadViewWillPresentScreen(const std::string& type) {
    if (type == "interstitial") {
        NativeBridge::getInstance()->SoundOff();
    } else if (type == "Benner") {
        // The third banner click of a run pauses the banner network for 0.05 h.
        if (++TapBannerAds < 3) return;
        TapBannerAds = 0;
        auto* nb = NativeBridge::getInstance();
        nb->startSpinTimer(0.05f);
        isAdmobEnable = false;
        playOnUnsaved(nb->SetSavedBool(keys::isAdmobEnable, false));
        hideBannerFullHeight();
    }
}

void AdNetwork::AdmobadViewDidDismissScreen(const std::string&) {}

void AdNetwork::FullAdComplateTapCloseBtn() {
    auto* nb = NativeBridge::getInstance();
    nb->SoundOn();
    playOnUnsaved(nb->SetSavedInt(keys::AdCounter, static_cast<int>(nb->getCurrentTime() / 1000)));
}
