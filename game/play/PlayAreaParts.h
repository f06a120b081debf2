#pragma once
// The dressing room's state, grouped by concern. PlayArea is made of these parts, so every member keeps
// its own name on the scene (`infoOpenFlag`, `timeLeft`, `battleRound` ...); each part lists what one
// concern owns, beside the file that drives it. Everything starts zero or null, as a new scene does.
#include <string>

#include "model/Look.h"
#include "play/PlayAreaModel.h"
#include "rig/CharacterRig.h"
#include "stage.h"

namespace play {

// Touch points of the touch being handled (PlayAreaTouch.cpp).
struct TouchPoints {
    stage::Vec2 touchPoint;       // scratch: view to world to scene-node space
    stage::Vec2 touchWorldPoint;  // touch-down, world space; buttons convert it into their parent's space
    stage::Vec2 touchDownPoint;   // touch-down, scene-node space; touch-up compares against it
};

// The four content layers and the background (PlayAreaLayout.cpp).
struct ContentLayers {
    stage::Layer* bgLayer = nullptr;
    stage::Layer* characterLayer = nullptr;
    stage::Layer* panelLayer = nullptr;
    stage::Layer* barLayer = nullptr;
    stage::Sprite* bgSprite = nullptr;  // while it runs any action, touches are locked
    int bgIndex = 0;                    // background picture 1..27
};

// The top and bottom bars and their buttons (PlayAreaTouch.cpp routes their taps).
struct Bars {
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
};

// The main icon panel, its two rows of main thumbnails, and the item strips (PlayAreaPanels.cpp).
struct Panels {
    stage::Sprite* mainIconPanel = nullptr;
    stage::Sprite* rowHeads[3] = {};        // 1..2
    stage::Sprite* mainThumbs[3][11] = {};  // [row 1..2][1..10]
    stage::Vec2 mainThumbSlots[11];         // 1..10, shared by both rows
    stage::Sprite* subPanel = nullptr;
    stage::ScrollView* itemStrips[kCategories + 1] = {};                // 1..20, none for 10
    stage::Sprite* itemThumbs[kCategories + 1][kItemSlots] = {};        // [c][0..29]
    stage::Sprite* itemBadges[kCategories + 1][kItemSlots] = {};
    stage::Label* priceLabels[kCategories + 1][kItemSlots] = {};        // coin badges only
    int itemCount[kCategories + 1] = {};
    int itemPrice[kItemSlots] = {};
    int selectedItem = 0;
    bool panelsPending = false;  // single mode: the panels slide in when the first info popup closes
    int currentRow = 0;
    int currentCategory = 0;
    // Whether item l of category c shows its lock badge (the item is still locked).
    bool badgeShown(int c, int l) const {
        const stage::Sprite* b = itemBadges[c][l];
        return b && b->isVisible();
    }
};

// Where the character stands and how large, per category (the camera of the panels).
struct CharacterView {
    stage::Vec2 position;
    float scale = 0;
};

// The player's character, its item layers and the bursts of a new item (PlayAreaDressing.cpp).
struct CharacterParts {
    stage::Sprite* character = nullptr;
    rig::CharacterRig rig;                  // her layers, on `character`
    stage::Vec2 outfitSpots[11];            // 1..10
    stage::Vec2 makeupSpots[11];            // 1..10
    CharacterView characterViews[kCategories + 1];  // by category; 1 and 11 are the row overviews
    CharacterView overviewView(int row) const { return characterViews[row == 2 ? 11 : 1]; }
    stage::ParticleSystem* itemParticles[kCategories + 1] = {};  // 1..20
    stage::ParticleSystem* extraParticles[5] = {};               // 0..4
    stage::Sprite* flashSprite = nullptr;
    bool unlockByVideo = false;  // the more-coins popup was opened from a video-locked item
    // The picture of the character's layer for an item category (outfits 1..9, makeup 11..20); empty
    // for any other category.
    std::string wornPicture(int category) const { return rig.wornPicture(category); }
};

// The countdown and the reward video in flight (PlayAreaCountdown.cpp).
struct Countdown {
    stage::Sprite* timerClock = nullptr;
    int timeLeft = 0;
    unsigned bellEffect = 0;
    int rewardPurpose = 0;  // what the pending reward video pays
};

// One popup as the opening and closing code sees it: its layer, its open flag and the button that
// grows in late.
struct Popup {
    stage::Layer* layer = nullptr;
    bool* openFlag = nullptr;
    stage::Sprite* lateButton = nullptr;
};

// The six popups (PlayAreaPopups.cpp), numbered as they are opened: 1 info, 2 time-up, 3 take-time,
// 4 more coins, 5 dress not complete, 6 opponent not done.
struct Popups {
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

    stage::Sprite* touchBlocker = nullptr;  // covers the screen under popups 1 to 5

    // Whether any of the six is open.
    bool anyPopupOpen() const {
        return infoOpenFlag || timeUpOpenFlag || takeTimeOpenFlag || moreCoinOpenFlag || notCompleteOpenFlag ||
               oppDoneOpenFlag;
    }

    // Popup n (1..6) as one type; an unknown number gives an empty popup.
    Popup popup(int n) {
        switch (n) {
        case 1: return {infoLayer, &infoOpenFlag, infoCloseButton};
        case 2: return {timeUpLayer, &timeUpOpenFlag, timeUpSubmitButton};
        case 3: return {takeTimeLayer, &takeTimeOpenFlag, takeTimeButton};
        case 4: return {moreCoinLayer, &moreCoinOpenFlag, moreCoinCloseButton};
        case 5: return {notCompleteLayer, &notCompleteOpenFlag, notCompleteButton};
        case 6: return {oppDoneLayer, &oppDoneOpenFlag, nullptr};
        default: return {};
        }
    }
};

// The score board of a submitted look (PlayAreaScoring.cpp).
struct ScoreBoard {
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
};

// Battle mode only: the opponent's markers on the bar layer (PlayAreaBattle.cpp).
struct BattleMarkers {
    stage::Sprite* oppAvatar = nullptr;
    stage::Sprite* oppRing = nullptr;
    stage::Sprite* ringSpinner = nullptr;  // child of oppRing
    stage::Sprite* oppDoneMark = nullptr;
    // True once the opponent has finished dressing (its done mark has popped in).
    bool opponentDone() const { return oppDoneMark && oppDoneMark->scale() != 0; }
};

// Battle mode only: the battle layer and its children, the opponent among them (PlayAreaBattle.cpp
// builds it, PlayAreaBattleView.cpp plays it).
struct BattleView {
    stage::Layer* battleLayer = nullptr;
    stage::Sprite* versusBackground = nullptr;
    stage::Sprite* versusSign = nullptr;
    stage::Sprite* opponent = nullptr;
    rig::CharacterRig opponentRig;  // her layers, on `opponent`; unworn accessories hidden
    model::Look opponentLook;       // what the opponent wears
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
    stage::Sprite* pointBoxes[3] = {};     // 1..2
    stage::Label* pointLabels[3] = {};     // 1..2
    stage::Sprite* winnerLetters[7] = {};  // 1..6
    stage::ParticleSystem* winnerStars = nullptr;
    stage::ParticleSystem* winnerSparkle = nullptr;
    stage::ParticleSystem* characterStars = nullptr;
    stage::Sprite* nextButton = nullptr;
    stage::Sprite* oppTimingPopup = nullptr;
    stage::Sprite* oppTimingAvatar = nullptr;
    stage::Label* oppTimeLabel = nullptr;
};

// Battle mode only: the rounds of the comparison and their outcome (PlayAreaBattleView.cpp).
struct BattleScore {
    bool battleResultOpen = false;
    bool battleWon = false;
    int battleRound = 0;
    int myRoundScore = 0, oppRoundScore = 0;
    int myCount[4] = {}, oppCount[4] = {};  // 1..3
    int battleFinalScore = 0;
    int myStars = 0, oppStars = 0;
    stage::Vec2 pointBoxTargets[3];  // 1..2
};

} // namespace play
