#pragma once
// The game's side of the outside ad networks run by the host.
#include <string>

#include "stage.h"

class AdNetwork : public stage::Layer {
public:
    static AdNetwork* getInstance();
    bool init() override { return true; }
    std::string className() const override { return "AdNetwork"; }

    void InitAllAdSdk();
    void IntloadAllAds();
    void AdmobAdReceiveAd(const std::string& type);
    void AdmobadViewWillPresentScreen(const std::string& type);
    void AdmobadViewDidDismissScreen(const std::string& type);
    void FullAdComplateTapCloseBtn();

    float bannerHeight = 0;

    static void destroyInstance();
};

// A banner height the host reported that the scene can make room for: a number, not negative, below the
// screen height. Anything else would flip or collapse the scene.
bool isSaneBannerHeight(float height);
