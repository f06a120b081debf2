// What battle mode adds to the dressing room: the opponent's markers on the bar layer, the hidden battle
// layer with the opponent's character and the battle view's nodes, the opponent's random look and the
// entry that brings the panels in and starts the countdown.
#include "app/GameApp.h"
#include "app/GameState.h"
#include "battle/BattleAvatar.h"
#include "play/PlayArea.h"
#include "play/PlayAreaKit.h"

using namespace stage;
using battle::avatarPicture;
using namespace play;

namespace {


Label* addColouredLabel(Node* parent, const std::string& text, float size, Color3B colour, Vec2 pos) {
    Label* l = addLabel(parent, text, "BRITANIC.TTF", size, pos);
    l->setTextColor(Color4B(colour));
    return l;
}

ParticleSystem* addStoppedParticles(Node* parent, const char* file, Vec2 pos, float scale, int z, float gz) {
    auto p = ParticleSystem::create(file);
    p->setPosition(pos);
    p->setScale(scale);
    p->setGlobalZOrder(gz);
    auto* raw = parent->add(std::move(p), z);
    raw->stopSystem();
    return raw;
}

} // namespace

// ---- markers (build step 8)

void PlayArea::BattleMarkersCreate() {
    const float rx = widthRatio(), ry = heightRatio();
    oppAvatar = addSprite(barLayer, avatarPicture(OppositeBattleAvatar), {65 * rx, GameLayerPositionY + 980 * ry}, 0);
    oppRing = addSprite(barLayer, "Opposite_Time_Progress_1.png", {65 * rx, GameLayerPositionY + 905 * ry}, 0);
    ringSpinner = addSprite(oppRing, "Opposite_Time_Progress_2.png", half(oppRing->contentSize()), 1);
    ringSpinner->runAction(act::repeatForever(act::rotateBy(4, 360)));
    oppDoneMark = addSprite(barLayer, "Opposite_Time_Done.png", oppRing->position(), 0);
}

// ---- entry (build step 9): no popup; the panels come in, then the opponent, then the clock starts.

void PlayArea::BattleEntrySequence() {
    panelsPending = false;
    PanelsSlideIn(2, [this] {
        oppAvatar->runAction(act::seq(
            act::easeBackOut(act::scaleTo(0.5f, 0.7f)),
            act::targeted(oppRing, act::easeBackOut(act::scaleTo(0.5f, 1))), act::call([this] {
                timerPanel->setVisible(true);
                // A look submitted during the entry has already stopped the clock for good: starting it
                // now would let time run out in the middle of the battle view.
                if (!state_.battleResultOpen) scheduleTimerCounter();
            })));
    });
}

// ---- battle layer and the opponent (build step 10)

void PlayArea::BattleLayerCreate() {
    const float fs = fitScale();
    const float rx = widthRatio(), ry = heightRatio();

    battleLayer = addPlainLayer(this, 0, 100);
    Node* L = battleLayer;

    versusBackground = addSprite(L, "BettleVSBg.png", designPoint(320, 568), 1);
    versusSign = addSprite(L, "BettleVS.png", designPoint(320, 647), 1);
    versusSign->setScale(rx, ry);
    versusSign->setGlobalZOrder(2);

    opponent = addSprite(L, "PlayAreaCharcter.png", {485 * rx + 1000, 575 * ry}, fs * 0.28f);
    opponentRig.build(opponent, rig::Unworn::Hidden);

    leftScorePanel = addSprite(L, "ScoreStar_Panel_1.png", {160 * rx, 75 * ry - 500}, 1);
    leftScoreLabel = addColouredLabel(leftScorePanel, "0/10", 35, {254, 254, 19}, {160, 43});
    leftPanelAvatar = addSprite(leftScorePanel, avatarPicture(AvatarSelected), {37, 55}, 0.67f);
    rightScorePanel = addSprite(L, "ScoreStar_Panel_2.png", {480 * rx, 75 * ry - 500}, 1);
    rightScoreLabel = addColouredLabel(rightScorePanel, "0/10", 35, {254, 254, 19}, {114, 42});
    rightPanelAvatar = addSprite(rightScorePanel, avatarPicture(OppositeBattleAvatar), {235, 55}, 0.67f);

    for (int i = 1; i <= 3; ++i) {
        myScoreStars[i] = addSprite(L, "ScoreStar.png", {105 + 45.0f * (i - 1), 1075}, 1);
        myScoreStars[i]->setVisible(false);
    }
    for (int i = 1; i <= 3; ++i) {
        oppScoreStars[i] = addSprite(L, "ScoreStar.png", {465 + 45.0f * (i - 1), 1075}, 1);
        oppScoreStars[i]->setVisible(false);
    }
    auto burstOn = [fs](Sprite* star) {
        return addStoppedParticles(star, "GetStarParticle.plist", half(star->contentSize()), fs, 30, 0);
    };
    for (int i = 1; i <= 3; ++i) myStarBursts[i] = burstOn(myScoreStars[i]);
    for (int i = 1; i <= 3; ++i) oppStarBursts[i] = burstOn(oppScoreStars[i]);

    compareButton = addSprite(L, "Bettle_CompareBtn_1.png", designPoint(320, 645), 0);
    compareButton->setGlobalZOrder(2);
    winMark = addSprite(L, "Char_Win.png", designPoint(170, 1010), 1);
    winMark->setScaleX(0);
    winMark->setGlobalZOrder(2);
    loseMark = addSprite(L, "Char_Lose.png", designPoint(510, 1010), 1);
    loseMark->setScaleX(0);
    loseMark->setGlobalZOrder(2);

    const Vec2 boxPlaces[3] = {{}, designPoint(160, 580), designPoint(500, 580)};
    for (int i = 1; i <= 2; ++i) {
        pointBoxes[i] = addSprite(L, "Point_Box_1.png", boxPlaces[i], 1);
        pointBoxes[i]->setVisible(false);
        pointBoxes[i]->setGlobalZOrder(2);
    }
    for (int i = 1; i <= 2; ++i) {
        pointLabels[i] = addLabel(pointBoxes[i], "10", "BRITANIC.TTF", 40, {47, 41});
        pointLabels[i]->setVisible(false);
        pointLabels[i]->setGlobalZOrder(2);
    }

    // Letters 3 and 4 are the same picture (the double N).
    static constexpr int kLetterPictures[7] = {0, 1, 2, 3, 3, 4, 5};
    static constexpr float kLetterX[7] = {0, 112, 210, 293, 392, 487, 580};
    static constexpr float kLetterY[7] = {0, 579, 576, 576, 570, 569, 568};
    for (int k = 1; k <= 6; ++k) {
        Sprite* letter = addSprite(L, format("Winner_Word_%d.png", kLetterPictures[k]), designPoint(325, 165), 1);
        letter->setPosition(kLetterX[k] * rx - 15, kLetterY[k] * ry);
        letter->setVisible(false);
        letter->setGlobalZOrder(float(9 - k));
        winnerLetters[k] = letter;
    }

    const float ls = layoutScale();
    winnerStars = addStoppedParticles(L, "WinnerStarParticle.plist", designPoint(320, 270), ls, 30, 4);
    winnerSparkle = addStoppedParticles(L, "WinnerStarPart.plist", designPoint(350, 570), ls, 30, 7);
    characterStars = addStoppedParticles(L, "WinCharStarParticle.plist", designPoint(320, 1300), ls, 30, 7);

    nextButton = addSprite(L, "Bettle_Next.png", designPoint(320, 170), 1);
    nextButton->setOpacity(254);
    nextButton->setVisible(false);
    nextButton->setGlobalZOrder(2);

    oppTimingPopup = addSprite(L, "Opp_TimingPopup.png", designPoint(480, 580), 0);
    oppTimingAvatar = addSprite(L, avatarPicture(OppositeBattleAvatar), designPoint(475, 565), 0);
    oppTimeLabel = addColouredLabel(L, "1:30", 20, {0, 43, 194}, designPoint(570, 470));
    oppTimeLabel->setScale(0);

    pointBoxTargets[1] = designPoint(160, 580);
    pointBoxTargets[2] = designPoint(500, 580);

    OppositeRandomLook();
}

// The opponent's look: exactly one of the outfits 1 to 3, always a hairstyle and lips, and one chance in
// two for every other outfit and makeup part, drawn in that order.
void PlayArea::OppositeRandomLook() {
    model::Look look;
    const int o = randomInt(1, 3);
    look.wear(o, randomInt(1, itemCount[o]));
    look.wear(4, randomInt(1, itemCount[4]));
    for (int d = 5; d <= 9; ++d)
        if (randomInt(1, 2) == 1) look.wear(d, randomInt(1, itemCount[d]));
    for (int m = 1; m <= 10; ++m) {
        const int c = kBackgroundCategory + m;
        if (m == 2 || randomInt(1, 2) == 1) look.wear(c, randomInt(1, itemCount[c]));
    }
    opponentLook = look;
    opponentRig.show(look);
}
