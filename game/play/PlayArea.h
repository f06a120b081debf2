#pragma once
// The dressing room. Its state is grouped by concern into the parts of PlayAreaParts.h, and its
// behaviour is split the same way over the PlayArea*.cpp files of this folder: Layout (the build),
// Panels (category panels), Dressing (item taps), Countdown (timer and reward videos), Popups, Scoring
// (the score board), Touch (routing and bar buttons) and Battle* (battle mode). Members are public: the
// concerns share them, and the tests read them as a player reads the screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/Look.h"
#include "platform/CrossPromo.h"
#include "play/PlayAreaLooks.h"
#include "play/PlayAreaModel.h"
#include "play/PlayAreaParts.h"
#include "stage.h"

class PlayArea : public stage::Layer,
                 public RewardAdListener,
                 public play::TouchPoints,
                 public play::ContentLayers,
                 public play::Bars,
                 public play::Panels,
                 public play::CharacterParts,
                 public play::Countdown,
                 public play::Popups,
                 public play::ScoreBoard,
                 public play::BattleMarkers,
                 public play::BattleView,
                 public play::BattleScore {
public:
    static std::unique_ptr<stage::Scene> createScene();
    PlayArea();
    ~PlayArea() override;
    bool init() override;
    std::string className() const override { return "PlayArea"; }

    // ---- the room's surface (PlayAreaLooks.cpp): what the lookbook, the automation and tests ask of it
    // The room's state: its mode, the countdown, the battle's round, the open popups and where the look
    // stands.
    const model::RoomState& state() const { return state_; }
    // The look on the character: the items worn and the background shown.
    model::Look currentLook() const;
    // Puts a look on the way a player's taps would (see play::wearLook); empty, with the reason, when the
    // room cannot take it now or the look names what the room does not have.
    std::optional<play::WearResult> wear(const model::Look& look, std::string* why);
    // Whether the room takes a look now: nothing submitted, no popup open, the touch free.
    bool canTakeALook(std::string* why) const;
    // Whether the room has item `item` of `category` (0, nothing, in every category).
    static bool hasItem(int category, int item);
    // Whether a tap would put item `item` of `category` on without coins or a video.
    bool owns(int category, int item) const;
    // A room entered part-way (tests of one step): the countdown's seconds and the battle's round.
    void setTimeLeft(int seconds) { state_.timeLeft = seconds; }
    void setBattleRound(int round) { state_.round = round; }

    // ---- reward-ad listener (PlayAreaCountdown.cpp)
    void onRewardAdLoaded() override;
    void onRewardAdFailedToLoad() override;
    void onUserEarnedReward() override;

    // ---- touch routing and bar buttons (PlayAreaTouch.cpp)
    bool onTouchBegan(const stage::Touch& touch);
    // What a touch-down does while the score board or a popup is open, on the bars, and on the panels.
    void scoreBoardTouched();
    void takeTimeTouched();
    void timeUpTouched();
    void infoTouched();
    void moreCoinsTouched();
    void notCompleteTouched();
    void opponentDoneTouched();
    bool barsTouched();  // false: no bar button was hit
    void panelsTouched();
    // A bar or popup button: lock, tap sound, press effect, then its action.
    void press(stage::Node* button, std::function<void()> action);
    void BackTapped();
    void InfoTapped();
    void CoinAddTapped();
    void onTouchMoved(const stage::Touch& touch);
    void onTouchEnded(const stage::Touch& touch);
    // Whether the touch-down point hits a button (tested in its parent's space).
    bool isHit(const stage::Node* button) const;
    bool isTouchLockOn() const;
    void lockTouch(float seconds);
    void Preview();
    void SubmitLook();
    void DownBack();
    void BattleNextTapped();
    // Hides the banner ads and replaces the scene with the loading screen.
    void leaveScene();

    // ---- category panels (PlayAreaPanels.cpp)
    void MainThumbEffect();
    void MainPenalMove(int mode);
    void ThumbEnteryEffect();
    void SwitchRow(int head);          // the action of a row-head tap
    void OpenCategory(int thumb);      // the action of a main-thumbnail tap (after lock and press)
    void ChangeBackground();           // the action of main thumbnail 10 of the outfit row
    void ShowBackground(int index);    // background `index` wipes in over the shown one, with its burst
    // Slides the main icon panel in after `wait` seconds, then runs the row animation and brings the top
    // bar down; `afterTopBar` runs when the top bar has landed (the battle entry chains on it).
    void PanelsSlideIn(float wait, std::function<void()> afterTopBar = {});
    void setStripsTouchEnabled(bool on);
    stage::Vec2 subPanelOffScreen() const;
    stage::Vec2 subPanelInView() const;

    // ---- dressing the character (PlayAreaDressing.cpp)
    // Recognises an item tap on touch-up and handles it.
    void ItemTouchEnded(stage::Vec2 world);
    void ItemTapped(int item);
    void ApplyItem(int category, int item);
    void RemoveItem(int category);
    void ItemBurst(int category);
    // Hides the badge of a coin-locked item and takes its price, the coins and the unlock in one commit.
    bool BuyItem(int category, int item); // false: not saved, so not bought (the player is told)

    // ---- countdown and reward videos (PlayAreaCountdown.cpp)
    void TimerCounter();
    void scheduleTimerCounter();     // every 1 s, forever, first tick after 1 s
    void unscheduleTimerCounter();
    bool isTimerCounterScheduled() const;
    void callRewardVideo();
    void CheckVideoComplete();
    void HideItemParent();
    void setCoinLabel();

    // ---- popups (PlayAreaPopups.cpp)
    void infoCreate();
    void OppDPRunnCreate();
    void MoreCoinPopupCreate();
    void NotCmplatePopupCreate();
    void TimeUpPopupCreate();
    void TakeTimePopupCreate();
    void infoOpen(model::RoomPopup n);
    void infoClose(model::RoomPopup n);

    // ---- score board (PlayAreaScoring.cpp)
    void ScoreLayercreate();
    void ScoreCalaculate();
    void ScoreReveal();

    // ---- battle mode (PlayAreaBattle.cpp: markers, layer, entry; PlayAreaBattleView.cpp: the comparison)
    // Build step 8: the opponent markers on the bar layer.
    void BattleMarkersCreate();
    // Build step 9 in battle mode: panels in, the opponent pops in, the countdown starts.
    void BattleEntrySequence();
    // Build step 10: the battle layer and its children, then the opponent's random look.
    void BattleLayerCreate();
    void prepareLaterViews();
    void OppositeRandomLook();
    void BettleViewOpen();
    void OppBetlTimePopupOpn();
    void OppositeCharEnter();
    void ScoreBoxEffect();
    void WinEffect();
    void SetUseProfileValue();
    // The Next button of a won battle: cancels the win effect's repeat and hides the winner letters.
    void WinEffectStop();
    // The steps of a round and of the result, each started by the end of the previous one.
    void roundCardFlip();
    void roundStar();
    void roundEnd();
    void battleTotals();
    void battleResult();
    void battleWinner(bool won);

private:
    model::RoomState state_;
    // The touch that began while the lock was on stays without effect through its end.
    bool touchBeganLocked_ = false;
};
