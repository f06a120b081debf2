#pragma once
// A reward-ad listener that counts what reached it: videos loaded, failed and earned.
#include "platform/CrossPromo.h"

namespace testsupport {

struct RecordingRewardListener : RewardAdListener {
    int loaded = 0, failed = 0, earned = 0;
    void onRewardAdLoaded() override { ++loaded; }
    void onRewardAdFailedToLoad() override { ++failed; }
    void onUserEarnedReward() override { ++earned; }
};

} // namespace testsupport
