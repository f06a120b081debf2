#pragma once
// The dressing room's nodes and working values, grouped by concern. PlayArea is made of these parts, so
// every member keeps its own name on the scene (`infoPopup`, `mainThumbs` ...); each part lists what one
// concern owns, beside the file that drives it. Everything starts zero or null, as a new scene does. The
// room's state (mode, countdown, round, open popups) is a model::RoomState of its own.
#include <string>

#include "model/Look.h"
#include "model/RoomState.h"
#include "play/PlayAreaModel.h"
#include "rig/CharacterRig.h"
#include "stage.h"

namespace play {

using model::Reward;
using model::RoomPopup;
using model::kExtraSeconds;
using model::kOpponentDoneAt;
using model::kRoomSeconds;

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
    unsigned bellEffect = 0;
};

// One popup as the opening and closing code sees it: its layer and the button that grows in late.
struct Popup {
    stage::Layer* layer = nullptr;
    stage::Sprite* lateButton = nullptr;
};

// The six popups (PlayAreaPopups.cpp): info, time-up, take-time, more coins, dress not complete,
// opponent not done.
struct Popups {
    stage::Layer* infoLayer = nullptr;
    stage::Sprite* infoPopup = nullptr;
    stage::Sprite* infoCloseButton = nullptr;

    stage::Layer* timeUpLayer = nullptr;
    stage::Sprite* timeUpPopup = nullptr;
    stage::Sprite* timeUpSubmitButton = nullptr;
    stage::Sprite* timeUpVideoButton = nullptr;
    stage::Sprite* timeUpVideoSign = nullptr;

    stage::Layer* takeTimeLayer = nullptr;
    stage::Sprite* takeTimePopup = nullptr;
    stage::Sprite* takeTimeButton = nullptr;

    stage::Layer* moreCoinLayer = nullptr;
    stage::Sprite* moreCoinPopup = nullptr;
    stage::Sprite* moreCoinVideoButton = nullptr;
    stage::Sprite* moreCoinCloseButton = nullptr;
    stage::Sprite* moreCoinVideoSign = nullptr;
    stage::Sprite* moreCoinItemPreview = nullptr;
    stage::Sprite* moreCoinRays = nullptr;

    stage::Layer* notCompleteLayer = nullptr;
    stage::Sprite* notCompletePopup = nullptr;
    stage::Sprite* notCompleteButton = nullptr;

    stage::Layer* oppDoneLayer = nullptr;
    stage::Sprite* oppDonePopup = nullptr;
    stage::Sprite* restyleButton = nullptr;
    stage::Sprite* submitAnywayButton = nullptr;

    stage::Sprite* touchBlocker = nullptr;  // covers the screen under popups 1 to 5

    // A popup's nodes as one type.
    Popup popup(RoomPopup n) const {
        switch (n) {
        case RoomPopup::Info: return {infoLayer, infoCloseButton};
        case RoomPopup::TimeUp: return {timeUpLayer, timeUpSubmitButton};
        case RoomPopup::TakeTime: return {takeTimeLayer, takeTimeButton};
        case RoomPopup::MoreCoins: return {moreCoinLayer, moreCoinCloseButton};
        case RoomPopup::NotComplete: return {notCompleteLayer, notCompleteButton};
        case RoomPopup::OpponentDone: return {oppDoneLayer, nullptr};
        }
        return {};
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
    int myRoundScore = 0, oppRoundScore = 0;
    int myCount[4] = {}, oppCount[4] = {};  // 1..3
    int battleFinalScore = 0;
    int myStars = 0, oppStars = 0;
    stage::Vec2 pointBoxTargets[3];  // 1..2
};

} // namespace play
