// Scoring a look and the score board: the board is built hidden above the screen with the scene;
// ScoreCalaculate awards the game's coins and statistics and drops the board in with its reveal.
#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "play/PlayArea.h"
#include "play/PlayAreaKit.h"

using namespace stage;
using namespace play;

namespace {

// The look score range for the number of categories worn.
std::pair<int, int> lookScoreRange(int worn) {
    // Each limit belongs to the lower band: 4 worn gives {2, 3}, 5 gives {4, 5}, 10 gives {6, 8},
    // and 11 or more gives {8, 10}.
    if (worn <= 4) return {2, 3};
    if (worn <= 7) return {4, 5};
    if (worn <= 10) return {6, 8};
    return {8, 10};
}

} // namespace

// Builds the board with its parts in their starting states: title 1000 above its place, panel at
// scale 0, light at 0 percent, rays and buttons hidden. ScoreCalaculate and ScoreReveal animate
// from exactly these values, so a change here needs its match there.
void PlayArea::ScoreLayercreate() {
    const float fit = fitScale();
    scoreLayer = addPlainLayer(this, fit, 500, 1500);
    scoreBackground = addSprite(scoreLayer, "Preview_BG.png", designPoint(320, 568), 1);
    {
        auto light = ProgressTimer::create(Sprite::create("Preview_BGLight.png"));
        light->setType(ProgressTimer::Type::Bar);
        light->setMidpoint({0, 1});
        light->setBarChangeRate({0, 1});
        light->setPercentage(0);
        light->setPosition(designPoint(320, 568));
        scoreLight = scoreLayer->add(std::move(light));
    }
    scoreTitle = addSprite(scoreLayer, "Score_Title.png", designPoint(330, 1028) + Vec2(0, 1000), 1);
    scoreRays = addSprite(scoreLayer, "ScoreRoundAnimation.png", designPoint(313, 847), 1);
    scoreRays->setVisible(false);
    scorePanel = addSprite(scoreLayer, "preview_Score_Panel.png", designPoint(320, 290), 0, 5);
    {
        LabelStyle style;
        style.font = "BRITANIC.TTF";
        style.size = 35;
        style.textColor = Color4B(246, 255, 56);
        style.shadow = true;
        style.shadowColor = Color4B(0, 0, 0, 255);
        style.shadowOffset = {2, -2};
        style.shadowBlur = 0;
        auto l = Label::create("0/10", style);
        l->setPosition(462, 270);
        scoreLabel = scorePanel->add(std::move(l));
    }
    scoreCoinIcon = addSprite(scorePanel, "preview_Score_PanelCoin.png", {364, 157}, 1);
    roundCoinLabel = addLabel(scorePanel, "0", "BRITANIC.TTF", 40, {285, 155});
    extraCoinButton = addSprite(scoreLayer, "preview_GetExtraCoinBtn_1.png", designPoint(320, 200), 1, 5);
    extraCoinButton->setVisible(false);
    // The pulse runs from creation, even while the button is hidden, so ScoreReveal only has to
    // show it.
    extraCoinButton->runAction(act::repeatForever(act::seq(act::easeBackOut(act::scaleTo(0.8f, 1.15f)),
                                                           act::easeBackIn(act::scaleTo(0.6f, 1)))));
    continueButton = addSprite(scoreLayer, "ScoreContinueBtn.png", designPoint(320, 80), 1, 5);
    continueButton->setVisible(false);
    {
        auto burst = ParticleSystem::create("ComplateLastPartical.plist");
        burst->setPosition(designPoint(320, 1500));
        burst->setScale(fit);
        scoreBurst = scoreLayer->add(std::move(burst), 10);
        // A particle system emits as soon as it is created; it is stopped here and restarted by
        // ScoreReveal together with the finish sound.
        scoreBurst->stopSystem();
    }
}

// Awards the coins, works out the score and starts the board's entry. It is meant to run once per
// scene: wornCount adds to its old value and the tallies are added again on each call. In a
// battle, battleFinalScore must be settled beforehand.
void PlayArea::ScoreCalaculate() {
    model::Progress tallies = progress();
    state_.scoreOpen = true;
    roundCoins = randomInt(50, 100);
    if (state_.isSingle()) {
        playOnUnsaved(tallies.add(Tally::SingleEarned, roundCoins));
        playOnUnsaved(tallies.add(Tally::SinglePlayed, 1));
    } else {
        playOnUnsaved(tallies.add(Tally::BattleEarned, roundCoins));
    }
    // An entry of 0 means nothing is worn in that category, so the count is of categories, not of
    // item numbers.
    for (int c = 1; c <= kCategories; ++c)
        if (DressupSetItem[c] != 0) wornCount += 1;
    const auto [lo, hi] = lookScoreRange(wornCount);
    lookScore = randomInt(lo, hi);
    // Only a single game keeps the random score and adds it to the sum. A battle replaces it with
    // the result of its rounds.
    if (state_.isSingle()) {
        playOnUnsaved(tallies.add(Tally::ScoreSum, lookScore));
    } else {
        lookScore = battleFinalScore;
    }

    // The whole layer jumps into place at once; the visible entry comes from the title and the
    // character moving in afterwards.
    scoreLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    scoreTitle->runAction(act::seq(act::delay(0.5f), act::moveTo(0.2f, designPoint(330, 1028))));

    // The player's look comes onto the board from the right.
    character->reparent(scoreLayer, 0);
    // The character is already a child of the board, so this scale and the position below are in
    // the board's coordinates.
    character->setScale(0.3f);
    character->setPosition(designPoint(295, 560) + Vec2(1000, 0));
    playEffect("Panel Entry.mp3");
    // The character lands after 1 s (0.5 waiting, 0.5 moving), and the landing starts ScoreReveal,
    // so the times in there count from that moment.
    character->runAction(act::seq(act::delay(0.5f), act::easeBackOut(act::moveTo(0.5f, designPoint(295, 560))),
                                  act::call([this] { ScoreReveal(); })));

    roundCoinLabel->setString(format("%d", roundCoins));
    if (state_.isSingle()) {
        scoreLabel->setString(format("%d/10", lookScore));
    } else {
        // A battle's final score counts up, one point every 0.2 s.
        for (int i = 1; i <= lookScore; ++i) {
            // Each number has its own delayed action, all started together: 1 shows at 2.2 s and 7
            // at 3.4 s. The panel is full size by 1.3 s, so the count is seen from its start. With
            // a score of 0 no action runs and the label keeps its 0/10.
            scoreLabel->runAction(act::seq(act::delay(2 + 0.2f * i), act::call([this, i] {
                                               playEffect("ScoreCount.mp3");
                                               scoreLabel->setString(format("%d/10", i));
                                           })));
        }
    }
}

// Shows the rest of the board once the character stands on it. Counted from ScoreCalaculate, the
// extra coin button and the burst come at 1.8 s and the continue button at 4 s, which is also when
// a battle count up to 10 reaches its last number.
void PlayArea::ScoreReveal() {
    const float fit = fitScale();
    scoreRays->setVisible(true);
    scoreRays->runAction(act::repeat(act::rotateTo(10, 720), 4294967295u));
    scoreLight->runAction(act::progressTo(0.3f, 100));
    scorePanel->runAction(act::scaleTo(0.3f, fit));
    extraCoinButton->runAction(act::seq(act::delay(0.8f), act::show(), act::call([this] {
                                            scoreBurst->resetSystem();
                                            playEffect("LvlFinishSFX_1.mp3");
                                        })));
    continueButton->runAction(act::seq(act::delay(3), act::show()));
}
