// The connecting screen: a staged search whose only lasting output is the opponent's avatar.
#include <set>

#include "support/battle_support.h"

using namespace battletest;

namespace {

// Steps the connecting screen through its staged search and checks the opponent drawn, the fills,
// the sounds, the countdown and the switch to PlayArea. The connecting(seed) options start the
// harness on this screen with a fixed seed; h.wait then moves time on, and the tests read widgets
// or recorded calls at chosen moments. The chosen opponent is left in the global
// OppositeBattleAvatar. The pointer returned here belongs to the scene on show, so it must be
// fetched again after a scene change.
Battle_Connecting* screen(GameHarness& h) { return layerOf<Battle_Connecting>(h); }

} // namespace

TEST(BattleConnecting, OpponentAvatarIsNeverThePlayersOwn) {
    GameHarness h(connecting(1));
    h.launch();
    // Both ends of the range 1 to 15 and a middle value, since leaving out the player's own avatar
    // is easiest to get wrong at the edges.
    for (int mine : {1, 7, 15}) {
        std::set<int> seen;
        for (uint64_t seed = 1; seed <= 120; ++seed) {
            // The seed and the player's avatar must be set before createScene, because the
            // opponent is already drawn when it returns.
            stage::seedRandom(seed);
            AvatarSelected = mine;
            auto scene = Battle_Connecting::createScene();
            ASSERT_NE(scene, nullptr);
            EXPECT_NE(OppositeBattleAvatar, mine) << "seed " << seed;
            EXPECT_GE(OppositeBattleAvatar, 1);
            EXPECT_LE(OppositeBattleAvatar, 15);
            seen.insert(OppositeBattleAvatar);
        }
        // 15 avatars less the player's own leaves 14, so 120 seeds must reach every one of them.
        EXPECT_EQ(seen.size(), 14u) << "every other avatar turns up, player's avatar " << mine;
    }
}

TEST(BattleConnecting, NumbersAndTheOpponentShownAtFourSeconds) {
    std::set<int> numbers;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        GameHarness h(connecting(seed));
        h.launch();
        Battle_Connecting* s = screen(h);
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->opponentNumber(), 1000000);
        EXPECT_LE(s->opponentNumber(), 3000000);
        numbers.insert(s->opponentNumber());
        const auto plates = h.nodeList();
        auto shows = [&](const std::string& text) {
            return std::any_of(plates.begin(), plates.end(), [&](const NodeInfo& n) { return n.text == text; });
        };
        EXPECT_TRUE(shows(stage::format("%d", UserUd)));
        EXPECT_TRUE(shows(stage::format("%d", s->opponentNumber())));

        // A fixed picture stands in the slot until the reveal. The waits to 3.95 s and 4.05 s sit
        // on either side of the change at four seconds.
        EXPECT_EQ(s->oppAvatarSlot->picture(), "Avatar_1.png");
        h.wait(3.95);
        EXPECT_EQ(s->statusLabel->string(), "Connecting...");
        h.wait(0.1);
        EXPECT_EQ(s->statusLabel->string(), "Connected");
        EXPECT_EQ(s->oppAvatarSlot->picture(), stage::format("Avatar_%d.png", OppositeBattleAvatar));
        EXPECT_TRUE(s->oppAvatarSlot->isVisible());
        EXPECT_FALSE(s->sidePanel->isVisible());
    }
    EXPECT_GT(numbers.size(), 1u) << "the opponent's number changes with every visit";
}

TEST(BattleConnecting, TheTwoFillsStopInTheirRanges) {
    GameHarness h(connecting(1));
    h.launch();
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // A new visit each time, replaced before it switches to the dressing room.
        stage::seedRandom(seed);
        stage::Director::get().replaceScene(Battle_Connecting::createScene());
        h.frames(1);
        Battle_Connecting* s = screen(h);
        ASSERT_NE(s, nullptr);
        // The two waits end at 4.05 s, after the fills stop and before the switch, which comes
        // between 4.55 s and 4.65 s.
        h.wait(1.9);
        EXPECT_EQ(s->progressFills[1]->percentage(), 0);
        h.wait(2.15);  // the fills ran from 2.0 s to 4.0 s
        const float mine = s->progressFills[1]->percentage();
        const float theirs = s->progressFills[2]->percentage();
        EXPECT_GE(mine, 80) << "seed " << seed;
        EXPECT_LE(mine, 90);
        EXPECT_GE(theirs, 60);
        EXPECT_LE(theirs, 80);
        // Converting to int drops a fraction, so the two sides are equal only for a whole number.
        EXPECT_EQ(mine, float(int(mine))) << "a whole percentage";
    }
}

TEST(BattleConnecting, TimelineToTheSecond) {
    GameHarness h(connecting(3));
    h.launch();
    Battle_Connecting* s = screen(h);
    EXPECT_EQ(played(h, "Panel Exit.mp3"), 1);
    EXPECT_FALSE(s->versusMark->isVisible());
    // The waits add up from the launch: 0.55, 1.05, 2.05 and 4.05 s, each a little past the moment
    // it checks.
    h.wait(0.55);
    EXPECT_EQ(played(h, "BonuseSFX.mp3"), 1);
    EXPECT_TRUE(s->versusMark->isVisible());
    EXPECT_FALSE(s->sidePanel->isVisible());
    h.wait(0.5);  // 1.05 s: the reel shows through the avatar window
    EXPECT_TRUE(s->sidePanel->isVisible());
    EXPECT_FALSE(s->oppAvatarSlot->isVisible());
    EXPECT_EQ(played(h, "SpineSFX.mp3", true), 0);
    h.wait(1.0);  // 2.05 s
    EXPECT_EQ(played(h, "SpineSFX.mp3", true), 1);
    EXPECT_TRUE(looping(h, "SpineSFX.mp3"));
    h.wait(2.0);  // 4.05 s
    EXPECT_FALSE(looping(h, "SpineSFX.mp3"));
    EXPECT_EQ(played(h, "LevelIncreaseSFX.mp3"), 1);
    EXPECT_EQ(s->avatarReel->contentOffset().y, 0) << "the reel scrolled to its end";

    struct Step {
        double at;
        const char* text;
    };
    for (Step st : {Step{4.25, "START IN 3"}, Step{4.45, "START IN 2"}, Step{4.55, "START IN 1"}}) {
        // Waits for the difference to an absolute time, so the steps do not drift. The countdown
        // is uneven: the checks are 0.2 s and then 0.1 s apart.
        h.wait(st.at - h.time());
        EXPECT_EQ(s->startLabel->string(), st.text) << "at " << st.at;
    }
    EXPECT_EQ(h.sceneName(), "Battle_Connecting");
    // The wait crosses the switch, so s is not used after it; only the scene name and a global are
    // read.
    h.wait(0.1);  // 4.65 s
    EXPECT_EQ(h.sceneName(), "PlayArea");
    EXPECT_FALSE(Playsingal);
}

TEST(BattleConnecting, BackKeyAsksTheHostButTheSwitchGoesOn) {
    GameHarness h(connecting(4));
    h.launch();
    h.wait(1.0);
    // Drops the calls made during the start, so that only those caused by the two keys are
    // counted.
    h.host().take();
    h.keyBack();
    h.keyOther();
    int dialogs = 0;
    for (const auto& c : h.host().take())
        if (c.method == "AlertDialougeBox") ++dialogs;
    EXPECT_EQ(dialogs, 1) << "the back key, and only the back key, asks for the exit dialog";
    // 1.0 + 3.55 = 4.55 s, the last moment checked before the switch in the timeline test; asking
    // for the dialog must not delay it.
    h.wait(3.55);  // 4.55 s
    EXPECT_EQ(h.sceneName(), "Battle_Connecting");
    h.wait(0.1);
    EXPECT_EQ(h.sceneName(), "PlayArea");
}

TEST(BattleConnecting, TouchesDoNothing) {
    // The same seed with and without touches gives the same screen at every moment and the same switch.
    auto run = [](bool touch) {
        // A new harness with the same seed for each run leaves the touches as the only difference.
        GameHarness h(connecting(5));
        h.launch();
        std::vector<std::string> trace;
        // 46 steps of 0.1 s reach 4.6 s, within the span from 4.55 s to 4.65 s in which the other
        // tests see the switch.
        for (int i = 0; i < 46; ++i) {
            if (touch) {
                h.tap(320, 568);
                h.tap(525, 300);
                h.down(130, 575);
                h.move(200, 600);
                h.up(200, 600);
            }
            h.wait(0.1);
            // The running count of audio calls makes an extra sound show up at the step where a
            // touch caused it.
            trace.push_back(h.sceneName() + stage::format(" %zu", h.audio().calls().size()));
        }
        // The global is copied into the result because the second run overwrites it.
        return std::make_pair(trace, OppositeBattleAvatar);
    };
    EXPECT_EQ(run(true), run(false));
}

TEST(BattleConnecting, ScreenNameTopBannerAndTheBannerCheck) {
    GameHarness h(connecting(6));
    h.launch();
    std::vector<std::string> seen;
    for (const auto& e : h.analytics().entries()) seen.push_back((e.isScreen ? "screen " : "event ") + e.name);
    const std::vector<std::string> expected = {"screen Battle_Connecting", "event Battle_Connecting"};
    // std::search wants the two entries next to each other and in this order, but allows others
    // before and after them.
    EXPECT_TRUE(std::search(seen.begin(), seen.end(), expected.begin(), expected.end()) != seen.end());
    std::vector<std::string> calls;
    for (const auto& c : h.xpromo().take()) calls.push_back(c.call);
    // A name that was not called gives calls.size(), so the ASSERT shows that the top banner was
    // called, and a missing hideIconAd fails the comparison after it.
    auto at = [&](const char* name) { return std::find(calls.begin(), calls.end(), name) - calls.begin(); };
    ASSERT_LT(size_t(at("showBannerTop")), calls.size());
    EXPECT_LT(at("hideIconAd"), at("showBannerTop")) << "the icon ad goes before the top banner shows";
    // The banner check runs again every second while the screen lives.
    h.wait(1.02);
    int hides = 0;
    // take has already emptied the list above, so this counts only the hides from the 1.02 s wait,
    // which has room for one run of the check.
    for (const auto& c : h.xpromo().take()) hides += c.call == "hideBanner";
    EXPECT_EQ(hides, 1);
}
