// The atelier on the harness: what it opens with, the closet's locked items, undo and redo through its
// keys, its commands, saving a restyled look, and the game it covers found exactly as it was left.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "atelier/AtelierScene.h"
#include "automation/ScriptRunner.h"
#include "looks/Atelier.h"
#include "looks/Card.h"
#include "looks/Lookbook.h"
#include "model/Wardrobe.h"
#include "platform/Settings.h"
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
    const json worn = run("atelier wear 4 2");
    EXPECT_EQ(worn["look"]["items"][3], 2);
    EXPECT_EQ(run("atelier wear 4 0")["look"]["items"][3], 0);
    for (const auto& [line, why] : std::vector<std::pair<std::string, std::string>>{
             {"atelier wear 4 8", "item 8 of category 4 (hairstyles) is not in the closet: unlock it in the dressing room"},
             {"atelier wear 4", "atelier wear needs a category and an item"},
             {"atelier wear hair 2", "atelier wear: 'hair' is not a category"},
             {"atelier wear 4 -1", "atelier wear: '-1' is not an item number"},
             {"atelier dress", "atelier takes nothing, or wear C N"},
             {"atelier wear 21 1", "there is no category 21: pieces are in categories 1 to 9 and 11 to 20"},
         }) {
        run(line, &error);
        EXPECT_EQ(error, why) << line;
    }
    const json saved = run("look save");
    EXPECT_EQ(saved["look"]["id"], 1);
    EXPECT_EQ(saved["look"]["items"], json(std::vector<int>(20, 0)));
    run("key back");
    run("wait 0.1");
    run("atelier wear 4 2", &error);
    EXPECT_EQ(error, "the atelier is not open: open it with atelier");
}
