// The battle view: the opponent's timing popup, its entry, the three rounds with cards and stars, the
// totals, the winner and the record of a won battle. Every step is an action chain on the battle nodes;
// each step's end starts the next, so no two rounds overlap.
#include "app/GameApp.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "platform/Analytics.h"
#include "play/PlayArea.h"

using namespace stage;

namespace {

// infoButton carries the win effect's pending repeat under this tag, so that Next can cancel it alone.
constexpr int kWinRepeatTag = 0x3117;

AudioEngine& audio() { return Director::get().audio(); }

// Score range of a round for the count that selects it; the same rule for both sides.
int drawRoundScore(int round, int count) {
    switch (round) {
    case 1:
        if (count >= 4) return randomInt(6, 8);
        if (count >= 2) return randomInt(3, 5);
        return randomInt(1, 2);
    case 2:
        if (count >= 4) return randomInt(6, 8);
        if (count == 3) return randomInt(3, 5);
        return randomInt(1, 2);
    default:
        return count == 3 ? randomInt(3, 8) : randomInt(1, 2);
    }
}

int countWorn(std::initializer_list<int> categories) {
    int n = 0;
    for (int c : categories) n += DressupSetItem[c] != 0;
    return n;
}

// The opponent's layers of those categories that show (a makeup layer always does, bare or not).
int countVisible(const rig::CharacterRig& opponent, std::initializer_list<int> categories) {
    int n = 0;
    for (int c : categories) n += opponent.layer(c) && opponent.layer(c)->isVisible();
    return n;
}

// Counts a total up to v, one point every 0.2 s with a small pop.
void countUp(Label* label, int v, const char* fmt) {
    for (int k = 1; k <= v; ++k) {
        std::string text = format(fmt, k);
        label->runAction(act::seq(act::delay(0.2f * k), act::call([label, text] { label->setString(text); }),
                                  act::scaleTo(0.1f, 1.1f), act::scaleTo(0.1f, 1)));
    }
}

} // namespace

// ---- opening

void PlayArea::BettleViewOpen() {
    // Once per room: the bars answer under the open view, and the preview button's place (or the wait
    // popup it reopens there) would otherwise start a second battle over the first.
    if (state_.battleResultOpen) return;
    state_.battleResultOpen = true;
    // The look is in: a time video still being watched would restart the stopped clock under the
    // battle and open the time-up popup over it, so its 20 s are no longer owed.
    if (state_.pendingReward == model::Reward::MoreTime) state_.pendingReward = model::Reward::None;
    model::Progress tallies = progress();
    playOnUnsaved(tallies.add(Tally::BattlePlayed, 1));
    playOnUnsaved(tallies.add(Tally::EarlyBattles, 1));

    battleLayer->setScale(0);
    battleLayer->runAction(act::seq(act::easeElasticIn(act::scaleTo(0.1f, fitScale()), 0.3f), act::call([this] {
        character->reparent(battleLayer, 0);
        character->setScale(0.28f);
        character->setPosition(designPoint(148, 575));
        if (state_.opponentDone) {
            unscheduleTimerCounter();
            audio().stopEffect(bellEffect);
            audio().stopAllEffects();
            OppositeCharEnter();
        } else {
            ringSpinner->resume();
            OppBetlTimePopupOpn();
        }
    })));
}

// The opponent is still dressing: a 7 s wait with the countdown running on.
void PlayArea::OppBetlTimePopupOpn() {
    const float fs = fitScale();
    playEffect("pop up Window open.mp3");
    lockTouches(bgSprite, 0.6f);
    oppTimeLabel->runAction(act::easeBackOut(act::scaleTo(0.5f, fs)));
    oppTimingAvatar->runAction(act::easeBackOut(act::scaleTo(0.5f, fs)));
    oppTimingPopup->runAction(act::seq(
        act::easeBackOut(act::scaleTo(0.5f, fs)),
        act::call([] { audio().playEffect("TimeCountDownSFX.mp3", true, 1, 0, 1); }), act::delay(5),
        act::call([] {
            audio().stopAllEffects();
            playEffect("BellSfx.mp3");
        }),
        act::delay(1.5f), act::call([this] {
            unscheduleTimerCounter();
            audio().stopEffect(bellEffect);
            audio().stopAllEffects();
            ringSpinner->pause();
            oppTimeLabel->runAction(act::easeBackOut(act::scaleTo(0.5f, 0)));
            oppTimingAvatar->runAction(act::easeBackOut(act::scaleTo(0.5f, 0)));
            oppTimingPopup->runAction(act::seq(act::call([] { playEffect("pop up Window close.mp3"); }),
                                               act::easeBackIn(act::scaleTo(0.8f, 0)),
                                               act::call([this] { OppositeCharEnter(); })));
        })));
}

// The opponent walks in and the score panels rise; round 1 starts 2.5 s later.
void PlayArea::OppositeCharEnter() {
    versusSign->setVisible(true);
    playEffect("BonuseSFX.mp3");
    versusSign->runAction(act::scaleTo(0.5f, 1, 1));
    opponent->runAction(act::seq(act::easeBackOut(act::moveTo(0.5f, designPoint(485, 575))), act::delay(0.5f),
                                     act::call([this] {
                                         playEffect("NewEntrySFX.mp3");
                                         rightScorePanel->runAction(act::seq(
                                             act::moveTo(0.5f, designPoint(480, 75)), act::delay(1)));
                                         leftScorePanel->runAction(act::seq(
                                             act::moveTo(0.5f, designPoint(160, 75)), act::delay(1),
                                             act::call([this] { ScoreBoxEffect(); })));
                                     })));
}

// ---- one round

void PlayArea::ScoreBoxEffect() {
    const int r = clampIndex(state_.round, 1, 3);
    if (First3TimeMyAvatarWin <= 3) {
        // The first battles are always won.
        myRoundScore = randomInt(7, 10);
        oppRoundScore = randomInt(5, 6);
    } else {
        if (r == 1) {
            myCount[1] = countWorn({11, 12, 13, 14, 15, 16, 20});
            oppCount[1] = countVisible(opponentRig, {11, 12, 13, 14, 15, 16, 20});
        } else if (r == 2) {
            myCount[2] = countWorn({1, 2, 3, 4, 5, 6, 7, 8, 9});
            oppCount[2] = countVisible(opponentRig, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        } else {
            myCount[3] = countWorn({17, 18, 19}) ? 3 : 0;
            oppCount[3] = countVisible(opponentRig, {17, 18, 19}) ? 3 : 0;
        }
        myRoundScore = drawRoundScore(r, myCount[r]);
        oppRoundScore = drawRoundScore(r, oppCount[r]);
        // The player takes every tie, and the cards never show one.
        if (oppRoundScore == myRoundScore) oppRoundScore = myRoundScore - 1;
    }
    pointLabels[1]->setString(format("%d", myRoundScore));
    pointLabels[2]->setString(format("%d", oppRoundScore));

    playEffect("EntrySFX.mp3");
    const float fs = fitScale();
    compareButton->runAction(act::seq(act::easeBackOut(act::scaleTo(0.5f, fs * 1.2f)), act::scaleTo(0.5f, fs),
                                      act::call([this] { roundCardFlip(); }), act::delay(1.7f),
                                      act::call([this] { roundStar(); }), act::delay(3),
                                      act::call([this] { roundEnd(); }), act::delay(0.5f), act::call([this] {
                                          if (state_.round != 4)
                                              ScoreBoxEffect();
                                          else
                                              battleResult();
                                      })));
}

// 1.0 s into a round: both point boxes fly to their places and turn over.
void PlayArea::roundCardFlip() {
    playEffect("PageMoveSFX.mp3");
    for (int i = 1; i <= 2; ++i) {
        Label* label = pointLabels[i];
        pointBoxes[i]->setVisible(true);
        pointBoxes[i]->runAction(act::seq(act::jumpTo(0.7f, pointBoxTargets[i], 100, 1), act::scaleTo(0.5f, 0, 1),
                                          act::call([label] { label->setVisible(true); }),
                                          act::easeBackOut(act::scaleTo(0.5f, 1, 1))));
    }
    infoButton->runAction(act::seq(act::delay(0.7f), act::call([] { playEffect("TapCardFlip.mp3"); })));
}

// 2.7 s into a round: a star flies from the round's winner to its row of stars.
void PlayArea::roundStar() {
    const bool oppWins = myRoundScore < oppRoundScore;
    Sprite* box;
    Sprite* slot;
    ParticleSystem* burst;
    Vec2 to;
    if (oppWins) {
        oppStars = clampIndex(oppStars + 1, 1, 3);
        box = pointBoxes[2];
        slot = oppScoreStars[oppStars];
        burst = oppStarBursts[oppStars];
        to = designPoint(485, 978);
    } else {
        myStars = clampIndex(myStars + 1, 1, 3);
        box = pointBoxes[1];
        slot = myScoreStars[myStars];
        burst = myStarBursts[myStars];
        to = designPoint(158, 977);
    }
    auto s = Sprite::create("ScoreStar.png");
    s->setGlobalZOrder(5);
    s->setPosition(box->position());
    Sprite* star = bgLayer->add(std::move(s));
    playEffect("BonuseSFX.mp3");
    star->runAction(act::repeatForever(act::rotateBy(0.2f, 360)));
    star->runAction(act::seq(act::together(act::moveTo(0.5f, to), act::scaleTo(0.5f, 4)), act::call([slot, burst] {
                                 slot->setVisible(true);
                                 slot->runAction(act::seq(act::scaleTo(0.5f, 1), act::call([burst] {
                                                              burst->resetSystem();
                                                              playEffect("CoinBonus.mp3");
                                                          })));
                             }),
                             act::removeSelf(true)));
}

// 5.7 s into a round: the next round's button, or the totals after the third.
void PlayArea::roundEnd() {
    state_.round += 1;
    if (state_.round == 4)
        battleTotals();
    else
        compareButton->setPicture(format("Bettle_CompareBtn_%d.png", state_.round));
    compareButton->setScale(0);
    for (int i = 1; i <= 2; ++i) {
        pointLabels[i]->setVisible(false);
        pointBoxes[i]->setVisible(false);
        pointBoxes[i]->setPosition(designPoint(325, 165));
        pointBoxes[i]->setPicture("Point_Box_1.png");
    }
}

void PlayArea::battleTotals() {
    const int n = randomInt(8, 10);
    const int m = randomInt(5, 7);
    audio().playEffect("CoinAdSFX.mp3", true, 1, 0, 1);
    state_.battleTotal = myStars >= oppStars ? n : m;
    if (myStars >= oppStars) {
        battleFinalScore = n;
        countUp(leftScoreLabel, n, "%d/10");
        countUp(rightScoreLabel, m, "%d/10");
    } else {
        countUp(rightScoreLabel, n, " %d/10");
        countUp(leftScoreLabel, m, "%d/10");
    }
}

// ---- result

void PlayArea::battleResult() {
    playEffect("Sparkle_5.mp3");
    versusSign->runAction(act::fadeTo(0.5f, 0));
    rightScorePanel->runAction(act::seq(act::delay(3.5f), act::moveTo(0.5f, designPoint(480, 75) - Vec2(0, 500))));
    leftScorePanel->runAction(act::seq(
        act::delay(2), act::call([this] {
            for (int i = 1; i <= 3; ++i) {
                myScoreStars[i]->setVisible(false);
                oppScoreStars[i]->setVisible(false);
            }
            audio().stopAllEffects();
        }),
        act::delay(1.5f), act::call([] { playEffect("EntrySFX.mp3"); }), act::easeBackIn(act::scaleTo(0.5f, 0, 0)),
        act::call([this] {
            const bool won = myStars > oppStars;
            if (won) {
                SetUseProfileValue();
            } else {
                // The marks change sides: the win mark goes over the opponent.
                winMark->setPosition(designPoint(510, 1010));
                loseMark->setPosition(designPoint(170, 1010));
            }
            infoButton->runAction(act::seq(act::delay(0.5f), act::call([this, won] { battleWinner(won); })));
        })));
}

void PlayArea::battleWinner(bool won) {
    playEffect("Sparkle_WinSFX.mp3");
    winMark->runAction(act::easeElasticOut(act::scaleTo(0.5f, 1, 1), 0.3f));
    loseMark->runAction(act::seq(
        act::easeElasticOut(act::scaleTo(0.5f, 1, 1), 0.3f), act::delay(1),
        act::call([this] { winMark->runAction(act::fadeTo(0.5f, 0)); }), act::fadeTo(0.5f, 0), act::delay(0.7f),
        act::call([this, won] {
            playEffect("cheer.mp3");
            Sprite* winner = won ? character : opponent;
            Sprite* loser = won ? opponent : character;
            loser->runAction(act::moveBy(0.5f, {won ? 1000.0f : -1000.0f, 0}));
            if (won) state_.battleWon = true;
            winner->runAction(act::seq(
                act::moveTo(0.5f, {designPoint(320, 0).x, winner->positionY()}), act::call([this, won] {
                    playEffect(won ? "LvlFinishSFX_1.mp3" : "LvlFinishSFX_2.mp3");
                    winnerSparkle->resetSystem();
                    characterStars->resetSystem();
                    WinEffect();
                    state_.battleJudged = true;
                    nextButton->setVisible(true);
                    nextButton->setOpacity(255);
                    nextButton->runAction(act::repeatForever(
                        act::seq(act::easeBackOut(act::scaleTo(0.5f, 1.1f)), act::scaleTo(0.4f, 1))));
                    winnerStars->runAction(act::seq(act::delay(0.5f), act::call([this] {
                                                        winnerStars->resetSystem();
                                                        playEffect("LvlFinishSFX_1.mp3");
                                                    })));
                })));
        })));
}

// The winner letters pop in one after another, again every 3 s until Next.
void PlayArea::WinEffect() {
    analytics().logEvent("MultiPlayerPlayAreaEnd");
    for (int k = 1; k <= 6; ++k)
        winnerLetters[k]->runAction(
            act::seq(act::delay(0.1f * k), act::show(), act::scaleTo(0, 2), act::scaleTo(0.3f, 1)));
    auto again = act::seq(act::delay(3), act::call([this] { WinEffect(); }));
    again->setTag(kWinRepeatTag);
    infoButton->runAction(std::move(again));
}

// A won battle raises the win count; every tenth win from the 32nd on raises the level too.
void PlayArea::SetUseProfileValue() {
    // Counted on from the stored values.
    model::Progress tallies = progress();
    tallies.reload(Tally::BattleWins);
    playOnUnsaved(tallies.add(Tally::BattleWins, 1));
    const int level = tallies.reload(Tally::Level);
    // Until a level-up the tag shows the level for the rest of the run; the store keeps its own.
    tallies.setForRun(Tally::LevelTag, level);
    const int wins = tallies[Tally::BattleWins];
    if (wins >= 23 && wins % 10 == 2) {
        playOnUnsaved(tallies.add(Tally::Level, 1));
        playOnUnsaved(tallies.set(Tally::LevelTag, model::saturatingAdd(tallies[Tally::Level], 1)));
    }
}

// The Next button of a won battle: the letters stop and go, and the pending repeat is cancelled.
void PlayArea::WinEffectStop() {
    infoButton->stopActionByTag(kWinRepeatTag);
    for (int k = 1; k <= 6; ++k) {
        winnerLetters[k]->stopAllActions();
        winnerLetters[k]->setVisible(false);
    }
}
