// Looks saved and worn in the game, on the harness: from the dressing room, the score board and a
// battle's result; kept across a restart; worn again with owned and locked items and the background
// while the dressing room's own rules hold and nothing is bought; and what a room scores and saves after
// an earlier game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cmath>
#include <set>

#include "support/looks_support.h"
#include "support/battle_support.h"
#include "looks/Card.h"
#include "looks/Lookbook.h"
#include "model/Palette.h"
#include "render/Canvas.h"
#include "rig/CharacterRig.h"
#include "rig/Recolour.h"
#include "screens/LevelScreen.h"
#include "support/play_support.h"

using looks::Lookbook;
using looks::Mode;

namespace {

class LooksInGame : public PlayFixture {
public:
    std::unique_ptr<Lookbook> book;

    // `before` is handed on to start, for globals and settings that must be in place for the
    // room's start. The book comes after start because its folder is asked of the harness.
    void startRoom(bool single = true, std::function<void()> before = {}) {
        start(single, std::move(before));
        book = std::make_unique<Lookbook>(h->dataDir());
    }

    looks::Look save() {
        std::string why;
        auto look = book->saveShown(&why);
        EXPECT_TRUE(look) << why;
        return look.value_or(looks::Look{});
    }
    std::string refusal() {
        std::string why;
        EXPECT_FALSE(book->saveShown(&why));
        return why;
    }
    // A look put straight into the lookbook, with the card the game would draw.
    int64_t keep(const looks::Look& look) { return lookstest::keepWithCard(*book, look); }
    // Launches on the level screen; `before` runs once the saved state is loaded.
    void startOnLevelScreen(uint64_t seed, std::function<void()> before = {}) {
        HarnessOptions o = battleflow::fromLevelScreen(seed);
        o.firstScene = [before] {
            if (before) before();
            return LevelScreen::createScene();
        };
        h = std::make_unique<GameHarness>(o);
        h->launch();
        book = std::make_unique<Lookbook>(h->dataDir());
    }
    // From the level screen into single play, its first info popup closed.
    void singlePlay() {
        h->wait(3.4);  // the buttons answer once their first pulse has ended
        ASSERT_TRUE(h->tappic("LS_Level_1.png"));
        ASSERT_TRUE(battleflow::waitForScene(*h, "PlayArea", 2));
        enterSingle();
    }
    // A single game's look submitted, and back to the level screen through the score board.
    void submitAndContinue() {
        tapNode(pa()->submitButton);
        ASSERT_TRUE(battleflow::waitFor(*h, [this] { return pa()->continueButton->isVisible(); }, 6));
        h->wait(0.1);
        ASSERT_TRUE(h->tappic("ScoreContinueBtn.png"));
        ASSERT_TRUE(battleflow::waitForScene(*h, "LevelScreen", 8));
    }
    std::map<std::string, stage::SettingValue> unlocks() {
        std::map<std::string, stage::SettingValue> out;
        for (auto& [k, v] : h->store().entries())
            if (k.rfind("DressupCoin_", 0) == 0) out[k] = v;
        return out;
    }
};

// The exclusive outfits' rule, and the character's layers showing what DressupSetItem says.
void expectRulesHold(PlayArea* p) {
    int exclusive = 0;
    for (int d = 1; d <= 3; ++d) exclusive += DressupSetItem[d] != 0;
    EXPECT_LE(exclusive, 1);
    for (int d = 1; d <= 3; ++d)
        if (DressupSetItem[d]) {
            EXPECT_TRUE(p->rig.layer(d)->isVisible());
            EXPECT_EQ(p->rig.layer(d)->file(), play::dressupPicture(d, DressupSetItem[d]));
            for (int o = 1; o <= 3; ++o)
                EXPECT_TRUE(o == d || !(p->rig.layer(o)->isVisible() || p->rig.overlay(o)->isVisible())) << o;
        }
    for (int d = 4; d <= 9; ++d) EXPECT_EQ(p->rig.layer(d)->file(), play::dressupPicture(d, DressupSetItem[d]));
    for (int m = 1; m <= 10; ++m) EXPECT_EQ(p->rig.layer(10 + m)->file(), play::makeupPicture(m, DressupSetItem[10 + m]));
}

// What the opponent wears: each layer's picture, or "-" where it is hidden.
std::vector<std::string> opponentLook(PlayArea* p) {
    std::vector<std::string> look;
    auto add = [&](stage::Sprite* s) { look.push_back(s->isVisible() ? s->picture() : "-"); };
    for (int d = 1; d <= 9; ++d) add(p->opponentRig.layer(d));
    for (int d = 1; d <= 3; ++d) add(p->opponentRig.overlay(d));
    for (int m = 1; m <= 10; ++m) add(p->opponentRig.layer(10 + m));
    return look;
}

} // namespace

TEST_F(LooksInGame, TheDressingRoomsLookIsSavedWithItsCardAndKeptAcrossARestart) {
    startRoom();
    h->wait(1.5);
    EXPECT_EQ(refusal(), "close the popup first") << "the first info popup is open";
    h->wait(1.5);
    tapNode(pa()->infoCloseButton);
    h->wait(4.0);
    openCategory(2);
    tapItem(3);
    openCategory(12);
    tapItem(2);
    ASSERT_EQ(DressupSetItem[2], 3);
    ASSERT_EQ(DressupSetItem[12], 2);
    h->wait(1);
    const looks::Look saved = save();
    EXPECT_GT(saved.id, 0);
    EXPECT_EQ(saved.mode, Mode::Single);
    for (int c = 1; c <= 20; ++c) EXPECT_EQ(saved.items[c], DressupSetItem[c]) << c;
    EXPECT_EQ(saved.background, pa()->currentLook().background());
    EXPECT_FALSE(saved.score);
    EXPECT_FALSE(saved.won);
    EXPECT_EQ(saved.savedMs, h->nowMillis());
    EXPECT_EQ(saved.cardWidth, looks::kCardWidth);
    EXPECT_EQ(saved.cardHeight, looks::kCardHeight);

    // Nothing of the game changed by saving: no key of the settings store, no node of the scene.
    const auto storeBefore = h->store().entries();
    const size_t nodesBefore = h->nodeList().size();
    save();
    EXPECT_EQ(h->store().entries(), storeBefore);
    EXPECT_EQ(h->nodeList().size(), nodesBefore);

    book.reset();
    h->restart();
    Lookbook again(h->dataDir());
    looks::StoreError err;
    auto all = again.store().list(&err);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].id, saved.id);
    EXPECT_EQ(all[1].items, saved.items);
    std::vector<uint8_t> png;
    ASSERT_TRUE(again.store().card(saved.id, &png, &err));
    stage::Image card;
    ASSERT_TRUE(stage::decodePngData(png, &card));
    EXPECT_EQ(card.width, looks::kCardWidth);
}

TEST_F(LooksInGame, TheScoreBoardsLookCarriesItsScore) {
    startRoom();
    enterSingle();
    openCategory(1);
    tapItem(4);
    tapNode(pa()->submitButton);
    h->wait(0.5);
    ASSERT_TRUE(pa()->state().scoreOpen);
    const looks::Look saved = save();
    EXPECT_EQ(saved.score, pa()->lookScore);
    EXPECT_FALSE(saved.won);
    EXPECT_EQ(saved.items[1], 4);
    EXPECT_EQ(saved.mode, Mode::Single);
}

TEST_F(LooksInGame, AWonBattlesScoreBoardAndALostBattlesResultCarryTheOutcome) {
    {
        // The block ends the first game before the second harness is built.
        GameHarness game(battleflow::fromLevelScreen(3));
        game.launch();
        ASSERT_EQ(battleflow::playBattle(game, false), "");
        PlayArea* p = battleflow::room(game);
        Lookbook b(game.dataDir());
        std::string why;
        auto won = b.saveShown(&why);
        ASSERT_TRUE(won) << why;
        EXPECT_EQ(won->mode, Mode::Battle);
        // An empty optional equals neither true nor false, so this check and the one for the lost
        // battle also prove that an outcome was recorded.
        EXPECT_EQ(won->won, true);
        EXPECT_EQ(won->score, p->battleFinalScore);
        EXPECT_EQ(won->items[1], 1);
    }
    GameHarness game(battletest::battleRoom(40, [] { First3TimeMyAvatarWin = 6; }));
    game.launch();
    PlayArea* p = battleflow::room(game);
    battletest::dressOutfit(game);  // an outfit and nothing else loses rounds 1 and 3
    Lookbook b(game.dataDir());
    std::string why;
    EXPECT_TRUE(b.saveShown(&why)) << "before submitting, the dressing room's look: " << why;
    p->BettleViewOpen();
    game.wait(3);
    EXPECT_FALSE(b.saveShown(&why));
    EXPECT_EQ(why, "the battle is still being judged");
    ASSERT_TRUE(battletest::runToWinner(game, p).finished);
    auto lost = b.saveShown(&why);
    ASSERT_TRUE(lost) << why;
    EXPECT_EQ(lost->won, false);
    ASSERT_TRUE(lost->score);
    // The label shows the score out of ten, so a saved 6 must read "6/10".
    EXPECT_EQ(stage::format("%d/10", *lost->score), p->leftScoreLabel->string());
    looks::StoreError err;
    // One look from before submitting and one from the result; the refused attempt in between left
    // no row.
    EXPECT_EQ(b.store().list(&err).size(), 2u);

    // Elsewhere there is no look to save.
    ASSERT_TRUE(game.tappic("Bettle_Next.png"));
    game.wait(1);
    EXPECT_FALSE(b.saveShown(&why));
    EXPECT_NE(why.find("dressing room"), std::string::npos) << why;
}

TEST_F(LooksInGame, WearingPutsOnOwnedItemsThroughTheDressingRoomsRulesAndBuysNothing) {
    startRoom(true, [] {
        LockManage = true;  // odd items ask for a video
        TotalCoin = 5000;   // enough for every coin-locked item: wearing must still not buy one
        EXPECT_TRUE(settingsStore().setBool(dressupCoinKey(14, 8), true));  // bought earlier
    });
    enterSingle();
    openCategory(1);
    tapItem(2);
    openCategory(11);
    tapItem(3);
    h->wait(1);
    ASSERT_EQ(DressupSetItem[1], 2);
    ASSERT_EQ(DressupSetItem[11], 3);

    looks::Look look;
    look.items[2] = 6;    // a coin-locked top: left off, outfit 1 stays
    look.items[4] = 3;    // free hair
    look.items[5] = 7;    // a video-locked bag
    look.items[12] = 2;   // free lips
    look.items[14] = 8;   // bought before
    look.background = 4;
    const int64_t id = keep(look);

    const int coins = TotalCoin, storedCoins = h->store().getInt("TotalCoin");
    const auto unlocksBefore = unlocks();
    std::string why;
    auto worn = book->wear(id, &why);
    ASSERT_TRUE(worn) << why;
    EXPECT_EQ(worn->worn, (std::vector<int>{4, 12, 14}));
    EXPECT_EQ(worn->locked, (std::vector<int>{2, 5}));
    EXPECT_EQ(worn->background, 4);
    EXPECT_EQ(worn->note, "Still locked, so left off: tops with skirts item 6 (100 coins), handbags item 7 (a video "
                          "unlocks it)");
    EXPECT_FALSE(worn->coloursKept) << "a look in its own colours";
    EXPECT_TRUE(pa()->isTouchLockOn()) << "no tap lands in the middle of the cascade";
    h->wait(4);
    EXPECT_FALSE(pa()->isTouchLockOn());

    EXPECT_EQ(DressupSetItem[1], 2) << "the look's outfit is locked: the worn one stays";
    EXPECT_EQ(DressupSetItem[2], 0);
    EXPECT_EQ(DressupSetItem[4], 3);
    EXPECT_EQ(DressupSetItem[5], 0);
    EXPECT_EQ(DressupSetItem[11], 0) << "the look leaves the eyes bare";
    EXPECT_EQ(DressupSetItem[12], 2);
    EXPECT_EQ(DressupSetItem[14], 8);
    expectRulesHold(pa());
    EXPECT_EQ(pa()->currentLook().background(), 4);
    EXPECT_EQ(pa()->bgSprite->picture(), "PlayAreaBg_4.png");
    EXPECT_EQ(TotalCoin, coins);
    EXPECT_EQ(h->store().getInt("TotalCoin"), storedCoins);
    EXPECT_EQ(unlocks(), unlocksBefore);
    EXPECT_TRUE(pa()->itemBadges[2][6]->isVisible());
    EXPECT_TRUE(pa()->itemBadges[5][7]->isVisible());

    // Another owned outfit replaces the worn one by the exclusive rule, its "_2" part with it. The look
    // was restyled: its items go on in their own colours, and the colours stay with the look.
    looks::Look gown;
    gown.items[2] = 3;
    gown.items[4] = 3;
    gown.colours[2] = 18;
    gown.skin = 5;
    auto second = book->wear(keep(gown), &why);
    ASSERT_TRUE(second) << why;
    EXPECT_TRUE(second->locked.empty());
    EXPECT_TRUE(second->coloursKept);
    for (int c : {2, 4}) EXPECT_FALSE(pa()->rig.layer(c)->colorTransform()) << "the dressing room has no colours";
    EXPECT_FALSE(pa()->rig.body()->colorTransform());
    h->wait(4);
    EXPECT_EQ(DressupSetItem[1], 0);
    EXPECT_EQ(DressupSetItem[2], 3);
    EXPECT_EQ(DressupSetItem[14], 0);
    expectRulesHold(pa());
    EXPECT_TRUE(pa()->rig.overlay(2)->isVisible());
    EXPECT_TRUE(pa()->previewButton->isVisible());
    EXPECT_EQ(TotalCoin, coins);

    // The look goes in like any other.
    tapNode(pa()->submitButton);
    h->wait(0.5);
    EXPECT_TRUE(pa()->state().scoreOpen);
    EXPECT_FALSE(book->wear(id, &why));
    EXPECT_EQ(why, "the look has been submitted: wear it in the next dressing room");
}

TEST_F(LooksInGame, WearingWaitsForAFreeDressingRoomAndAKnownLook) {
    startRoom();
    looks::Look look;
    look.items[1] = 2;
    const int64_t id = keep(look);
    std::string why;
    EXPECT_FALSE(book->wear(id, &why)) << "the info popup is open";
    EXPECT_EQ(why, "the dressing room is busy; try again when it is free");
    enterSingle();
    openCategory(4);
    // The short 0.1 leaves the tap's touch lock still on when wear is tried next.
    tapItem(2, 0.1);
    EXPECT_FALSE(book->wear(id, &why)) << "an item tap's touch lock";
    h->wait(1);
    // Only one look was kept, so the next number belongs to none. The wait above has freed the
    // room, so the refusal is about the number and not a busy room.
    EXPECT_FALSE(book->wear(id + 1, &why));
    EXPECT_EQ(why, "There is no look number " + std::to_string(id + 1) + ".");
    ASSERT_TRUE(book->wear(id, &why)) << why;
    h->wait(2);
    EXPECT_EQ(DressupSetItem[1], 2);
    // The tap put hair 2 on, and the look has nothing in slot 4, so wearing it must take the hair
    // off again.
    EXPECT_EQ(DressupSetItem[4], 0);
    EXPECT_EQ(pa()->selectedItem, 0) << "the open category's item went off, as a tap on nothing would do";
    expectRulesHold(pa());
}

// A single game with makeup, then a battle dressed in an outfit alone: the battle's room opens as bare in
// its record as on screen, so round 1 (makeup) and round 3 (accessories) count nothing, and a card saved
// there and the automation's dump hold the outfit alone; the opponent keeps the look drawn for it.
TEST_F(LooksInGame, ABattleAfterASingleGameCountsAndSavesOnlyWhatIsWorn) {
    // Past the first three battles, whose rounds always go to the player: the counts decide.
    startOnLevelScreen(24, [] { First3TimeMyAvatarWin = 6; });
    singlePlay();
    const int single[][2] = {{1, 1}, {11, 2}, {12, 3}, {17, 1}, {18, 2}};  // eyes, lips, necklace, glasses
    for (const auto& [c, l] : single) {
        openCategory(c);
        tapItem(l);
    }
    for (const auto& [c, l] : single) ASSERT_EQ(DressupSetItem[c], l) << c;
    submitAndContinue();

    h->wait(3.4);
    ASSERT_TRUE(h->tappic("LS_Level_2.png"));
    ASSERT_TRUE(battleflow::waitForScene(*h, "PlayArea", 8));
    PlayArea* p = pa();
    ASSERT_FALSE(Playsingal);
    for (int c = 1; c <= 20; ++c) EXPECT_EQ(DressupSetItem[c], 0) << "the room opens bare: category " << c;
    const std::vector<std::string> opponent = opponentLook(p);
    battletest::dressOutfit(*h);
    h->wait(1);
    expectRulesHold(p);

    std::array<int, 21> outfitOnly{};
    outfitOnly[1] = 1;
    const looks::Look saved = save();
    EXPECT_EQ(saved.items, outfitOnly);
    EXPECT_EQ(saved.mode, Mode::Battle);
    const nlohmann::json dumped = nlohmann::json::parse(h->dump())["globals"]["DressupSetItem"];
    ASSERT_EQ(dumped.size(), 25u);
    for (int c = 1; c <= 20; ++c) EXPECT_EQ(dumped[c], outfitOnly[c]) << c;

    battletest::preview(*h);
    ASSERT_TRUE(battleflow::waitFor(*h, [&] { return p->state().isOpen(model::RoomPopup::OpponentDone) && p->submitAnywayButton->opacity() == 255; }, 3));
    ASSERT_TRUE(battleflow::tapWhenReady(*h, "OpPoDP_Popup_Submit_Anyway.png", 3));
    const battletest::BattleRun run = battletest::runToWinner(*h, p);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(First3TimeMyAvatarWin, 7);
    EXPECT_EQ(p->myCount[1], 0) << "no makeup is worn";
    EXPECT_EQ(p->myCount[2], 1);
    EXPECT_EQ(p->myCount[3], 0) << "no necklace, glasses or earrings are worn";
    ASSERT_TRUE(run.rounds.count(1));
    EXPECT_GE(run.rounds.at(1).mine, 1);
    EXPECT_LE(run.rounds.at(1).mine, 2);
    EXPECT_EQ(p->oppCount[1], 7);
    EXPECT_EQ(p->oppCount[3], 3);
    EXPECT_EQ(opponentLook(p), opponent) << "the opponent wears the look drawn for it";
    EXPECT_FALSE(p->state().battleWon) << "rounds 1 and 3 go to the opponent";
}

// A look with makeup, accessories and a background, saved in one game and worn in the next room: every
// category of it goes on through the room's own apply path and its background wipes in; a locked item
// is left off and named with what unlocks it; outside a dressing room the refusal says where to go.
TEST_F(LooksInGame, WearingInTheNextRoomPutsOnEveryCategoryAndTheBackground) {
    startOnLevelScreen(25);
    singlePlay();
    const int dress[][2] = {{3, 7}, {4, 2}, {5, 3}, {7, 1}, {9, 4}, {11, 2}, {12, 3}, {14, 1}, {17, 5}, {18, 2}, {19, 3}};
    for (const auto& [c, l] : dress) {
        openCategory(c);
        tapItem(l);
    }
    tapNode(pa()->rowHeads[2]);  // back to the outfit row, for the background thumbnail: picture 4
    h->wait(3.5);
    for (int i = 0; i < 3; ++i) {
        tapNode(pa()->mainThumbs[1][10]);
        h->wait(2.1);
    }
    ASSERT_EQ(pa()->currentLook().background(), 4);
    const looks::Look look = save();
    for (const auto& [c, l] : dress) ASSERT_EQ(look.items[c], l) << c;
    ASSERT_EQ(look.background, 4);
    submitAndContinue();

    std::string why;
    EXPECT_FALSE(book->wear(look.id, &why));
    EXPECT_EQ(why, "wear it in the dressing room: choose single play or battle on the level screen");

    singlePlay();
    PlayArea* p = pa();
    ASSERT_EQ(p->currentLook().background(), 1);
    auto worn = book->wear(look.id, &why);
    ASSERT_TRUE(worn) << why;
    EXPECT_TRUE(worn->locked.empty());
    EXPECT_EQ(worn->note, "");
    EXPECT_EQ(worn->worn.size(), std::size(dress));
    EXPECT_EQ(worn->background, 4);
    h->wait(0.5);
    EXPECT_TRUE(p->isTouchLockOn()) << "the background's wipe is still going on";
    h->wait(4);
    EXPECT_FALSE(p->isTouchLockOn());
    for (int c = 1; c <= 20; ++c) EXPECT_EQ(DressupSetItem[c], look.items[c]) << c;
    expectRulesHold(p);
    EXPECT_TRUE(p->rig.overlay(3)->isVisible()) << "the gown's part above the hand";
    EXPECT_EQ(p->currentLook().background(), 4);
    EXPECT_EQ(p->bgSprite->picture(), "PlayAreaBg_4.png");

    // A coin-locked necklace in the look: the rest goes on, the necklace is named with its price.
    looks::Look withLocked = look;
    withLocked.items[17] = 8;
    withLocked.background = 9;
    const int64_t id = keep(withLocked);
    worn = book->wear(id, &why);
    ASSERT_TRUE(worn) << why;
    EXPECT_EQ(worn->locked, std::vector<int>{17});
    EXPECT_EQ(worn->note, "Still locked, so left off: necklaces item 8 (200 coins)");
    h->wait(3);
    EXPECT_EQ(DressupSetItem[17], 5) << "the necklace worn stays on";
    EXPECT_TRUE(p->itemBadges[17][8]->isVisible());
    EXPECT_EQ(p->bgSprite->picture(), "PlayAreaBg_9.png");
    expectRulesHold(p);
}

// A restyled look's card: each piece in its swatch and her skin in its tone, through the rig's colour
// transforms; the eye whites keep theirs.
TEST_F(LooksInGame, TheCardDrawsEachPieceInItsColourAndHerSkinTone) {
    startRoom();
    auto swatchNamed = [](const std::string& name) {
        for (const palette::Swatch& s : palette::kSwatches)
            if (name == s.name) return s.id;
        ADD_FAILURE() << name;
        return 0;
    };
    looks::Look plain;
    plain.items[1] = 1;  // a pink dress
    plain.items[4] = 2;
    looks::Look restyled = plain;
    restyled.colours[1] = swatchNamed("cobalt");
    restyled.skin = palette::kSkinToneCount - 1;

    auto root = looks::buildCard(restyled);
    std::map<std::string, const stage::Sprite*> byPicture;
    std::function<void(const stage::Node&)> walk = [&](const stage::Node& n) {
        if (auto* s = dynamic_cast<const stage::Sprite*>(&n); s && n.isVisible()) byPicture[s->picture()] = s;
        for (auto& c : n.children()) walk(*c);
    };
    walk(*root);
    ASSERT_TRUE(byPicture.count("DressupItem_1_1.png") && byPicture.count("PlayAreaCharcter.png"));
    EXPECT_EQ(byPicture["DressupItem_1_1.png"]->colorTransform(), rig::swatchTransform(1, 1, restyled.colours[1]));
    EXPECT_EQ(byPicture["PlayAreaCharcter.png"]->colorTransform(), rig::skinTransform(restyled.skin));
    EXPECT_EQ(byPicture["PlayAreaCharcterHand.png"]->colorTransform(), rig::skinTransform(restyled.skin));
    EXPECT_FALSE(byPicture["PlayAreaCharcterEyeBackPart.png"]->colorTransform()) << "eye whites are never tinted";
    EXPECT_FALSE(byPicture["DressupItem_4_2.png"]->colorTransform()) << "the hair in its own colours";

    // Drawn: the dress turns blue, her skin deepens.
    auto measure = [](const stage::Image& img, long* blue, double* luma) {
        *blue = 0;
        *luma = 0;
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            const int r = img.rgba[i], g = img.rgba[i + 1], b = img.rgba[i + 2];
            *blue += b > r + 40;
            *luma += (0.299 * r + 0.587 * g + 0.114 * b) / double(img.rgba.size() / 4);
        }
    };
    long plainBlue = 0, restyledBlue = 0;
    double plainLuma = 0, restyledLuma = 0;
    measure(looks::drawCard(plain), &plainBlue, &plainLuma);
    measure(looks::drawCard(restyled), &restyledBlue, &restyledLuma);
    EXPECT_GT(restyledBlue, plainBlue + 5000);
    EXPECT_LT(restyledLuma, plainLuma - 2);

    // Saved, read back by another lookbook on the folder (a restart), and exported: the same colours,
    // skin tone and card.
    std::string why;
    auto saved = book->save(restyled, &why);
    ASSERT_TRUE(saved) << why;
    looks::Lookbook again(h->dataDir());
    looks::StoreError err;
    auto back = again.store().find(saved->id, &err);
    ASSERT_TRUE(back) << err.message;
    EXPECT_EQ(back->colours, restyled.colours);
    EXPECT_EQ(back->skin, restyled.skin);
    quality::TempDir out;
    ASSERT_TRUE(again.exportCard(saved->id, out.file("card.png"), &why)) << why;
    stage::Image exported;
    ASSERT_TRUE(stage::decodePng(out.file("card.png"), &exported));
    long exportedBlue = 0;
    double exportedLuma = 0;
    measure(exported, &exportedBlue, &exportedLuma);
    EXPECT_EQ(exportedBlue, restyledBlue);
}


// A deep skin tone colours her skin only: her underwear and lips keep their own colours.
TEST_F(LooksInGame, ADeepSkinToneLeavesHerUnderwearAndLipsAsTheyAre) {
    startRoom();
    // The bare rig drawn at half size, in her picture's own pixels halved (y down).
    auto draw = [](std::optional<stage::ColorMatrix> skin) {
        rig::CharacterRig rig;
        auto body = rig::CharacterRig::createBody(rig);
        rig.setSkinTransform(skin);
        const stage::Size cs = body->contentSize();
        body->setScale(0.5f);
        body->setPosition(cs.width * 0.25f, cs.height * 0.25f);
        stage::DrawList list;
        body->visit(list, stage::Affine::identity(), 255);
        list.sortByGlobalZ();
        auto canvas = stage::Canvas::create(int(cs.width / 2), int(cs.height / 2));
        canvas->draw(list, {cs.width / 2, cs.height / 2}, {0, 0, 0});
        return canvas->capture();
    };
    const stage::Image plain = draw(std::nullopt), deep = draw(rig::skinTransform(palette::kSkinToneCount - 1));
    ASSERT_FALSE(plain.rgba.empty());
    ASSERT_EQ(plain.rgba.size(), deep.rgba.size());
    auto step = [&](int x, int y) {
        const size_t i = (size_t(y / 2) * size_t(plain.width) + size_t(x / 2)) * 4;
        int most = 0;
        for (size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(int(plain.rgba[i + k]) - int(deep.rgba[i + k])));
        return most;
    };
    struct Texel {
        const char* what;
        int x, y;  // in her picture, y down
        bool skin;
    };
    const Texel texels[] = {
        {"the bra", 760, 935, false},   {"the briefs", 840, 1440, false}, {"the lips", 840, 377, false},
        {"the belly", 840, 1150, true}, {"a cheek", 740, 330, true},     {"a thigh", 760, 1700, true},
    };
    for (const Texel& t : texels) {
        if (t.skin) {
            EXPECT_GT(step(t.x, t.y), 40) << t.what << " takes the tone";
        } else {
            EXPECT_LE(step(t.x, t.y), 4) << t.what << " keeps its colour";
        }
    }
}


// A challenge's look: its card names the brief and the ribbon, and shows the show's stars.
TEST_F(LooksInGame, AChallengesCardNamesTheBriefAndShowsItsStarsAndRibbon) {
    startRoom();
    struct Case {
        std::optional<int> brief;
        std::optional<double> stars;
        looks::Ribbon ribbon;
        std::vector<std::string> texts;     // shown
        std::vector<std::string> notTexts;  // not shown
    };
    const Case cases[] = {
        {8, 4.2, looks::Ribbon::Gold, {"FESTIVAL WEEKEND  -  GOLD RIBBON", "4.2"}, {"SINGLE PLAY"}},
        {30, 2.0, looks::Ribbon::None, {"GYM TO BRUNCH", "2.0"}, {"SINGLE PLAY"}},
        {std::nullopt, std::nullopt, looks::Ribbon::None, {"SINGLE PLAY"}, {"4.2", "2.0"}},
    };
    for (const Case& c : cases) {
        looks::Look look;
        look.items[1] = 2;
        look.brief = c.brief;
        look.stars = c.stars;
        look.ribbon = c.ribbon;
        auto root = looks::buildCard(look);
        std::set<std::string> texts;
        int litStars = 0;
        std::function<void(const stage::Node&)> walk = [&](const stage::Node& n) {
            if (n.hasText()) texts.insert(n.text());
            if (n.picture() == "ScoreStar.png" && n.opacity() == 255) ++litStars;
            for (auto& ch : n.children()) walk(*ch);
        };
        walk(*root);
        for (const auto& t : c.texts) EXPECT_TRUE(texts.count(t)) << t;
        for (const auto& t : c.notTexts) EXPECT_FALSE(texts.count(t)) << t;
        EXPECT_EQ(litStars, c.stars ? int(std::lround(*c.stars)) : 0);
    }
}
