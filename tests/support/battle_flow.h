#pragma once
// A whole battle as a player plays it, from the level screen's battle button to the score board, in
// simulated time. Shared by the battle tests and the battle benchmark; it reports the first step that
// did not go as a player would see it, or an empty text.
#include <functional>
#include <string>

#include "app/GameState.h"
#include "automation/Harness.h"
#include "play/PlayArea.h"
#include "screens/LevelScreen.h"
#include "stage.h"

namespace battleflow {

inline HarnessOptions fromLevelScreen(uint64_t seed) {
    HarnessOptions o;
    o.seed = seed;
    o.firstScene = [] { return LevelScreen::createScene(); };
    return o;
}

inline PlayArea* room(GameHarness& h) {
    stage::Scene* s = h.scene();
    if (!s || s->children().empty()) return nullptr;
    return dynamic_cast<PlayArea*>(s->children().front().get());
}

// Checks `done` every `step` frames (1 for exact moments; more for checks that walk the node list).
inline bool waitFor(GameHarness& h, const std::function<bool()>& done, double limit, int step = 1) {
    const double end = h.time() + limit;
    while (!done()) {
        if (h.time() >= end) return false;
        h.frames(step);
    }
    return true;
}

inline bool waitForScene(GameHarness& h, const std::string& name, double limit) {
    return waitFor(h, [&] { return h.sceneName() == name; }, limit);
}

// Taps `picture` as soon as it is on screen and the room's touch lock is off.
inline bool tapWhenReady(GameHarness& h, const std::string& picture, double limit) {
    PlayArea* p = room(h);
    return waitFor(
               h, [&] { return !(p && isTouchLocked(p->bgSprite)) && h.pictureCentre(picture).has_value(); },
               limit, 6) &&
           h.tappic(picture);
}

// From the level screen (already showing) to the score board of a won first battle. With
// `waitForOpponent` the player submits after the opponent's finish (about 75 s in), otherwise at once
// and waits out the opponent's timing popup.
inline std::string playBattle(GameHarness& h, bool waitForOpponent) {
    // The battle button accepts taps once its first pulse has ended.
    h.wait(3.4);
    if (!h.tappic("LS_Level_2.png")) return "no battle button on the level screen";
    if (!waitForScene(h, "Battle_Connecting", 6)) return "the battle button did not open the connecting screen";
    if (!waitForScene(h, "PlayArea", 5)) return "the connecting screen did not switch to the dressing room";
    PlayArea* p = room(h);
    if (!p || Playsingal) return "the dressing room is not in battle mode";

    if (!tapWhenReady(h, "DressupPenalThumb_1_1.png", 10)) return "no outfit thumbnail";
    if (!tapWhenReady(h, "PlayAreaSubPenalThumb_1_1.png", 5)) return "no item in the outfit strip";
    if (!waitFor(h, [&] { return DressupSetItem[1] == 1; }, 2)) return "the item was not put on";

    if (waitForOpponent && !waitFor(h, [&] { return p->state().opponentDone; }, 90)) return "the opponent never finished";
    if (!tapWhenReady(h, "Preview_Button.png", 5)) return "no preview button";
    if (!waitForOpponent) {
        if (!waitFor(h, [&] { return p->state().isOpen(model::RoomPopup::OpponentDone); }, 1)) return "no opponent-not-done popup";
        if (!waitFor(h, [&] { return p->submitAnywayButton->opacity() == 255; }, 2)) return "submit anyway never ready";
        if (!tapWhenReady(h, "OpPoDP_Popup_Submit_Anyway.png", 3)) return "no submit-anyway button";
    }
    if (!waitFor(h, [&] { return p->state().battleResultOpen; }, 3)) return "the battle view did not open";
    if (!waitFor(h, [&] { return p->nextButton->isVisible() && p->nextButton->opacity() == 255; }, 60))
        return "the battle never reached its winner";
    if (!p->state().battleWon) return "the first battle was not won";
    if (!tapWhenReady(h, "Bettle_Next.png", 3)) return "no next button";
    if (!waitFor(h, [&] { return p->state().scoreOpen; }, 2)) return "the score board did not open";
    const std::string finalText = stage::format("%d/10", p->battleFinalScore);
    if (!waitFor(h, [&] { return p->scoreLabel->string() == finalText; }, 6)) return "the score did not count up";
    return {};
}

} // namespace battleflow
