#pragma once
// The publisher's loading screen, first scene of every launch: branding, a title that folds and unfolds,
// a bar counting to 100 percent, then the ad services start and play and more-games slide in. Its nodes
// sit on the root layer, laid out on the 768 x 1024 grid. Any key release ends the application.
#include <memory>
#include <string>
#include <vector>

#include "stage.h"

class LodingScreen_PortraitLumivo : public stage::Layer {
public:
    static std::unique_ptr<stage::Scene> createScene();
    // The pictures the screen shows as it opens: the screens before it have them decoded ahead.
    static std::vector<std::string> openingPictures();
    bool init() override;
    std::string className() const override { return "LodingScreen_PortraitLumivo"; }

    stage::Size windowSize;
    stage::Sprite* background = nullptr;
    stage::Sprite* title = nullptr;
    stage::Sprite* barBack = nullptr;
    stage::ProgressTimer* barFill = nullptr;
    stage::Label* numberLabel = nullptr;
    stage::Label* percentLabel = nullptr;
    stage::Sprite* loadingSprite = nullptr;
    stage::Sprite* playButton = nullptr;
    stage::Sprite* moreGamesButton = nullptr;
    int percent = 0;

private:
    void percentStep();
    bool onTouchBegan(const stage::Touch& touch);
};
