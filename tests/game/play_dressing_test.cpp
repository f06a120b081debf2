// Dressing the character: what counts as an item tap, the lock and price rules, the exclusive outfits
// with their "_2" parts, removal, and the purchase's single commit under a kill.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>

#include "support/child.h"
#include "support/play_support.h"
#include "support/temp_dir.h"

using namespace stage;

using PlayDressing = PlayFixture;

TEST_F(PlayDressing, OnlyATouchThatMovesLessThanTenUnitsIsATap) {
    struct Case {
        float dy;
        bool selects;
    } cases[] = {{0, true}, {9.9f, true}, {-9.5f, true}, {10, false}, {-25, false}};
    start(true);
    enterSingle();
    openCategory(4);
    PlayArea* p = pa();
    int item = 1;
    for (const Case& k : cases) {
        ++item;
        DressupSetItem[4] = 0;
        p->itemStrips[4]->setTouchEnabled(false);  // the strip stays put, so only the distance decides
        p->itemStrips[4]->setContentOffset({0, 0});
        const Vec2 c = centre(p->itemThumbs[4][item]);
        h->down(c.x, c.y);
        h->move(c.x, c.y + k.dy);
        h->up(c.x, c.y + k.dy);
        h->wait(0.8);
        EXPECT_EQ(DressupSetItem[4] == item, k.selects) << "moved " << k.dy;
    }
}

TEST_F(PlayDressing, ARefusedItemIgnoresARepeatedTapUntilAnotherIsTapped) {
    start(true, [] { LockManage = false; });
    enterSingle();
    openCategory(11);
    PlayArea* p = pa();
    const int coins = TotalCoin;
    ASSERT_LT(coins, p->itemPrice[28]);
    tapItem(28, 0.1);
    EXPECT_EQ(p->selectedItem, 28);
    h->wait(2);
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::MoreCoins));
    EXPECT_FALSE(p->unlockByVideo);
    EXPECT_EQ(p->moreCoinPopup->picture(), "MoreCoinPopup.png");
    EXPECT_FALSE(p->moreCoinItemPreview->isVisible());
    tapNode(p->moreCoinCloseButton);
    h->wait(2.1);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::MoreCoins));
    // The same thumbnail again: nothing, not even the lock.
    tapItem(28, 0.05);
    EXPECT_FALSE(p->isTouchLockOn());
    h->wait(2);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::MoreCoins));
    EXPECT_EQ(TotalCoin, coins);
    EXPECT_EQ(DressupSetItem[11], 0);
    // Another thumbnail first, then it is refused again.
    tapItem(2);
    EXPECT_EQ(DressupSetItem[11], 2);
    tapItem(28, 2.5);
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::MoreCoins));
}

TEST_F(PlayDressing, AnItemCostingExactlyTheBalanceIsBoughtDownToZero) {
    start(true, [] { TotalCoin = 100; });
    enterSingle();
    openCategory(6);
    PlayArea* p = pa();
    ASSERT_EQ(p->itemPrice[6], 100);
    ASSERT_TRUE(p->badgeShown(6, 6));
    tapItem(6);
    EXPECT_EQ(TotalCoin, 0);
    EXPECT_EQ(h->store().getInt("TotalCoin"), 0);
    EXPECT_TRUE(h->store().getBool(dressupCoinKey(6, 6)));
    EXPECT_FALSE(p->badgeShown(6, 6));
    EXPECT_EQ(p->coinLabel->string(), "0");
    EXPECT_EQ(DressupSetItem[6], 6);
    h->wait(1);
    EXPECT_EQ(p->wornPicture(6), "DressupItem_6_6.png");
    EXPECT_GE(soundCount("particle 1.mp3"), 1);
    // Bought once: a later tap costs nothing.
    tapItem(0);
    tapItem(6);
    EXPECT_EQ(TotalCoin, 0);
    EXPECT_EQ(DressupSetItem[6], 6);
}

TEST_F(PlayDressing, AVideoItemWithoutAVideoIsWornButStaysLocked) {
    start(true, [] { LockManage = false; });
    enterSingle();
    openCategory(12);
    PlayArea* p = pa();
    ASSERT_TRUE(p->badgeShown(12, 7));
    tapItem(7, 1.2);
    EXPECT_EQ(DressupSetItem[12], 7);
    EXPECT_EQ(p->wornPicture(12), "MakeupItem_2_7.png");
    EXPECT_TRUE(p->badgeShown(12, 7));
    EXPECT_FALSE(h->store().getBool(dressupCoinKey(12, 7)));
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::MoreCoins));
}

TEST_F(PlayDressing, AVideoItemWithAVideoReadyAsksForTheVideo) {
    start(true, [] { LockManage = true; });
    enterSingle();
    openCategory(3);
    PlayArea* p = pa();
    tapItem(9, 2.5);
    EXPECT_EQ(DressupSetItem[3], 0);
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::MoreCoins));
    EXPECT_TRUE(p->unlockByVideo);
    EXPECT_EQ(p->moreCoinPopup->picture(), "MoreCoinPopup_1.png");
    EXPECT_TRUE(p->moreCoinItemPreview->isVisible());
    EXPECT_TRUE(p->moreCoinRays->isVisible());
    EXPECT_EQ(p->moreCoinItemPreview->picture(), "PlayAreaSubPenalThumb_3_9.png");
}

TEST_F(PlayDressing, TheExclusiveOutfitsAndTheirOverlays) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    // Outfit 1, item 1 has a "_2" part.
    openCategory(1);
    tapItem(1, 1);
    EXPECT_TRUE(p->previewButton->isVisible());
    EXPECT_TRUE(p->rig.layer(1)->isVisible());
    EXPECT_EQ(p->wornPicture(1), "DressupItem_1_1.png");
    EXPECT_TRUE(p->rig.overlay(1)->isVisible());
    EXPECT_EQ(p->rig.overlay(1)->picture(), "DressupItem_1_1_2.png");
    // Outfit 2 after 1: 1 and its part go, 2 and its part come.
    openCategory(2);
    tapItem(3, 1);
    EXPECT_EQ(DressupSetItem[1], 0);
    EXPECT_EQ(DressupSetItem[2], 3);
    EXPECT_FALSE(p->rig.layer(1)->isVisible());
    EXPECT_FALSE(p->rig.overlay(1)->isVisible());
    EXPECT_TRUE(p->rig.layer(2)->isVisible());
    EXPECT_EQ(p->rig.overlay(2)->picture(), "DressupItem_2_3_2.png");
    EXPECT_TRUE(p->rig.overlay(2)->isVisible());
    // Outfit 3 after 2, an item without a part: both parts hidden.
    openCategory(3);
    tapItem(4, 1);
    EXPECT_EQ(DressupSetItem[2], 0);
    EXPECT_EQ(DressupSetItem[3], 4);
    EXPECT_FALSE(p->rig.layer(2)->isVisible());
    EXPECT_FALSE(p->rig.overlay(2)->isVisible());
    EXPECT_FALSE(p->rig.overlay(3)->isVisible());
    EXPECT_TRUE(p->rig.layer(3)->isVisible());
    EXPECT_EQ(p->wornPicture(3), "DressupItem_3_4.png");
    // Removing outfit 3 brings back the bare outfit 1.
    tapItem(0, 1);
    EXPECT_EQ(DressupSetItem[3], 0);
    EXPECT_FALSE(p->rig.layer(3)->isVisible());
    EXPECT_TRUE(p->rig.layer(1)->isVisible());
    EXPECT_EQ(p->wornPicture(1), "DressupItem_1_0.png");
    for (int d = 1; d <= 3; ++d) EXPECT_FALSE(p->rig.overlay(d)->isVisible());
}

TEST_F(PlayDressing, RemovingOutfitTwoBringsBackTheBareOutfitOne) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    openCategory(2);
    tapItem(5, 1);
    EXPECT_TRUE(p->rig.overlay(2)->isVisible());
    tapItem(0, 1);
    EXPECT_EQ(DressupSetItem[2], 0);
    EXPECT_FALSE(p->rig.layer(2)->isVisible());
    EXPECT_FALSE(p->rig.overlay(2)->isVisible());
    EXPECT_TRUE(p->rig.layer(1)->isVisible());
    EXPECT_EQ(p->wornPicture(1), "DressupItem_1_0.png");
}

TEST_F(PlayDressing, OverlayRulesByItem) {
    struct Case {
        int c, l;
        bool overlay;
    } cases[] = {{1, 3, true}, {1, 11, true}, {1, 2, false}, {1, 4, false}, {2, 1, true},  {2, 2, true},
                 {3, 7, true}, {3, 13, true}, {3, 21, true}, {3, 1, false}, {3, 15, false}};
    for (const Case& k : cases) EXPECT_EQ(play::outfitHasOverlay(k.c, k.l), k.overlay) << k.c << "_" << k.l;
}

TEST_F(PlayDressing, MakeupItemsPopAndBurstAndTheCoverOfOutfitFiveStays) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    openCategory(13);
    tapItem(2, 0.25);
    EXPECT_EQ(p->wornPicture(13), "MakeupItem_3_2.png");
    EXPECT_GT(p->rig.layer(13)->scale(), 1.0f);
    h->wait(0.3);  // the burst comes 0.3 s after the pop starts
    EXPECT_TRUE(p->itemParticles[13]->isActive());
    EXPECT_TRUE(p->extraParticles[3]->isActive());
    const float w = p->rig.layer(13)->contentSize().width;
    EXPECT_EQ(p->itemParticles[13]->position(), p->makeupSpots[3] + Vec2(w / 3, 0));
    EXPECT_EQ(p->extraParticles[3]->position(), p->makeupSpots[3] - Vec2(w / 3, 0));
    EXPECT_EQ(soundCount("particle 1.mp3"), 1);
    h->wait(0.3);
    EXPECT_FLOAT_EQ(p->rig.layer(13)->scale(), 1.0f);
    openCategory(5);
    tapItem(3, 1);
    EXPECT_EQ(p->wornPicture(5), "DressupItem_5_3.png");
    int covers = 0;
    for (const auto& c : p->character->children())
        if (c->picture() == "DressupItem_5_0.png") ++covers;
    EXPECT_EQ(covers, 1);  // the cover above the hand, unchanged
}

// Another program holds the store's write lock while the player buys (an exclusive locking mode cannot be
// had while the game has the file open, so the writers of the log are what can hold it): the game waits,
// then makes no purchase at all (coins, badge, the item worn and the store all as before) and says so;
// once the lock is gone the same tap buys the item.
TEST_F(PlayDressing, APurchaseThatCannotBeSavedIsNotMade) {
    for (const char* lock : {"BEGIN IMMEDIATE; UPDATE settings SET value = value WHERE key = 'UserUd';",
                             "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO settings VALUES('other', 1, 'int');"}) {
        SCOPED_TRACE(lock);
        start(true);
        enterSingle();
        openCategory(6);
        PlayArea* p = pa();
        const int coins = TotalCoin;
        ASSERT_GE(coins, p->itemPrice[6]);
        ASSERT_TRUE(p->badgeShown(6, 6));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(h->storePath().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, lock, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        h->system().messages.clear();
        tapItem(6);
        EXPECT_EQ(TotalCoin, coins);
        EXPECT_TRUE(p->badgeShown(6, 6));
        EXPECT_NE(DressupSetItem[6], 6);
        EXPECT_EQ(p->coinLabel->string(), std::to_string(coins));
        ASSERT_EQ(h->system().messages.size(), 1u);
        EXPECT_NE(h->system().messages[0].text.find("could not be saved"), std::string::npos);
        sqlite3_close_v2(other);
        EXPECT_EQ(h->store().getInt("TotalCoin"), coins);
        EXPECT_FALSE(h->store().getBool(dressupCoinKey(6, 6)));
        // Free again: the same thumbnail is not ignored as already chosen, and the purchase lands whole.
        tapItem(6);
        EXPECT_EQ(TotalCoin, coins - p->itemPrice[6]);
        EXPECT_EQ(h->store().getInt("TotalCoin"), coins - p->itemPrice[6]);
        EXPECT_TRUE(h->store().getBool(dressupCoinKey(6, 6)));
        EXPECT_EQ(DressupSetItem[6], 6);
        h.reset();
    }
}

// A child process plays a dressing room and buys item after item; the parent kills it at a random
// moment. Whatever the moment, the store must hold the coins of exactly the items it unlocked.
namespace {

constexpr int kStartCoins = 1000000;

int storedBalanceError(const std::string& path) {
    auto store = SqliteStore::open(path);
    if (!store) return -1;
    int spent = 0;
    for (int c = 1; c <= 20; ++c)
        for (int l = 6; l <= 28; l += 2)
            if (store->getBool(dressupCoinKey(c, l))) spent += play::itemPriceOf(l);
    return kStartCoins - spent - store->getInt("TotalCoin");
}

} // namespace

TEST(PlayPurchase, CoinsAndUnlockCommitTogetherUnderAKill) {
    std::mt19937 rng(7);
    int killedMidway = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const testsupport::TempDir temp("lookbook-kill");
        const std::string dir = temp.path();
        std::string storePath;
        {
            // A first launch writes the defaults; then the player is rich.
            HarnessOptions o;
            o.dataDir = dir;
            GameHarness first(o);
            first.launch();
            EXPECT_TRUE(first.store().setInt("TotalCoin", kStartCoins));
            first.store().flush();
            storePath = first.storePath();
        }
        testsupport::Child child([&](int ready) {
            HarnessOptions o;
            o.dataDir = dir;
            o.firstScene = [] {
                Playsingal = true;
                return PlayArea::createScene();
            };
            GameHarness g(o);
            g.launch();
            g.wait(3);
            auto* p = dynamic_cast<PlayArea*>(g.scene()->children().front().get());
            auto tap = [&](Node* n) {
                const Rect b = n->worldBoundingBox();
                g.tap(b.midX(), b.midY());
            };
            tap(p->infoCloseButton);
            g.wait(4);
            (void)!write(ready, "r", 1);
            for (int c = 1; c <= 20; ++c) {
                if (c == 10) continue;
                if ((c > 10) != (p->currentRow == 2)) {
                    tap(p->rowHeads[p->currentRow]);
                    g.wait(3.5);
                }
                tap(p->mainThumbs[p->currentRow][c > 10 ? c - 10 : c]);
                g.wait(2.1);
                for (int l = 6; l <= p->itemCount[c]; l += 2) {
                    tapStripItem(g, p, l);
                    g.wait(0.75);
                }
            }
        });
        ASSERT_GE(child.pid(), 0);
        char r = 0;
        ASSERT_EQ(read(child.reports(), &r, 1), 1);
        // Somewhere among the purchases.
        usleep(std::uniform_int_distribution<int>(2000, 60000)(rng));
        int status = child.kill();
        if (WIFSIGNALED(status)) ++killedMidway;
        EXPECT_EQ(storedBalanceError(storePath), 0) << "trial " << trial;
    }
    EXPECT_GT(killedMidway, 0);
}

TEST_F(PlayDressing, AnOpenPopupOrTheBoardKeepsTapsFromTheItemsBehindIt) {
    start(true, [] { LockManage = false; });
    enterSingle();
    PlayArea* p = pa();
    openCategory(14);
    const int coins = TotalCoin;
    // No popup: the score board.
    const std::optional<model::RoomPopup> popups[] = {model::RoomPopup::MoreCoins, model::RoomPopup::NotComplete,
                                                      std::nullopt};
    for (const auto& popup : popups) {
        SCOPED_TRACE(popup ? int(*popup) : -1);
        if (!popup)
            p->ScoreCalaculate();
        else
            p->infoOpen(*popup);
        h->wait(2);
        // Item 6 costs 100 coins: a tap through the popup would buy it.
        tapItem(6, 1);
        EXPECT_EQ(DressupSetItem[14], 0);
        EXPECT_EQ(TotalCoin, coins);
        EXPECT_TRUE(p->badgeShown(14, 6));
        if (popup) p->infoClose(*popup);
        h->wait(1);
    }
}

TEST_F(PlayDressing, ATouchThatBeganUnderTheLockStaysWithoutEffectAtItsEnd) {
    start(true);
    enterSingle();
    openCategory(15);
    PlayArea* p = pa();
    tapItem(2, 0.1);  // a 0.7 s lock
    ASSERT_TRUE(p->isTouchLockOn());
    const Vec2 c = centre(p->itemThumbs[15][3]);
    h->down(c.x, c.y);
    h->wait(1);
    ASSERT_FALSE(p->isTouchLockOn());
    h->up(c.x, c.y);
    h->wait(0.8);
    EXPECT_EQ(DressupSetItem[15], 2);
}
