// Touch routing: hidden bars still answer at their places, and with the battle view open a touch that
// misses its Next button still reaches the bars.
#include "play_Fixture.h"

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
    EXPECT_TRUE(p->infoOpenFlag);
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

TEST_F(PlayTouch, WithTheBattleViewOpenTheBarsStillAnswer) {
    start(false);
    PlayArea* p = pa();
    h->wait(6);
    DressupSetItem[1] = 2;
    p->BettleViewOpen();
    h->wait(1);
    ASSERT_TRUE(p->battleResultOpen);
    tapNode(p->coinAddButton);
    h->wait(2.2);
    EXPECT_TRUE(p->moreCoinOpenFlag);
}
