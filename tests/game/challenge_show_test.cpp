// The runway scene: the five looks walk one after another, then every look's card with the judges'
// stars and reasons, then the podium and the ribbon; the show's music over the game's quietened one,
// and DONE back to the scene below as it was.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "atelier/AtelierScene.h"
#include "challenge/BriefPicker.h"
#include "challenge/ChallengePanel.h"
#include "challenge/Runway.h"
#include "challenge/Show.h"
#include "support/app_support.h"

namespace {

challenge::Show aShow() {
    model::Look player;
    for (auto [c, i] : {std::pair{1, 4}, {4, 2}, {6, 2}, {18, 1}, {12, 3}, {5, 1}}) player.wear(c, i);
    return challenge::stageShow(*challenge::findBrief(8), player, 11);
}

challenge::Runway* runwayOf(GameHarness& h) {
    return h.scene() ? dynamic_cast<challenge::Runway*>(h.scene()->children().front().get()) : nullptr;
}

std::vector<std::string> shownTexts(GameHarness& h) {
    std::vector<std::string> out;
    for (const NodeInfo& n : h.nodeList())
        if (n.hasText && n.visible && !n.text.empty()) out.push_back(n.text);
    return out;
}

bool shows(GameHarness& h, const std::string& text) {
    for (const auto& t : shownTexts(h))
        if (t == text) return true;
    return false;
}

} // namespace

TEST(ChallengeRunway, EveryLookWalksThenEveryCardThenThePodiumAndDoneGoesBack) {
    GameHarness h(testOptions());
    h.launch();
    h.wait(0.5);
    const challenge::Show show = aShow();
    stage::Director::get().pushScene(challenge::Runway::createScene(show));
    h.frames(2);
    challenge::Runway* r = runwayOf(h);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(h.sceneName(), "Runway");
    // The show's music loops over the game's, which is only quietened.
    const auto loops = h.audio().activeLoops();
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].second, "BG.mp3");
    EXPECT_EQ(stage::Director::get().audio().backgroundMusicVolume(), 0.0f);

    // Each look walks in turn, after the lights come up: in from the back, growing as she comes to the
    // front, turned on the way out.
    h.wait(challenge::Runway::leadSeconds());
    const double one = (challenge::Runway::walkSeconds() - challenge::Runway::leadSeconds()) / 5;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r->phase(), challenge::Runway::Phase::Walking);
        EXPECT_EQ(r->current(), k);
        const std::string who = show.looks[size_t(k)].who == "player" ? "You" : show.looks[size_t(k)].who;
        EXPECT_TRUE(shows(h, who + "  (" + std::to_string(k + 1) + " of 5)"));
        h.wait(2.2);
        const stage::Node* walker = nullptr;
        for (const NodeInfo& n : h.nodeList())
            if (n.picture == "PlayAreaCharcter.png" && n.visible) walker = n.node;
        ASSERT_NE(walker, nullptr);
        EXPECT_GT(walker->scaleX(), 0.2f) << "at the front";
        h.wait(one - 2.2 - 0.8);
        EXPECT_LT(walker->scaleX(), 0) << "turned to walk out";
        h.wait(0.8);
    }
    // Then every look's card: each judge's reason for that look.
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(r->phase(), challenge::Runway::Phase::Verdicts);
        EXPECT_EQ(r->current(), k);
        for (const challenge::JudgeCard& j : show.judges) EXPECT_TRUE(shows(h, j.reasons[size_t(k)])) << j.reasons[size_t(k)];
        h.wait(challenge::Runway::verdictSeconds() / 5);
    }
    ASSERT_EQ(r->phase(), challenge::Runway::Phase::Podium);
    EXPECT_TRUE(shows(h, show.ribbon != challenge::Ribbon::None ? "You won the " + std::string(challenge::ribbonName(show.ribbon)) + " ribbon!"
                                     : std::to_string(show.player().place) + "th place: no ribbon this time"));
    for (const char* place : {"1st", "2nd", "3rd"}) EXPECT_TRUE(shows(h, place));
    int onPodium = 0;
    for (const NodeInfo& n : h.nodeList()) onPodium += n.picture == "PlayAreaCharcter.png" && n.visible;
    EXPECT_EQ(onPodium, 3);

    h.tap(320, 75);  // DONE
    h.frames(2);
    EXPECT_EQ(h.sceneName(), "TestScreen");
    EXPECT_TRUE(h.audio().activeLoops().empty());
    EXPECT_FLOAT_EQ(stage::Director::get().audio().backgroundMusicVolume(), MusicSound);
}

TEST(ChallengeRunway, ATapHurriesTheShowOnAndTheBackKeyLeaves) {
    GameHarness h(testOptions());
    h.launch();
    stage::Director::get().pushScene(challenge::Runway::createScene(aShow()));
    h.frames(2);
    challenge::Runway* r = runwayOf(h);
    ASSERT_NE(r, nullptr);
    h.tap(320, 600);  // before the first look has come in
    h.frames(1);
    EXPECT_EQ(r->phase(), challenge::Runway::Phase::Verdicts);
    EXPECT_EQ(r->current(), 0);
    h.wait(challenge::Runway::leadSeconds());
    EXPECT_EQ(r->phase(), challenge::Runway::Phase::Verdicts) << "the lead's end does not start the walk again";
    h.tap(320, 600);
    h.frames(1);
    EXPECT_EQ(r->current(), 1);
    for (int k = 0; k < 4; ++k) h.tap(320, 600);
    h.frames(1);
    EXPECT_EQ(r->phase(), challenge::Runway::Phase::Podium);
    h.keyBack();
    h.frames(2);
    EXPECT_EQ(h.sceneName(), "TestScreen");
}

// The atelier's own way in: STYLE CHALLENGE opens the briefs, > browses, START begins the shown one with
// its card over the atelier and the strip at the foot; SUBMIT says what the code still asks for.
TEST(ChallengeRunway, ThePlayerPicksABriefInTheAtelierAndSubmitIsRefusedNamingWhatIsMissing) {
    GameHarness h(testOptions());
    h.launch();
    atelier::AtelierScene::open({});
    h.frames(2);
    ASSERT_NE(atelier::AtelierScene::current(), nullptr);
    h.tap(320, 62);  // STYLE CHALLENGE
    h.frames(1);
    auto* a = atelier::AtelierScene::current();
    ASSERT_NE(a->briefPicker(), nullptr);
    EXPECT_TRUE(shows(h, "1 of " + std::to_string(challenge::briefs().size())));
    EXPECT_TRUE(shows(h, std::string(challenge::findBrief(1)->title)));
    // The keys browse it too, and the back key closes it, not the atelier.
    EXPECT_TRUE(a->key(atelier::Key::Right));
    h.frames(1);
    EXPECT_TRUE(shows(h, std::string(challenge::findBrief(2)->title)));
    h.keyBack();
    h.frames(2);
    EXPECT_EQ(a->briefPicker(), nullptr);
    ASSERT_EQ(atelier::AtelierScene::current(), a);
    h.tap(320, 62);
    h.frames(1);
    ASSERT_NE(a->briefPicker(), nullptr);
    h.tap(550, 780);  // >
    h.tap(550, 780);
    h.frames(1);
    EXPECT_TRUE(shows(h, std::string(challenge::findBrief(3)->title)));
    EXPECT_TRUE(shows(h, "No ribbon yet"));
    h.tap(430, 310);  // START
    h.frames(2);
    EXPECT_EQ(a->briefPicker(), nullptr);
    challenge::ChallengePanel* panel = a->challenge();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->challenge().brief().id, 3);
    EXPECT_TRUE(panel->cardShown());
    EXPECT_TRUE(shows(h, "Dress code:"));
    h.tap(320, 568);  // the card goes at a tap
    h.frames(1);
    EXPECT_FALSE(panel->cardShown());
    EXPECT_TRUE(shows(h, "5:00"));
    h.wait(2);
    EXPECT_TRUE(shows(h, "4:58"));
    h.tap(570, 58);  // SUBMIT
    h.frames(1);
    EXPECT_TRUE(shows(h, "The dress code still asks for a gown, a necklace and a formal piece"));
    EXPECT_FALSE(panel->challenge().ended());
    // A gown (formal) and a necklace meet it all: SUBMIT starts the show.
    std::string why;
    ASSERT_TRUE(a->wear(3, 1, &why)) << why;
    ASSERT_TRUE(a->wear(17, 1, &why)) << why;
    h.tap(570, 58);
    h.frames(2);
    EXPECT_EQ(h.sceneName(), "Runway");
    ASSERT_TRUE(challenge::lastShow().has_value());
    EXPECT_EQ(challenge::lastShow()->brief, 3);
    EXPECT_EQ(challenge::lastShow()->player().unmet, 0);
}
