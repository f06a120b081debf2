#pragma once
// The short transition after a game: three seconds (four in the "ad" variant, chosen when enough time
// has passed since the last full-screen ad and the device is online), then a new level screen. Its nodes
// sit on the root layer, placed against the whole visible area.
#include <memory>
#include <string>
#include <vector>

#include "stage.h"

class LoadingScreen : public stage::Layer {
public:
    static std::unique_ptr<stage::Scene> createScene();
    // The pictures the screen shows as it opens: the screens before it have them decoded ahead.
    static std::vector<std::string> openingPictures();
    bool init() override;
    std::string className() const override { return "LoadingScreen"; }

    stage::Sprite* background = nullptr;
    stage::Sprite* title = nullptr;
    stage::Sprite* loadingPicture = nullptr;
    stage::Sprite* barBack = nullptr;
    stage::ProgressTimer* barFill = nullptr;
    stage::Sprite* moreGamesButton = nullptr;
    stage::Sprite* sponsorButton = nullptr;
    stage::Sprite* iconAdMarker = nullptr;
    bool adVariant = false;

private:
    bool onTouchBegan(const stage::Touch& touch);
};
