#pragma once
// The dressing room. Its behaviour is split by concern over the PlayArea*.cpp files of this folder.
#include <memory>

#include "platform/CrossPromo.h"
#include "stage.h"

class PlayArea : public stage::Layer, public RewardAdListener {
public:
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;
    std::string className() const override { return "PlayArea"; }
    void onRewardAdLoaded() override;
    void onRewardAdFailedToLoad() override;
    void onUserEarnedReward() override;
};
