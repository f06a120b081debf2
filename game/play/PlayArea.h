#pragma once
// The dressing room. Its behaviour is split by concern over the PlayArea*.cpp files of this folder:
// Layout (the build), Panels (category panels), Dressing (item taps), Countdown (timer and reward
// videos), Popups, Scoring (the score board), Touch (routing and bar buttons) and Battle* (battle mode).
// Members are public: the concerns share them, and the tests read them as a player reads the screen.
#include <functional>
#include <memory>

#include "platform/CrossPromo.h"
#include "play/PlayAreaModel.h"
#include "stage.h"

class PlayArea : public stage::Layer, public RewardAdListener {
public:
    static std::unique_ptr<stage::Scene> createScene();
    PlayArea();
    ~PlayArea() override;
    bool init() override;
    std::string className() const override { return "PlayArea"; }

    // ---- reward-ad listener (PlayAreaCountdown.cpp)
    void onRewardAdLoaded() override;
    void onRewardAdFailedToLoad() override;
    void onUserEarnedReward() override;

    // ---- touch (PlayAreaTouch.cpp)
    stage::Vec2 touchPoint;
    stage::Vec2 touchWorldPoint;
    stage::Vec2 touchDownPoint;
    bool onTouchBegan(const stage::Touch& touch);
    void onTouchMoved(const stage::Touch& touch);
    void onTouchEnded(const stage::Touch& touch);

    // ---- layers and background
    stage::Layer* bgLayer = nullptr;
    stage::Layer* characterLayer = nullptr;
    stage::Layer* panelLayer = nullptr;
    stage::Layer* barLayer = nullptr;
    stage::Sprite* bgSprite = nullptr;  // while it runs any action, touches are locked

    // ---- category panels (PlayAreaPanels.cpp)
    stage::Sprite* mainIconPanel = nullptr;
    stage::Sprite* rowHeads[3] = {};              // 1..2
    stage::Sprite* mainThumbs[3][11] = {};        // [row 1..2][1..10]
    stage::Vec2 mainThumbSlots[11];               // 1..10, shared by both rows
    stage::Sprite* subPanel = nullptr;
    stage::ScrollView* itemStrips[play::kCategories + 1] = {};                  // 1..20, none for 10
    stage::Sprite* itemThumbs[play::kCategories + 1][play::kItemSlots] = {};    // [c][0..29]
    stage::Sprite* itemBadges[play::kCategories + 1][play::kItemSlots] = {};
    stage::Label* priceLabels[play::kCategories + 1][play::kItemSlots] = {};   // coin badges only
    int itemCount[play::kCategories + 1] = {};
    int itemPrice[play::kItemSlots] = {};
    int selectedItem = 0;
    bool panelsPending = false;
    int currentRow = 0;
    int currentCategory = 0;
    int bgIndex = 0;

    void MainThumbEffect();
    void MainPenalMove(int mode);
    void ThumbEnteryEffect();
    void SwitchRow(int head);          // the action of a row-head tap
    void OpenCategory(int thumb);      // the action of a main-thumbnail tap (after lock and press)
    void ChangeBackground();           // the action of main thumbnail 10 of the outfit row
    // Slides the main icon panel in after `wait` seconds, then runs the row animation and brings the top
    // bar down; `afterTopBar` runs when the top bar has landed (the battle entry chains on it).
    void PanelsSlideIn(float wait, std::function<void()> afterTopBar = {});
    void setStripsTouchEnabled(bool on);
    stage::Vec2 subPanelOffScreen() const;
    stage::Vec2 subPanelInView() const;

    // ---- top and bottom bars
    stage::Sprite* topBar = nullptr;
    stage::Sprite* backButton = nullptr;
    stage::Sprite* infoButton = nullptr;
    stage::Sprite* previewButton = nullptr;
    stage::Sprite* coinPanel = nullptr;
    stage::Sprite* coinAddButton = nullptr;
    stage::Label* coinLabel = nullptr;
    stage::Sprite* timerPanel = nullptr;
    stage::Label* timeLabel = nullptr;
    stage::Sprite* bottomBar = nullptr;
    stage::Sprite* downBackButton = nullptr;
    stage::Sprite* submitButton = nullptr;

    // ---- the character (PlayAreaDressing.cpp)
    stage::Sprite* character = nullptr;
    stage::Sprite* outfitLayers[10] = {};    // 1..9
    stage::Sprite* outfitOverlays[4] = {};   // 1..3
    stage::Sprite* makeupLayers[11] = {};    // 1..10
    stage::Vec2 outfitSpots[11];             // 1..10
    stage::Vec2 makeupSpots[11];             // 1..10
    struct CharacterView {
        stage::Vec2 position;
        float scale = 0;
    };
    CharacterView characterViews[play::kCategories + 1];  // by category; 1 and 11 are the row overviews
    CharacterView overviewView(int row) const { return characterViews[row == 2 ? 11 : 1]; }
    stage::ParticleSystem* itemParticles[play::kCategories + 1] = {};  // 1..20
    stage::ParticleSystem* extraParticles[5] = {};                     // 0..4
    stage::Sprite* flashSprite = nullptr;
    stage::Sprite* touchBlocker = nullptr;
    int rewardPurpose = 0;
    bool unlockByVideo = false;

    // Builds the item layers of a character body (the player's and the opponent's are alike).
    static void addCharacterParts(stage::Sprite* body, stage::Sprite* outfit[10], stage::Sprite* overlays[4],
                                  stage::Sprite* makeup[11]);
    // Recognises an item tap on touch-up and handles it.
    void ItemTouchEnded(stage::Vec2 world);
    void ItemTapped(int item);
    void ApplyItem(int category, int item);
    void RemoveItem(int category);
    void ItemBurst(int category);
    // Hides the badge of a coin-locked item and takes its price, the coins and the unlock in one commit.
    bool BuyItem(int category, int item); // false: not saved, so not bought (the player is told)

    // ---- countdown and reward videos (PlayAreaCountdown.cpp)
    stage::Sprite* timerClock = nullptr;
    int timeLeft = 0;
    unsigned bellEffect = 0;
    void TimerCounter();
    void scheduleTimerCounter();     // every 1 s, forever, first tick after 1 s
    void unscheduleTimerCounter();
    bool isTimerCounterScheduled() const;
    void callRewardVideo();
    void CheckVideoComplete();
    void HideItemParent();
    void setCoinLabel();

    // ---- popups (PlayAreaPopups.cpp)
    stage::Layer* infoLayer = nullptr;
    bool infoOpenFlag = false;
    stage::Sprite* infoPopup = nullptr;
    stage::Sprite* infoCloseButton = nullptr;

    stage::Layer* timeUpLayer = nullptr;
    bool timeUpOpenFlag = false;
    stage::Sprite* timeUpPopup = nullptr;
    stage::Sprite* timeUpSubmitButton = nullptr;
    stage::Sprite* timeUpVideoButton = nullptr;
    stage::Sprite* timeUpVideoSign = nullptr;

    stage::Layer* takeTimeLayer = nullptr;
    bool takeTimeOpenFlag = false;
    stage::Sprite* takeTimePopup = nullptr;
    stage::Sprite* takeTimeButton = nullptr;

    stage::Layer* moreCoinLayer = nullptr;
    bool moreCoinOpenFlag = false;
    stage::Sprite* moreCoinPopup = nullptr;
    stage::Sprite* moreCoinVideoButton = nullptr;
    stage::Sprite* moreCoinCloseButton = nullptr;
    stage::Sprite* moreCoinVideoSign = nullptr;
    stage::Sprite* moreCoinItemPreview = nullptr;
    stage::Sprite* moreCoinRays = nullptr;

    stage::Layer* notCompleteLayer = nullptr;
    bool notCompleteOpenFlag = false;
    stage::Sprite* notCompletePopup = nullptr;
    stage::Sprite* notCompleteButton = nullptr;

    stage::Layer* oppDoneLayer = nullptr;
    stage::Sprite* oppDonePopup = nullptr;
    stage::Sprite* restyleButton = nullptr;
    stage::Sprite* submitAnywayButton = nullptr;
    bool oppDoneOpenFlag = false;

    void infoCreate();
    void OppDPRunnCreate();
    void MoreCoinPopupCreate();
    void NotCmplatePopupCreate();
    void TimeUpPopupCreate();
    void TakeTimePopupCreate();
    void infoOpen(int n);
    void infoClose(int n);

    // ---- score board (PlayAreaScoring.cpp)
    stage::Layer* scoreLayer = nullptr;
    stage::Sprite* scoreBackground = nullptr;
    stage::Sprite* scorePanel = nullptr;
    stage::Sprite* scoreCoinIcon = nullptr;
    stage::Sprite* extraCoinButton = nullptr;
    stage::Sprite* continueButton = nullptr;
    stage::Sprite* scoreTitle = nullptr;
    stage::Sprite* scoreRays = nullptr;
    stage::Label* scoreLabel = nullptr;
    stage::Label* roundCoinLabel = nullptr;
    stage::ProgressTimer* scoreLight = nullptr;
    stage::ParticleSystem* scoreBurst = nullptr;
    bool scoreOpenFlag = false;
    int roundCoins = 0;
    int wornCount = 0;
    int lookScore = 0;
    void ScoreLayercreate();
    void ScoreCalaculate();
    void ScoreReveal();

    // ---- touch routing helpers (PlayAreaTouch.cpp)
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

    // =====================================================================================================
    // ---- battle: defined in PlayAreaBattle*.cpp (the battle developer adds declarations here as needed)
    // =====================================================================================================
    // Markers on the bar layer (battle mode only).
    stage::Sprite* oppAvatar = nullptr;
    stage::Sprite* oppRing = nullptr;
    stage::Sprite* ringSpinner = nullptr;  // child of oppRing
    stage::Sprite* oppDoneMark = nullptr;
    // The battle layer and its children.
    stage::Layer* battleLayer = nullptr;
    stage::Sprite* versusBackground = nullptr;
    stage::Sprite* versusSign = nullptr;
    stage::Sprite* opponent = nullptr;
    stage::Sprite* oppOutfitLayers[10] = {};
    stage::Sprite* oppOutfitOverlays[4] = {};
    stage::Sprite* oppMakeupLayers[11] = {};
    stage::Sprite* leftScorePanel = nullptr;
    stage::Label* leftScoreLabel = nullptr;
    stage::Sprite* leftPanelAvatar = nullptr;
    stage::Sprite* rightScorePanel = nullptr;
    stage::Label* rightScoreLabel = nullptr;
    stage::Sprite* rightPanelAvatar = nullptr;
    stage::Sprite* myScoreStars[4] = {};   // 1..3
    stage::Sprite* oppScoreStars[4] = {};  // 1..3
    stage::ParticleSystem* myStarBursts[4] = {};
    stage::ParticleSystem* oppStarBursts[4] = {};
    stage::Sprite* compareButton = nullptr;
    stage::Sprite* winMark = nullptr;
    stage::Sprite* loseMark = nullptr;
    stage::Sprite* pointBoxes[3] = {};   // 1..2
    stage::Label* pointLabels[3] = {};   // 1..2
    stage::Sprite* winnerLetters[7] = {};  // 1..6
    stage::ParticleSystem* winnerStars = nullptr;
    stage::ParticleSystem* winnerSparkle = nullptr;
    stage::ParticleSystem* characterStars = nullptr;
    stage::Sprite* nextButton = nullptr;
    stage::Sprite* oppTimingPopup = nullptr;
    stage::Sprite* oppTimingAvatar = nullptr;
    stage::Label* oppTimeLabel = nullptr;
    // Battle state.
    bool battleResultOpen = false;
    bool battleWon = false;
    int battleRound = 0;
    int myRoundScore = 0, oppRoundScore = 0;
    int myCount[4] = {}, oppCount[4] = {};  // 1..3
    int battleFinalScore = 0;
    int myStars = 0, oppStars = 0;
    stage::Vec2 pointBoxTargets[3];  // 1..2

    // Build step 8: the opponent markers on the bar layer.
    void BattleMarkersCreate();
    // Build step 9 in battle mode: panels in, the opponent pops in, the countdown starts.
    void BattleEntrySequence();
    // Build step 10: the battle layer and its children, then the opponent's random look.
    void BattleLayerCreate();
    void OppositeRandomLook();
    // True once the opponent has finished dressing (its done mark has popped in).
    bool opponentDone() const { return oppDoneMark && oppDoneMark->scale() != 0; }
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
    // The touch that began while the lock was on stays without effect through its end.
    bool touchBeganLocked_ = false;
};
