#pragma once
// The title menu: the girl slides in, the title and play button pop up; play leads to the level screen,
// the sound button switches music and effects together, and the back key opens the quit popup.
#include <memory>
#include <string>
#include <vector>

#include "stage.h"

class MainScreen : public stage::Layer {
public:
    static std::unique_ptr<stage::Scene> createScene();
    // The pictures the screen shows as it opens: the screens before it have them decoded ahead.
    static std::vector<std::string> openingPictures();
    bool init() override;
    std::string className() const override { return "MainScreen"; }

    stage::Layer* contentLayer = nullptr;
    stage::Sprite* background = nullptr;  // carries the touch lock
    stage::Sprite* girl = nullptr;
    stage::Sprite* title = nullptr;
    stage::Sprite* playButton = nullptr;
    stage::Sprite* soundButton = nullptr;
    stage::Sprite* moreGamesButton = nullptr;
    stage::Sprite* sponsorButton = nullptr;
    stage::Sprite* iconAdMarker = nullptr;
    stage::ParticleSystem* starParticles = nullptr;
    stage::ParticleSystem* titleParticles = nullptr;
    stage::ParticleSystem* playGlow = nullptr;
    stage::ParticleSystem* playBurst = nullptr;

    bool quitPopupOpen = false;
    int pressedPopupButton = 0;
    stage::ColorLayer* dimLayer = nullptr;
    stage::Layer* popupLayer = nullptr;
    stage::Sprite* popupPicture = nullptr;
    stage::Sprite* popupButtons[3] = {};  // 1..2

    void openQuitPopup();

private:
    void entryAnimation();
    void musicCheck();
    bool onTouchBegan(const stage::Touch& touch);
    void quitPopupAction();
};
