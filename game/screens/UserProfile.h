#pragma once
// The profile, pushed over the level screen: the chosen avatar, coins, level and tag (derived here from
// battles won and written back), play statistics, and an avatar popup whose choice is stored at once.
#include <memory>
#include <string>
#include <vector>

#include "stage.h"

class UserProfile : public stage::Layer {
public:
    static constexpr int kAvatars = 12;
    static std::unique_ptr<stage::Scene> createScene();
    // The pictures the screen shows as it opens: the screens before it have them decoded ahead.
    static std::vector<std::string> openingPictures();
    bool init() override;
    std::string className() const override { return "UserProfile"; }

    void AvatarPopupOpen();

    bool avatarPopupOpen = false;

    stage::Layer* contentLayer = nullptr;
    stage::Sprite* background = nullptr;  // carries the touch lock
    stage::ParticleSystem* starParticles = nullptr;
    stage::Sprite* panel = nullptr;
    stage::Sprite* closeButton = nullptr;
    stage::Sprite* profileAvatar = nullptr;
    stage::Sprite* editIcon = nullptr;
    stage::Label* coinLabel = nullptr;
    stage::Label* levelLabel = nullptr;
    stage::Sprite* profileTag = nullptr;
    stage::Label* statLabels[6] = {};

    stage::Layer* avatarPopup = nullptr;
    stage::Sprite* avatarDim = nullptr;
    stage::Sprite* avatarPanel = nullptr;
    stage::Sprite* avatars[kAvatars + 1] = {};  // 1..12
    stage::Sprite* saveButton = nullptr;
    stage::Sprite* selectionMarker = nullptr;

private:
    void applyLevelRule();
    void buildStatistics();
    void buildAvatarPopup();
    bool onTouchBegan(const stage::Touch& touch);
    void touchAvatarPopup(const stage::Touch& touch);
};
