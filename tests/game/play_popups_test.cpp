// The dressing room's popups: late buttons that refuse taps until they grow, the touch blocker, the
// more-coins variants, and the opponent-not-done popup's own opening.
#include "support/play_support.h"

using namespace stage;

using PlayPopups = PlayFixture;

TEST_F(PlayPopups, LateButtonsRefuseTapsUntilTheyHaveGrown) {
    // Each popup's first opening: the info popup at entry, the others opened in turn; the take-time
    // popup comes from the time-up popup's submit without an outfit.
    using model::RoomPopup;
    struct Case {
        RoomPopup n;
        Sprite* PlayArea::*button;
    } cases[] = {
        {RoomPopup::Info, &PlayArea::infoCloseButton},
        {RoomPopup::MoreCoins, &PlayArea::moreCoinCloseButton},
        {RoomPopup::TimeUp, &PlayArea::timeUpSubmitButton},
        {RoomPopup::TakeTime, &PlayArea::takeTimeButton},
    };
    start(true);
    PlayArea* p = pa();
    h->wait(1.0);  // the info popup opens now
    for (const Case& k : cases) {
        if (k.n == RoomPopup::TimeUp || k.n == RoomPopup::MoreCoins) p->infoOpen(k.n);
        ASSERT_TRUE(p->state().isOpen(k.n)) << int(k.n);
        h->wait(1.2);  // open, but the late button only starts to grow at 1.5 s
        Sprite* b = p->*k.button;
        EXPECT_EQ(b->scale(), 0) << int(k.n);
        // (The take-time popup opens under the 2 s lock of the submit that opened it.)
        if (k.n != RoomPopup::TakeTime) {
            tapNode(b);
            h->wait(0.1);
            EXPECT_FALSE(p->isTouchLockOn()) << int(k.n);
            EXPECT_TRUE(p->state().isOpen(k.n)) << int(k.n);
        } else {
            h->wait(0.1);
        }
        h->wait(0.6);  // grown at 1.8 s
        EXPECT_FLOAT_EQ(b->scale(), fitScale()) << int(k.n);
        if (k.n == RoomPopup::TakeTime) {
            // Submitting the time-up popup without an outfit turned it into this one, and the screen
            // stayed covered all along. Its button leaves the dressing room (tested with the exits).
            EXPECT_FALSE(p->state().isOpen(model::RoomPopup::TimeUp));
            EXPECT_FLOAT_EQ(p->touchBlocker->scale(), fitScale());
            break;
        }
        tapNode(b);
        EXPECT_TRUE(p->isTouchLockOn()) << int(k.n);
        if (k.n == RoomPopup::TimeUp) {
            h->wait(0.25);  // the press effect, then the take-time popup opens
            continue;
        }
        h->wait(2.1);
        EXPECT_FALSE(p->state().isOpen(k.n)) << int(k.n);
        EXPECT_EQ(p->touchBlocker->scale(), 0) << int(k.n);
    }
}

TEST_F(PlayPopups, TheInfoButtonReopensTheInfoPopupWithoutBringingThePanelsAgain) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    const Vec2 panel = p->mainIconPanel->position();
    tapNode(p->infoButton);
    h->wait(2.2);
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::Info));
    EXPECT_FLOAT_EQ(p->infoLayer->scale(), fitScale());
    tapNode(p->infoCloseButton);
    h->wait(2.1);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::Info));
    EXPECT_EQ(p->infoLayer->scale(), 0);
    EXPECT_EQ(p->mainIconPanel->position(), panel);
}

TEST_F(PlayPopups, WhileAPopupIsOpenOnlyItsButtonsAnswer) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    tapNode(p->coinAddButton);
    h->wait(2.2);
    ASSERT_TRUE(p->state().isOpen(model::RoomPopup::MoreCoins));
    // The info button under the popup does nothing.
    tapNode(p->infoButton);
    h->wait(2.2);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::Info));
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::MoreCoins));
    EXPECT_FALSE(p->moreCoinRays->isVisible());
    EXPECT_FALSE(p->moreCoinItemPreview->isVisible());
    EXPECT_EQ(p->moreCoinPopup->picture(), "MoreCoinPopup.png");
}

TEST_F(PlayPopups, TheOpponentPopupOpensWithItsSoundAndRefusesTapsUntilOpen) {
    start(true);
    enterSingle();
    PlayArea* p = pa();
    h->audio().take();
    p->infoOpen(model::RoomPopup::OpponentDone);
    EXPECT_TRUE(p->state().isOpen(model::RoomPopup::OpponentDone));
    EXPECT_EQ(soundCount("pop up Window open.mp3"), 1);
    EXPECT_TRUE(p->isTouchLockOn());
    h->wait(0.3);
    EXPECT_EQ(p->restyleButton->opacity(), 254);
    EXPECT_EQ(p->submitAnywayButton->opacity(), 254);
    h->wait(0.35);
    EXPECT_EQ(p->restyleButton->opacity(), 255);
    EXPECT_EQ(p->submitAnywayButton->opacity(), 255);
    EXPECT_FALSE(p->isTouchLockOn());
    // It does not cover the screen.
    EXPECT_EQ(p->touchBlocker->scale(), 0);
    // Restyle: the popup closes, the bottom bar goes below the screen and the panels come back.
    p->mainIconPanel->setVisible(false);
    tapNode(p->restyleButton);
    EXPECT_TRUE(p->isTouchLockOn());
    h->wait(1.5);
    EXPECT_FALSE(p->state().isOpen(model::RoomPopup::OpponentDone));
    EXPECT_EQ(p->restyleButton->opacity(), 0);
    EXPECT_TRUE(p->mainIconPanel->isVisible());
    EXPECT_FLOAT_EQ(p->bottomBar->positionY(), 46 * designPoint(0, 1).y - 500 - GameLayerPositionY);
}
