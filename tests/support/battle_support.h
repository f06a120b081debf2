#pragma once
// Fixtures for the battle tests: a harness that starts on the connecting screen or straight in a
// battle-mode dressing room, and the few steps a player takes there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "app/GameState.h"
#include "automation/Harness.h"
#include "support/battle_flow.h"
#include "battle/Battle_Connecting.h"
#include "play/PlayArea.h"
#include "stage.h"

namespace battletest {

// A harness whose first scene is made by `factory`, after `before` has run (it may set globals that
// the launch has loaded, such as AvatarSelected).
inline HarnessOptions startingWith(uint64_t seed, std::function<std::unique_ptr<stage::Scene>()> factory,
                                   std::function<void()> before = {}) {
    HarnessOptions o;
    o.seed = seed;
    o.firstScene = [factory, before] {
        if (before) before();
        return factory();
    };
    return o;
}

inline HarnessOptions connecting(uint64_t seed = 1, std::function<void()> before = {}) {
    return startingWith(seed, [] { return Battle_Connecting::createScene(); }, std::move(before));
}

// A dressing room in battle mode, as the connecting screen leaves it.
inline HarnessOptions battleRoom(uint64_t seed = 1, std::function<void()> before = {}) {
    return startingWith(
        seed,
        [] {
            Playsingal = false;
            return PlayArea::createScene();
        },
        std::move(before));
}

template <class T>
T* layerOf(GameHarness& h) {
    stage::Scene* s = h.scene();
    if (!s || s->children().empty()) return nullptr;
    return dynamic_cast<T*>(s->children().front().get());
}

using battleflow::room;

// Effects started (play calls) of `file` among the calls so far.
inline int played(GameHarness& h, const std::string& file, bool loop = false) {
    int n = 0;
    for (const auto& c : h.audio().calls())
        if (c.op == "playEffect" && c.file == file && c.loop == loop) ++n;
    return n;
}

inline bool looping(GameHarness& h, const std::string& file) {
    for (const auto& [id, f] : h.audio().activeLoops())
        if (f == file) return true;
    return false;
}

inline int events(GameHarness& h, const std::string& name) {
    int n = 0;
    for (const auto& e : h.analytics().entries())
        if (!e.isScreen && e.name == name) ++n;
    return n;
}

// Waits in frames until `done` holds or `limit` seconds have passed; true when it held.
inline bool waitUntil(GameHarness& h, const std::function<bool()>& done, double limit) {
    return battleflow::waitFor(h, done, limit);
}

// Puts outfit 1, item 1 (free at first launch) on the character the way a player does: the outfit
// thumbnail, then the item in its strip.
inline void dressOutfit(GameHarness& h) {
    ASSERT_TRUE(battleflow::tapWhenReady(h, "DressupPenalThumb_1_1.png", 10));
    ASSERT_TRUE(battleflow::tapWhenReady(h, "PlayAreaSubPenalThumb_1_1.png", 5));
    ASSERT_TRUE(waitUntil(h, [] { return DressupSetItem[1] == 1; }, 2));
}

// The preview button of the top bar, the battle's way to submit.
inline void preview(GameHarness& h) { ASSERT_TRUE(battleflow::tapWhenReady(h, "Preview_Button.png", 5)); }

// The battle layer's opening, before the wait or the opponent's entry starts.
inline constexpr double kOpenToEntry = 0.1;

// ---- the battle view

struct RoundScores {
    int mine = -1, theirs = -1;
    std::string leftCard, rightCard;
};

struct BattleRun {
    std::map<int, RoundScores> rounds;  // 1..3 as the cards showed them
    bool finished = false;
};

// Plays the battle view from its opening to the winner's Next button, noting each round's cards.
inline BattleRun runToWinner(GameHarness& h, PlayArea* p, double limit = 60) {
    BattleRun run;
    const double end = h.time() + limit;
    while (h.time() < end) {
        h.frames(1);
        const int r = p->state().round;
        if (r >= 1 && r <= 3 && p->pointLabels[1]->isVisible())
            run.rounds[r] = {p->myRoundScore, p->oppRoundScore, p->pointLabels[1]->string(),
                             p->pointLabels[2]->string()};
        if (p->nextButton->isVisible() && p->nextButton->opacity() == 255) {
            run.finished = true;
            break;
        }
    }
    return run;
}

// Wears exactly the given categories (item 1 of each) on the player's side.
inline void wearOnly(std::initializer_list<int> categories) {
    for (int c = 1; c <= 20; ++c) DressupSetItem[c] = 0;
    for (int c : categories) DressupSetItem[c] = 1;
}

inline int storedInt(GameHarness& h, const char* key) { return h.store().getInt(key); }


} // namespace battletest
