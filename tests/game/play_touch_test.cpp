// Touch routing: hidden bars still answer at their places, and with the battle view open a touch that
// misses its Next button still reaches the bars.
#include "support/play_support.h"

using namespace stage;

using PlayTouch = PlayFixture;

TEST_F(PlayTouch, TheBarsAnswerAtTheirPlacesWhileHiddenByThePreview) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    openCategory(2);
    tapItem(1, 1);
    tapNode(p->previewButton);
    h->wait(0.5);
    ASSERT_FALSE(p->topBar->isVisible());
    h->wait(3);
    // The info button of the hidden top bar opens its popup.
    tapNode(p->infoButton);
    h->wait(2.2);
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::Info));
    tapNode(p->infoCloseButton);
    h->wait(2.2);
    const Vec2 bar = p->bottomBar->position();
    // The down-back button puts the bottom bar away and brings the panels back.
    tapNode(p->downBackButton);
    h->wait(2.2);
    EXPECT_TRUE(p->topBar->isVisible());
    EXPECT_TRUE(p->mainIconPanel->isVisible());
    EXPECT_LT(p->bottomBar->positionY(), bar.y);
}

TEST_F(PlayTouch, APreviewTappedAgainBeforeTheFirstEndsLeavesTheRoomInPlace) {
    // The preview button answers at its place while the top bar is hidden, so a second tap can come
    // while the first zoom-and-pan is still running: the layers end where they rest, not displaced.
    start(true);
    enterSingle();
    PlayArea* p = pa();
    openCategory(2);
    tapItem(1, 1);
    const Vec2 rest(GameLayerPositionX, GameLayerPositionY);
    for (double second : {2.3, 2.7, 3.0}) {
        tapNode(p->previewButton);
        h->wait(second);
        ASSERT_FALSE(p->isTouchLockOn()) << second;
        tapNode(p->previewButton);
        h->wait(4);
        for (Node* layer : {static_cast<Node*>(p->bgLayer), static_cast<Node*>(p->characterLayer)}) {
            EXPECT_EQ(layer->position(), rest) << second;
            EXPECT_FLOAT_EQ(layer->scale(), fitScale()) << second;
            EXPECT_EQ(layer->numberOfRunningActions(), 0u) << second;
        }
        EXPECT_FLOAT_EQ(p->bottomBar->positionY(), 46 * designPoint(0, 1).y - GameLayerPositionY) << second;
    }
}

TEST_F(PlayTouch, WithTheBattleViewOpenTheBarsStillAnswer) {
    start(false);
    PlayArea* p = pa();
    h->wait(6);
    DressupSetItem[1] = 2;
    p->BettleViewOpen();
    h->wait(1);
    ASSERT_TRUE(p->state().battleResultOpen);
    tapNode(p->coinAddButton);
    h->wait(2.2);
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::MoreCoins));
}
