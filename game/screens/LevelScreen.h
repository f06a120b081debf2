#pragma once
// The mode choice between the main menu and play: single play or battle, a top bar (back, settings,
// profile, coins with an add-coins button) and three popups living in the same scene: settings (volume
// sliders, rate us), more coins (a reward video for 100 coins) and the rate prompt.
#include <memory>
#include <string>
#include <vector>

#include "platform/CrossPromo.h"
#include "stage.h"

class LevelScreen : public stage::Layer, public RewardAdListener {
public:
    static std::unique_ptr<stage::Scene> createScene();
    // The pictures the screen shows as it opens: the screens before it have them decoded ahead.
    static std::vector<std::string> openingPictures();
    // Whether the rate popup opens over the screen this time.
    static bool rateDue();
    bool init() override;
    std::string className() const override { return "LevelScreen"; }

    // ---- the scene's own operations
    void LevelEffect(float dt);
    void SettingPopupOpn();
    void MoreCoinPopupCreate();
    void MoreCoinPopupOpn();
    void RatePopupOpen();
    void callRewardVideo();
    void CheckVideoComplete(float dt);
    void HideItemParent();

    // ---- reward-ad listener (a screen that dies leaves every service through the listener's base)
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override;

    // ---- state
    bool settingsOpen = false;
    int draggedSlider = 0;  // 0 none, 1 sound effects, 2 music
    bool moreCoinsOpen = false;
    bool rateOpen = false;

    // ---- nodes (owned by the tree)
    stage::Layer* contentLayer = nullptr;
    stage::Sprite* background = nullptr;  // carries the touch lock
    stage::ParticleSystem* starParticles = nullptr;
    stage::Sprite* modePopup = nullptr;
    stage::Sprite* singleButton = nullptr;
    stage::Sprite* battleButton = nullptr;
    stage::Sprite* topPanel = nullptr;
    stage::Sprite* backButton = nullptr;
    stage::Sprite* settingsButton = nullptr;
    stage::Sprite* profileButton = nullptr;
    stage::Sprite* coinPanel = nullptr;
    stage::Label* coinLabel = nullptr;
    stage::Sprite* addCoinsButton = nullptr;
    stage::Sprite* moreGamesButton = nullptr;
    stage::Sprite* sponsorButton = nullptr;
    stage::Sprite* iconAdMarker = nullptr;

    stage::Layer* settingsLayer = nullptr;
    stage::Sprite* settingsDim = nullptr;
    stage::Sprite* settingsPanel = nullptr;
    stage::Sprite* rateUsButton = nullptr;
    stage::ProgressTimer* sfxBar = nullptr;
    stage::Sprite* sfxKnob = nullptr;
    stage::ProgressTimer* musicBar = nullptr;
    stage::Sprite* musicKnob = nullptr;
    stage::Sprite* settingsClose = nullptr;

    stage::Layer* moreCoinsLayer = nullptr;
    stage::Sprite* moreCoinsDim = nullptr;
    stage::Sprite* moreCoinsPanel = nullptr;
    stage::Sprite* watchVideoButton = nullptr;
    stage::Sprite* watchVideoShine = nullptr;
    stage::Sprite* moreCoinsClose = nullptr;
    stage::Animation watchVideoAnimation;

    stage::ColorLayer* rateShade = nullptr;
    stage::Layer* rateLayer = nullptr;
    stage::Sprite* rateButton = nullptr;
    stage::Sprite* laterButton = nullptr;

private:
    void buildSettingsPopup();
    bool onTouchBegan(const stage::Touch& touch);
    void onTouchMoved(const stage::Touch& touch);
    void onTouchEnded(const stage::Touch& touch);
    void touchOwnButtons(const stage::Touch& touch);
    void touchSettings(const stage::Touch& touch);
    void touchMoreCoins(const stage::Touch& touch);
    void touchRate(const stage::Touch& touch);
    void chooseMode(int mode);
    void closeRatePopup(float lock, bool rated);
};
