// The dressing room in battle mode: the opponent's markers and look, the entry without a popup, and
// the countdown's moments (bell, the opponent's finish at 50 s, time up and the 20 s time reward).
#include "support/battle_support.h"

using namespace battletest;

namespace {

// Drops the leading spaces that pad the clock labels. The text must hold at least one other
// character: on an empty or all-space string find_first_not_of gives npos and substr throws.
std::string trimmed(const std::string& s) { return s.substr(s.find_first_not_of(' ')); }

} // namespace

TEST(BattleRoom, OpponentLookFollowsItsRulesOverManySeeds) {
    GameHarness h(battleRoom(1));
    h.launch();
    PlayArea* p = room(h);
    ASSERT_NE(p, nullptr);
    // The look drawn when the room was built, then the same draw again under many seeds.
    const int seeds = 1000;
    int worn[11] = {}, made[11] = {}, outfitChoice[4] = {};
    for (uint64_t seed = 0; seed <= uint64_t(seeds); ++seed) {
        if (seed > 0) {
            stage::seedRandom(seed);
            p->OppositeRandomLook();
        }

        int outfits = 0;
        for (int d = 1; d <= 3; ++d) {
            stage::Sprite* layer = p->opponentRig.layer(d);
            if (!layer->isVisible()) continue;
            ++outfits;
            ++outfitChoice[d];
            const int t = p->opponentLook.item(d);
            ASSERT_GE(t, 1);
            ASSERT_LE(t, p->itemCount[d]);
            EXPECT_EQ(layer->picture(), stage::format("DressupItem_%d_%d.png", d, t));
            // Overlays: only the worn outfit's, and only for the items that have a part above the hands.
            for (int o = 1; o <= 3; ++o) {
                const bool shown = p->opponentRig.overlay(o)->isVisible();
                EXPECT_EQ(shown, o == d && play::outfitHasOverlay(d, t)) << "seed " << seed << " overlay " << o;
                if (shown) {
                    EXPECT_EQ(p->opponentRig.overlay(o)->picture(), stage::format("DressupItem_%d_%d_2.png", d, t));
                }
            }
        }
        EXPECT_EQ(outfits, 1) << "seed " << seed;
        ASSERT_TRUE(p->opponentRig.layer(4)->isVisible());
        EXPECT_GE(p->opponentLook.item(4), 1);
        for (int d = 5; d <= 9; ++d) {
            stage::Sprite* layer = p->opponentRig.layer(d);
            if (layer->isVisible()) {
                ++worn[d];
                const int t = p->opponentLook.item(d);
                EXPECT_GE(t, 1);
                EXPECT_LE(t, p->itemCount[d]);
                EXPECT_EQ(layer->picture(), stage::format("DressupItem_%d_%d.png", d, t));
            }
        }
        for (int m = 1; m <= 10; ++m) {
            stage::Sprite* layer = p->opponentRig.layer(10 + m);
            ASSERT_TRUE(layer->isVisible()) << "an unworn part shows its bare picture";
            const int t = p->opponentLook.item(10 + m);
            EXPECT_EQ(layer->picture(), stage::format("MakeupItem_%d_%d.png", m, t));
            EXPECT_LE(t, p->itemCount[10 + m]);
            if (m == 2) {
                EXPECT_GE(t, 1) << "lips are always worn";
            }
            if (t > 0) ++made[m];
        }
    }
    // One chance in two: well inside 40..60 % over a thousand looks.
    for (int d = 5; d <= 9; ++d) {
        EXPECT_GT(worn[d], seeds * 4 / 10) << "outfit " << d;
        EXPECT_LT(worn[d], seeds * 6 / 10) << "outfit " << d;
    }
    for (int m = 1; m <= 10; ++m) {
        if (m == 2) continue;
        EXPECT_GT(made[m], seeds * 4 / 10) << "makeup " << m;
        EXPECT_LT(made[m], seeds * 6 / 10) << "makeup " << m;
    }
    for (int d = 1; d <= 3; ++d) EXPECT_GT(outfitChoice[d], seeds / 5) << "outfit choice " << d;
}

// A seed gives the same opponent as the rules read in order: nothing else in the room's build draws
// before the look, and the look draws outfit, item, hairstyle, then each outfit and makeup part in turn.
// The room opens with a bare selection record whatever the game before left in it, and the opponent's
// look owes nothing to it.
TEST(BattleRoom, TheOpponentsLookIsDrawnInItsOrder) {
    GameHarness h(battleRoom(2));
    h.launch();
    for (uint64_t seed : {3u, 17u, 99u, 123456u}) {
        Playsingal = false;
        for (int c = 1; c <= 20; ++c) DressupSetItem[c] = seed % 2 ? 1 + c % 4 : 0;  // an earlier game's choices
        stage::seedRandom(seed);
        auto scene = PlayArea::createScene();
        ASSERT_NE(scene, nullptr);
        auto* p = dynamic_cast<PlayArea*>(scene->children().front().get());
        ASSERT_NE(p, nullptr);
        for (int c = 1; c <= 20; ++c) EXPECT_EQ(DressupSetItem[c], 0) << "seed " << seed << " category " << c;

        stage::seedRandom(seed);
        auto wears = [&](int c, int item) {
            EXPECT_TRUE(p->opponentRig.layer(c)->isVisible()) << "seed " << seed;
            EXPECT_EQ(p->opponentLook.item(c), item) << "seed " << seed;
        };
        const int o = stage::randomInt(1, 3);
        wears(o, stage::randomInt(1, p->itemCount[o]));
        wears(4, stage::randomInt(1, p->itemCount[4]));
        for (int d = 5; d <= 9; ++d) {
            if (stage::randomInt(1, 2) == 1)
                wears(d, stage::randomInt(1, p->itemCount[d]));
            else
                EXPECT_FALSE(p->opponentRig.layer(d)->isVisible()) << "seed " << seed << " outfit " << d;
        }
        for (int m = 1; m <= 10; ++m) {
            int item = 0;
            if (m == 2 || stage::randomInt(1, 2) == 1) item = stage::randomInt(1, p->itemCount[10 + m]);
            wears(10 + m, item);
        }
    }
}

// The two avatar numbers differ, so a panel showing the wrong side's picture fails.
TEST(BattleRoom, OpponentAvatarIsTheSamePictureEverywhere) {
    GameHarness h(battleRoom(2, [] {
        AvatarSelected = 4;
        OppositeBattleAvatar = 9;
    }));
    h.launch();
    PlayArea* p = room(h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->oppAvatar->picture(), "Avatar_9.png");
    EXPECT_EQ(p->rightPanelAvatar->picture(), "Avatar_9.png");
    EXPECT_EQ(p->oppTimingAvatar->picture(), "Avatar_9.png");
    EXPECT_EQ(p->leftPanelAvatar->picture(), "Avatar_4.png");
}

TEST(BattleRoom, EntryBringsPanelsWithoutPopupThenTheOpponentThenTheClock) {
    GameHarness h(battleRoom(3));
    h.launch();
    PlayArea* p = room(h);
    ASSERT_NE(p, nullptr);
    const float resting = designPoint(590, 0).x;
    EXPECT_FALSE(p->panelsPending);
    EXPECT_EQ(p->state().round, 1);

    h.wait(2.25);
    EXPECT_GT(p->mainIconPanel->positionX(), resting + 1);
    h.wait(0.1);  // 2.35 s
    EXPECT_FLOAT_EQ(p->mainIconPanel->positionX(), resting);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::Info)) << "battle mode opens no info popup";
    EXPECT_EQ(p->oppAvatar->scale(), 0);

    h.wait(2.1);  // 4.45 s: the ring is still popping in
    EXPECT_FLOAT_EQ(p->oppAvatar->scale(), 0.7f);
    EXPECT_FALSE(p->timerPanel->isVisible());
    EXPECT_FALSE(p->isTimerCounterScheduled());
    h.wait(0.1);  // 4.55 s
    EXPECT_FLOAT_EQ(p->oppRing->scale(), 1);
    EXPECT_TRUE(p->timerPanel->isVisible());
    EXPECT_TRUE(p->isTimerCounterScheduled());
    EXPECT_EQ(p->state().timeLeft, 120);
    EXPECT_EQ(p->oppDoneMark->scale(), 0);
    EXPECT_FALSE(p->state().opponentDone);
    h.wait(1.0);  // 5.55 s: the first tick
    EXPECT_EQ(p->state().timeLeft, 119);
    EXPECT_EQ(trimmed(p->timeLabel->string()), "01:59");
    EXPECT_EQ(trimmed(p->oppTimeLabel->string()), "01:59");
}

TEST(BattleRoom, CountdownBellOpponentFinishTimeUpAndReward) {
    GameHarness h(battleRoom(4));
    h.launch();
    PlayArea* p = room(h);
    ASSERT_NE(p, nullptr);
    // First tick at 5.5 s; timeLeft t is reached at 5.5 + (119 - t) seconds.
    auto at = [](int left) { return 5.5 + (119 - left); };

    h.wait(at(119) - 0.05);
    EXPECT_FALSE(looping(h, "BellSfx.mp3"));
    h.wait(0.1);
    EXPECT_TRUE(looping(h, "BellSfx.mp3")) << "the bell loops from the first tick";
    EXPECT_EQ(played(h, "BellSfx.mp3", true), 1);

    h.wait(at(50) - 0.05 - h.time());
    EXPECT_FALSE(p->state().opponentDone);
    EXPECT_FLOAT_EQ(p->oppRing->scale(), 1);
    const int singleBells = played(h, "BellSfx.mp3");
    h.wait(0.1);
    EXPECT_EQ(p->state().timeLeft, 50);
    EXPECT_EQ(p->oppRing->scale(), 0);
    EXPECT_TRUE(p->state().opponentDone);
    EXPECT_EQ(played(h, "BellSfx.mp3"), singleBells + 1) << "one bell for the opponent's finish";
    h.wait(0.5);
    EXPECT_FLOAT_EQ(p->oppDoneMark->scale(), 1);

    h.wait(at(0) - 0.05 - h.time());
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::TimeUp));
    h.wait(0.1);
    EXPECT_EQ(p->state().timeLeft, 0);
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::TimeUp));
    EXPECT_FALSE(p->isTimerCounterScheduled());
    EXPECT_FALSE(looping(h, "BellSfx.mp3"));
    h.wait(10);
    EXPECT_EQ(played(h, "TimeUPSound.mp3"), 1) << "time up opens its popup once";
    EXPECT_EQ(p->state().timeLeft, 0);

    // The time reward: a watched video gives 20 more seconds and the bell again.
    h.xpromoRewardLoaded();
    ASSERT_TRUE(LockManage);
    ASSERT_TRUE(h.tappic("TimeUPPopupWatchVideoBtn.png"));
    h.wait(0.5);
    h.xpromoRewardEarned();
    ASSERT_TRUE(waitUntil(h, [&] { return p->state().timeLeft == 20; }, 2));
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::TimeUp));
    EXPECT_TRUE(looping(h, "BellSfx.mp3"));
    h.wait(0.9);
    EXPECT_EQ(p->state().timeLeft, 20);
    h.wait(0.2);
    EXPECT_EQ(p->state().timeLeft, 19);
    EXPECT_EQ(trimmed(p->timeLabel->string()), "00:19");
    EXPECT_EQ(events(h, "TimeUpVideoShow"), 1);
}
