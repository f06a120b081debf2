// The atelier on the harness: what it opens with, the closet's locked items, undo and redo through its
// keys, its commands, saving a restyled look, and the game it covers found exactly as it was left.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "atelier/AtelierScene.h"
#include "automation/ScriptRunner.h"
#include "looks/Atelier.h"
#include "looks/Card.h"
#include "looks/Lookbook.h"
#include "model/Palette.h"
#include "model/Wardrobe.h"
#include "platform/Settings.h"
#include "rig/Recolour.h"
#include "screens/MainScreen.h"
#include "support/looks_support.h"
#include "support/play_support.h"

using atelier::AtelierScene;
using atelier::Key;
using nlohmann::json;

namespace {

class Atelier : public PlayFixture {
public:
    std::unique_ptr<looks::Lookbook> book;

    void startOnMainScreen() {
        HarnessOptions o;
        o.firstScene = [] { return MainScreen::createScene(); };
        h = std::make_unique<GameHarness>(o);
        h->launch();
        h->frames(1);
        book = std::make_unique<looks::Lookbook>(h->dataDir());
    }
    void startInRoom() {
        start();
        book = std::make_unique<looks::Lookbook>(h->dataDir());
    }
    AtelierScene* open(std::optional<int64_t> id = std::nullopt) {
        std::string why;
        AtelierScene* a = looks::openAtelier(*book, id, &why);
        EXPECT_NE(a, nullptr) << why;
        h->frames(1);
        EXPECT_EQ(AtelierScene::current(), a);
        return a;
    }
    int64_t keep(const looks::Look& look) { return lookstest::keepWithCard(*book, look); }
};

model::Look wearing(std::initializer_list<std::pair<int, int>> pieces) {
    model::Look l;
    for (auto [c, item] : pieces) l.wear(c, item);
    return l;
}

// What the rig shows of a category (the exclusive outfits: the one visible layer's picture).
std::string shown(const AtelierScene& a, int c) { return a.rig().wornPicture(c); }

} // namespace

// Pushed over the dressing room, the atelier leaves it paused and untouched: the same scene comes back
// with the same look, nothing was written to the settings store or the lookbook, and the room plays on.
TEST_F(Atelier, LeavesTheGamesSceneAndEveryStoredValueAsItFoundThem) {
    startInRoom();
    enterSingle();
    openCategory(4);
    tapItem(2);
    PlayArea* room = pa();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(DressupSetItem[4], 2);
    int items[21] = {};
    for (int c = 1; c <= 20; ++c) items[c] = DressupSetItem[c];
    const auto stored = settingsStore().entries();
    const int category = room->currentCategory, selected = room->selectedItem, coins = TotalCoin;
    const size_t scenes = stage::Director::get().sceneStack().size();

    AtelierScene* a = open();
    EXPECT_EQ(a->look().item(4), 2) << "it opens with the look on screen";
    std::string why;
    EXPECT_TRUE(a->wear(1, 3, &why)) << why;
    a->randomise();
    a->key(Key::Down);
    a->key(Key::Right);
    a->key(Key::Enter);
    a->takeAllOff();
    a->undo();
    h->wait(30);
    EXPECT_EQ(room->currentCategory, category);

    h->keyBack();
    h->frames(2);
    EXPECT_EQ(AtelierScene::current(), nullptr);
    EXPECT_EQ(pa(), room) << "the same dressing room, not a new one";
    EXPECT_EQ(stage::Director::get().sceneStack().size(), scenes);
    for (int c = 1; c <= 20; ++c) EXPECT_EQ(DressupSetItem[c], items[c]) << c;
    EXPECT_EQ(room->wornPicture(4), "DressupItem_4_2.png");
    EXPECT_EQ(room->currentCategory, category);
    EXPECT_EQ(room->selectedItem, selected);
    EXPECT_EQ(TotalCoin, coins);
    EXPECT_TRUE(settingsStore().entries() == stored) << "the atelier wrote to the settings store";
    looks::StoreError err;
    EXPECT_EQ(book->store().count(&err), 0);

    // The room answers taps again.
    tapItem(3);
    EXPECT_EQ(DressupSetItem[4], 3);
}

// Every change is a step: undo walks back through them, redo forward, and a new change after an undo
// drops what could have been redone. Z and Y are undo and redo.
TEST_F(Atelier, UndoAndRedoWalkTheChangesOneAtATime) {
    startOnMainScreen();
    AtelierScene* a = open();
    EXPECT_EQ(a->look(), model::Look()) << "no look on screen and none saved: the bare girl";
    EXPECT_FALSE(a->restyle().canUndo());
    std::string why;
    ASSERT_TRUE(a->wear(4, 2, &why)) << why;
    ASSERT_TRUE(a->wear(1, 3, &why)) << why;
    ASSERT_TRUE(a->wear(2, 1, &why)) << why;  // the top with its skirt takes the dress off
    EXPECT_EQ(a->look(), wearing({{4, 2}, {2, 1}}));
    a->takeAllOff();
    EXPECT_EQ(a->look(), model::Look());
    EXPECT_EQ(shown(*a, 4), "DressupItem_4_0.png");

    const struct {
        Key key;
        model::Look look;
    } steps[] = {
        {Key::Undo, wearing({{4, 2}, {2, 1}})},
        {Key::Undo, wearing({{4, 2}, {1, 3}})},
        {Key::Undo, wearing({{4, 2}})},
        {Key::Redo, wearing({{4, 2}, {1, 3}})},
        {Key::Undo, wearing({{4, 2}})},
        {Key::Undo, model::Look()},
        {Key::Undo, model::Look()},  // nothing left to undo
        {Key::Redo, wearing({{4, 2}})},
        {Key::Redo, wearing({{4, 2}, {1, 3}})},
    };
    for (const auto& s : steps) {
        a->key(s.key);
        EXPECT_EQ(a->look(), s.look);
        EXPECT_EQ(shown(*a, 4), rig::dressupPicture(4, s.look.item(4)));
        const int outfit = s.look.shownExclusiveOutfit();
        for (int d = 1; d <= 3; ++d) EXPECT_EQ(a->rig().layer(d)->isVisible(), d == outfit) << d;
        EXPECT_EQ(shown(*a, outfit), rig::dressupPicture(outfit, s.look.item(outfit)));
    }
    EXPECT_TRUE(a->restyle().canRedo());
    ASSERT_TRUE(a->wear(12, 1, &why)) << why;
    EXPECT_FALSE(a->restyle().canRedo()) << "a new change drops the steps that could be redone";
    a->key(Key::Undo);
    EXPECT_EQ(a->look(), wearing({{4, 2}, {1, 3}}));
}

// The closet shows what she owns first, then what is locked, marked so; a locked item is never worn,
// from a tap, Enter or the script, until it is unlocked in the dressing room's record.
TEST_F(Atelier, LockedItemsAreShownLockedAndRefusedUntilUnlocked) {
    startOnMainScreen();
    ASSERT_TRUE(wardrobe().unlock(4, 9));
    AtelierScene* a = open();
    for (int i = 0; i < 3; ++i) a->key(Key::Down);
    ASSERT_EQ(a->category(), 4);
    EXPECT_EQ(a->cursorItem(), 0) << "the cursor starts on what she wears there: nothing";
    // The take-off tile, the five free items, the unlocked 9, then the locked ones in order.
    const int order[] = {0, 1, 2, 3, 4, 5, 9, 6, 7, 8, 10};
    for (int i = 0; i < int(std::size(order)); ++i) {
        EXPECT_EQ(a->cursorItem(), order[i]) << i;
        const bool locked = order[i] > 5 && order[i] != 9;
        EXPECT_EQ(a->message() == "unlock it in the dressing room", locked) << a->message();
        a->key(Key::Right);
    }
    a->key(Key::Left);
    a->key(Key::Enter);
    EXPECT_EQ(a->look(), model::Look()) << "Enter on a locked item wears nothing";
    EXPECT_FALSE(a->restyle().canUndo());
    a->key(Key::Left);
    a->key(Key::Left);
    a->key(Key::Left);
    a->key(Key::Left);
    ASSERT_EQ(a->cursorItem(), 9);
    a->key(Key::Enter);
    EXPECT_EQ(a->look(), wearing({{4, 9}}));

    std::string why;
    EXPECT_FALSE(a->wear(4, 6, &why));
    EXPECT_EQ(why, "item 6 of category 4 (hairstyles) is not in the closet: unlock it in the dressing room");
    EXPECT_FALSE(a->wear(10, 2, &why));
    EXPECT_EQ(why, "category 10 is the background, which the atelier keeps as it is");
    EXPECT_FALSE(a->wear(4, 21, &why));
    EXPECT_EQ(why, "category 4 has items 1 to 20 (0 takes the piece off)");
    EXPECT_EQ(a->look(), wearing({{4, 9}}));

    ASSERT_TRUE(wardrobe().unlock(4, 6));
    EXPECT_TRUE(a->wear(4, 6, &why)) << why;
    EXPECT_EQ(shown(*a, 4), "DressupItem_4_6.png");
}

// With no look given it opens with the one on screen, else the newest saved; Restyle opens a saved look;
// saving in the atelier keeps the restyled look as a new one and leaves the look it came from alone.
TEST_F(Atelier, OpensWithTheRightLookAndSavesTheRestyledOneAsNew) {
    startOnMainScreen();
    looks::Look older = lookstest::sampleLook(0), newer = lookstest::sampleLook(1);
    const int64_t olderId = keep(older), newerId = keep(newer);
    AtelierScene* a = open();
    EXPECT_EQ(a->start().lookId, newerId);
    EXPECT_EQ(a->look(), model::Look::fromItems(newer.items.data(), newer.background));
    h->keyBack();
    h->frames(2);
    ASSERT_EQ(AtelierScene::current(), nullptr);

    a = open(olderId);
    EXPECT_EQ(a->look(), model::Look::fromItems(older.items.data(), older.background));
    std::string why;
    ASSERT_TRUE(a->wear(4, 5, &why)) << why;
    ASSERT_TRUE(a->wear(3, 2, &why)) << why;
    auto saved = book->saveShown(&why);
    ASSERT_TRUE(saved) << why;
    EXPECT_NE(saved->id, olderId);
    EXPECT_NE(saved->id, newerId);
    looks::StoreError err;
    auto kept = book->store().find(saved->id, &err);
    ASSERT_TRUE(kept) << err.message;
    EXPECT_EQ(model::Look::fromItems(kept->items.data(), kept->background), a->look());
    EXPECT_FALSE(kept->score);
    auto original = book->store().find(olderId, &err);
    ASSERT_TRUE(original);
    EXPECT_EQ(original->items, older.items);
    EXPECT_EQ(book->store().count(&err), 3);
}

// The commands print the contract's lines and refuse what the atelier cannot do, naming it.
TEST(AtelierCommands, PrintTheLookAndRefuseWhatTheClosetDoesNotHold) {
    lookstest::TempDir data;
    HarnessOptions o;
    o.dataDir = data.path();
    o.firstScene = [] { return MainScreen::createScene(); };
    ScriptSession s(o);
    auto run = [&](const std::string& line, std::string* error = nullptr) {
        std::vector<std::string> out;
        std::string e;
        const auto result = s.execute(line, out, e);
        if (error) {
            EXPECT_EQ(result, ScriptSession::Result::Error) << line;
            *error = e;
            EXPECT_TRUE(out.empty());
            return json();
        }
        EXPECT_EQ(result, ScriptSession::Result::Ok) << line << ": " << e;
        return out.size() == 1 ? json::parse(out[0]) : json();
    };
    std::string error;
    run("atelier wear 4 2", &error);
    EXPECT_EQ(error, "the atelier is not open: open it with atelier");
    const json opened = run("atelier");
    ASSERT_TRUE(opened.contains("atelier")) << opened.dump();
    EXPECT_EQ(opened["atelier"]["items"], json(std::vector<int>(20, 0)));
    EXPECT_EQ(opened["atelier"]["id"], 0);
    EXPECT_EQ(run("atelier")["atelier"], opened["atelier"]) << "a second atelier opens the same one";
    EXPECT_EQ(run("atelier wear 4 2")["look"]["items"][3], 2);
    EXPECT_EQ(run("atelier wear 4 0")["look"]["items"][3], 0);
    for (const auto& [line, why] : std::vector<std::pair<std::string, std::string>>{
             {"atelier wear 4 8", "item 8 of category 4 (hairstyles) is not in the closet: unlock it in the dressing room"},
             {"atelier wear 4", "atelier wear needs a category and an item number"},
             {"atelier wear hair 2", "atelier wear: 'hair' is not a category"},
             {"atelier wear 4 -1", "atelier wear: '-1' is not an item number"},
             {"atelier dress", "atelier takes nothing, or wear C N, colour C S or skin T"},
             {"atelier wear 21 1", "there is no category 21: pieces are in categories 1 to 9 and 11 to 20"},
             {"atelier colour 4 3", "nothing is worn in category 4 to colour"},
             {"atelier colour 4", "atelier colour needs a category and a swatch"},
             {"atelier colour 4 blue", "atelier colour: 'blue' is not a swatch"},
             {"atelier skin", "atelier skin needs a skin tone"},
             {"atelier skin 99", "there is no skin tone 99: tones are 0 to 7"},
         }) {
        run(line, &error);
        EXPECT_EQ(error, why) << line;
    }
    run("atelier wear 4 2");
    run("atelier colour 4 99", &error);
    EXPECT_EQ(error, stage::format("there is no swatch 99: swatches are 0 to %d", palette::kSwatchCount - 1));
    const json coloured = run("atelier colour 4 18");
    EXPECT_EQ(coloured["look"]["colours"][3], 18);
    const json toned = run("atelier skin 5");
    EXPECT_EQ(toned["look"]["skin"], 5);
    EXPECT_EQ(toned["look"]["colours"][3], 18);
    const json saved = run("look save");
    EXPECT_EQ(saved["look"]["id"], 1);
    EXPECT_EQ(saved["look"]["items"][3], 2);
    EXPECT_EQ(saved["look"]["colours"][3], 18);
    EXPECT_EQ(saved["look"]["skin"], 5);
    EXPECT_EQ(run("looks")["looks"][0]["colours"][3], 18) << "kept as saved";
    run("key back");
    run("wait 0.1");
    run("atelier wear 4 2", &error);
    EXPECT_EQ(error, "the atelier is not open: open it with atelier");
}

// A swatch recolours the piece's layers (its part above the hands too) and a skin tone her body and
// hands, on the rig's own sprites; the face's parts and the other pieces stay as they are drawn, and
// undo takes each away again. On the software renderer a cobalt dress is blue where it was pink.
TEST_F(Atelier, ColoursAndSkinLandOnTheRigsSprites) {
    startOnMainScreen();
    AtelierScene* a = open();
    std::string why;
    ASSERT_TRUE(a->wear(1, 1, &why)) << why;  // a dress with a part above the hands
    ASSERT_TRUE(a->wear(12, 2, &why)) << why;
    const rig::CharacterRig& r = a->rig();
    EXPECT_FALSE(r.layer(1)->colorTransform());
    EXPECT_FALSE(a->colour(4, 3, &why)) << "no hairstyle is worn";
    EXPECT_EQ(why, "nothing is worn in category 4 to colour");
    EXPECT_FALSE(a->colour(1, palette::kSwatchCount, &why));
    EXPECT_FALSE(a->skin(palette::kSkinToneCount, &why));

    ASSERT_TRUE(a->colour(1, 18, &why)) << why;
    const auto cobalt = rig::swatchTransform(1, 1, 18);
    ASSERT_TRUE(cobalt);
    EXPECT_EQ(r.layer(1)->colorTransform(), cobalt);
    EXPECT_EQ(r.overlay(1)->colorTransform(), cobalt);
    EXPECT_FALSE(r.layer(12)->colorTransform()) << "the lips keep their own colours";
    EXPECT_FALSE(r.body()->colorTransform());

    ASSERT_TRUE(a->skin(6, &why)) << why;
    const auto deep = rig::skinTransform(6);
    ASSERT_TRUE(deep);
    EXPECT_EQ(r.body()->colorTransform(), deep);
    EXPECT_EQ(r.hands()->colorTransform(), deep);
    for (int m = 11; m <= 20; ++m) EXPECT_FALSE(r.layer(m)->colorTransform()) << "face part " << m;
    // Her painted tone lands on the chosen one, within a step of the fit.
    const palette::SkinTone& from = palette::kSkinTones[0];
    const stage::Color4B fill = deep->apply({uint8_t(from.tone >> 16), uint8_t(from.tone >> 8), uint8_t(from.tone), 255});
    const uint32_t to = palette::kSkinTones[6].tone;
    EXPECT_NEAR(fill.r, int(to >> 16), 12);
    EXPECT_NEAR(fill.g, int((to >> 8) & 0xFF), 12);
    EXPECT_NEAR(fill.b, int(to & 0xFF), 12);

    // The card draws what the rig shows: the dress's middle is blue now.
    looks::Look look = looks::restyledLook(*a);
    look.savedMs = 1767225600000;
    const stage::Image card = looks::drawCard(look);
    look.colours = {};
    look.skin = 0;
    const stage::Image plain = looks::drawCard(look);
    ASSERT_FALSE(card.empty());
    long bluer = 0, darker = 0;
    for (size_t i = 0; i + 3 < card.rgba.size(); i += 4) {
        const uint8_t *p = &plain.rgba[i], *q = &card.rgba[i];
        if (p[0] > p[2] + 20 && q[2] > q[0] + 20) ++bluer;
        if (q[0] + q[1] + q[2] + 60 < p[0] + p[1] + p[2]) ++darker;
    }
    EXPECT_GT(bluer, 5000) << "the dress on the card is not blue";
    EXPECT_GT(darker, bluer) << "her skin on the card is not deeper";

    a->undo();
    EXPECT_FALSE(r.body()->colorTransform());
    a->undo();
    EXPECT_FALSE(r.layer(1)->colorTransform());
    EXPECT_FALSE(r.overlay(1)->colorTransform());
}

// C walks the swatches of the piece worn in the category shown, and back to its own colours after the
// last; with nothing worn there it says so and changes nothing.
TEST_F(Atelier, CCyclesTheColourOfThePieceInTheCategoryShown) {
    startOnMainScreen();
    AtelierScene* a = open();
    a->key(Key::Colour);
    EXPECT_EQ(a->message(), "nothing is worn in category 1 to colour");
    EXPECT_FALSE(a->restyle().canUndo());
    a->key(Key::Right);
    a->key(Key::Enter);
    ASSERT_EQ(a->look().item(1), 1);
    for (int s = 1; s < palette::kSwatchCount; ++s) {
        a->key(Key::Colour);
        ASSERT_EQ(a->look().colour(1), s);
    }
    a->key(Key::Colour);
    EXPECT_EQ(a->look().colour(1), 0);
    EXPECT_FALSE(a->rig().layer(1)->colorTransform());
}
