// Entering the dressing room: what single play shows and starts, the entry lock, and the lock badges
// and video signs as the saved keys and LockManage say.
#include "support/play_support.h"

using namespace stage;

using PlayEntry = PlayFixture;

TEST_F(PlayEntry, SinglePlayShowsTheBannerRunsNoCountdownAndBringsPanelsAfterTheFirstInfoClose) {
    start(true);
    PlayArea* p = pa();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(h->sceneName(), "PlayArea");
    EXPECT_EQ(xpromoCount("showBannerTop"), 1);
    EXPECT_EQ(xpromoCount("hideIconAd"), 1);
    EXPECT_TRUE(loggedEvent("SingalePlayAreaStart"));
    EXPECT_EQ(ExitName, "SingalePlayAreaExit");
    // No battle: no markers, no battle layer, no countdown.
    EXPECT_EQ(p->battleLayer, nullptr);
    EXPECT_EQ(p->oppAvatar, nullptr);
    EXPECT_EQ(p->oppRing, nullptr);
    EXPECT_FALSE(p->timerPanel->isVisible());
    EXPECT_EQ(p->timeLabel->string(), " 02:00");

    const float panelOut = p->mainIconPanel->positionX();
    EXPECT_GT(panelOut, 1000);
    h->wait(1.05);
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::Info));
    h->wait(10);
    // The panels wait for the info popup however long it stays open.
    EXPECT_EQ(p->mainIconPanel->positionX(), panelOut);
    EXPECT_FALSE(p->isTimerCounterScheduled());
    EXPECT_EQ(p->state().timeLeft, 120);

    tapNode(p->infoCloseButton);
    h->wait(4);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::Info));
    EXPECT_FALSE(p->panelsPending);
    EXPECT_NEAR(p->mainIconPanel->positionX(), designPoint(590, 590).x, 0.01);
    EXPECT_NEAR(p->topBar->positionY(), 1098 + GameLayerPositionY, 0.01);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(p->mainThumbs[1][i]->position(), p->mainThumbSlots[i]) << i;
        EXPECT_FLOAT_EQ(p->mainThumbs[1][i]->scale(), fitScale()) << i;
        EXPECT_EQ(p->mainThumbs[2][i]->scale(), 0) << i;
    }
    // Closing the info popup again later brings nothing in a second time.
    EXPECT_FALSE(p->isTimerCounterScheduled());
    EXPECT_EQ(p->state().timeLeft, 120);
}

TEST_F(PlayEntry, TouchesInTheFirstSecondsAreIgnored) {
    start(true);
    PlayArea* p = pa();
    EXPECT_TRUE(p->isTouchLockOn());
    // The coin-add button answers at its place even while the top bar is above the screen.
    h->wait(0.5);
    tapNode(p->coinAddButton);
    h->wait(0.4);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::MoreCoins));
    h->wait(0.2);  // 1.1 s: still locked; the info popup has opened at 1 s
    EXPECT_TRUE(p->isTouchLockOn());
    h->wait(0.15);  // 1.25 s
    EXPECT_FALSE(p->isTouchLockOn());
}

TEST_F(PlayEntry, BadgesFollowTheSavedKeysAndItemZeroNeverHasOne) {
    // A first launch writes the defaults; then some items are bought and one sold item is locked again.
    start(true);
    EXPECT_TRUE(h->store().setBool(dressupCoinKey(4, 6), true));
    EXPECT_TRUE(h->store().setBool(dressupCoinKey(12, 9), true));
    EXPECT_TRUE(h->store().setBool(dressupCoinKey(20, 3), false));
    h->store().flush();
    h->restart();
    h->frames(1);
    PlayArea* p = pa();
    ASSERT_NE(p, nullptr);
    struct Case {
        int c, l;
        bool badge;
    } cases[] = {
        {4, 6, false}, {4, 8, true},  {12, 9, false}, {12, 7, true}, {20, 3, true},
        {1, 5, false}, {1, 6, true},  {19, 20, true}, {11, 28, true}, {20, 21, true},
    };
    for (const Case& k : cases) EXPECT_EQ(p->badgeShown(k.c, k.l), k.badge) << k.c << "_" << k.l;
    for (int c = 1; c <= 20; ++c) {
        if (c == 10) continue;
        EXPECT_FALSE(p->badgeShown(c, 0)) << c;
        EXPECT_EQ(p->itemBadges[c][0]->picture(), "ThumbCoinPenal.png");
        EXPECT_EQ(p->itemThumbs[c][p->itemCount[c]] != nullptr, true);
        EXPECT_EQ(p->priceLabels[c][0]->string(), "0");
    }
    EXPECT_EQ(p->priceLabels[4][6]->string(), "100");
    EXPECT_EQ(p->priceLabels[11][28]->string(), "1200");
    EXPECT_EQ(p->itemBadges[13][7]->picture(), "ThumbCoinPenal_1.png");
}

TEST_F(PlayEntry, VideoSignsShowOnlyWhenAVideoIsReady) {
    for (bool ready : {false, true}) {
        start(true, [ready] { LockManage = ready; });
        PlayArea* p = pa();
        for (int c : {1, 7, 11, 20}) {
            for (int l = 1; l <= p->itemCount[c]; l += 2) {
                const auto& kids = p->itemBadges[c][l]->children();
                ASSERT_EQ(kids.size(), 1u);
                EXPECT_EQ(kids[0]->picture().rfind("TimeUPPopupBtnAnm_", 0), 0u);
                EXPECT_EQ(kids[0]->isVisible(), ready) << c << "_" << l;
            }
        }
        h.reset();
    }
}

TEST_F(PlayEntry, TheSceneTreeFollowsItsTables) {
    start(true);
    PlayArea* p = pa();
    // Layers: background, bars above the character and panels.
    EXPECT_EQ(p->bgLayer->localZOrder(), 0);
    EXPECT_EQ(p->barLayer->localZOrder(), 5);
    EXPECT_EQ(p->bgSprite->picture(), "PlayAreaBg_1.png");
    EXPECT_EQ(p->character->picture(), "PlayAreaCharcter.png");
    EXPECT_FLOAT_EQ(p->character->scale(), fitScale() * 0.38f);
    EXPECT_TRUE(p->rig.layer(1)->isVisible());
    EXPECT_FALSE(p->rig.layer(2)->isVisible());
    EXPECT_EQ(p->wornPicture(2), "DressupItem_2_1.png");
    EXPECT_FALSE(p->rig.layer(3)->isVisible());
    for (int d = 1; d <= 3; ++d) EXPECT_FALSE(p->rig.overlay(d)->isVisible());
    for (int m = 1; m <= 10; ++m) EXPECT_EQ(p->wornPicture(10 + m), stage::format("MakeupItem_%d_0.png", m));
    EXPECT_FALSE(p->previewButton->isVisible());
    EXPECT_EQ(p->coinLabel->string(), stage::format("%d", TotalCoin));
    // Strips: one per item category, items stacked upward, the top of the strip in view.
    for (int c = 1; c <= 20; ++c) {
        if (c == 10) {
            EXPECT_EQ(p->itemStrips[c], nullptr);
            continue;
        }
        ScrollView* s = p->itemStrips[c];
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->scale(), 0);
        EXPECT_EQ(s->position(), Vec2(0, 7));
        const float contentH = s->container()->contentSize().height;
        EXPECT_FLOAT_EQ(s->contentOffset().y, -(contentH - s->viewSize().height));
        for (int l = 1; l <= p->itemCount[c]; ++l)
            EXPECT_GT(p->itemThumbs[c][l]->positionY(), p->itemThumbs[c][l - 1]->positionY());
        EXPECT_EQ(p->itemThumbs[c][0]->picture(), "PlayAreaSubPenalThumb_0_0.png");
        EXPECT_EQ(p->itemThumbs[c][1]->picture(), stage::format("PlayAreaSubPenalThumb_%d_1.png", c));
    }
    // Popups are built closed, and the board waits above the screen.
    for (Node* layer : {(Node*)p->infoLayer, (Node*)p->timeUpLayer, (Node*)p->takeTimeLayer,
                        (Node*)p->moreCoinLayer, (Node*)p->notCompleteLayer, (Node*)p->oppDoneLayer})
        EXPECT_EQ(layer->scale(), 0);
    EXPECT_EQ(p->infoLayer->localZOrder(), 200);
    EXPECT_EQ(p->oppDoneLayer->localZOrder(), 0);
    EXPECT_EQ(p->scoreLayer->localZOrder(), 500);
    EXPECT_FLOAT_EQ(p->scoreLayer->positionY(), GameLayerPositionY + 1500);
    EXPECT_EQ(p->touchBlocker->scale(), 0);
}
