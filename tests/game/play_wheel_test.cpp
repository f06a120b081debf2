// The mouse wheel over the dressing room: the item strip under the pointer moves as a drag would move
// it, within its content, and nothing in the game hears a touch.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "automation/Harness.h"
#include "play/PlayArea.h"
#include "screens/LevelScreen.h"

namespace {

struct DressingRoom : ::testing::Test {
    void SetUp() override {
        HarnessOptions o;
        o.firstScene = [] { return LevelScreen::createScene(); };
        h = std::make_unique<GameHarness>(o);
        h->launch();
        h->wait(2.8);
        ASSERT_TRUE(h->tappic("LS_Level_1.png"));
        h->wait(4.2);
        ASSERT_TRUE(h->tappic("InfoCloseBtn.png"));
        h->wait(4);
        ASSERT_TRUE(h->tappic("DressupPenalThumb_1_1.png"));
        h->wait(2.1);
        play = dynamic_cast<PlayArea*>(h->scene()->children().front().get());
        ASSERT_NE(play, nullptr);
        strip = play->itemStrips[1];
        ASSERT_NE(strip, nullptr);
    }
    stage::Vec2 centre() const {
        stage::Rect r = strip->nodeToWorldTransform().applyRect(
            stage::Rect(0, 0, strip->viewSize().width, strip->viewSize().height));
        return {r.midX(), r.midY()};
    }
    std::unique_ptr<GameHarness> h;
    PlayArea* play = nullptr;
    stage::ScrollView* strip = nullptr;
};

TEST_F(DressingRoom, TheWheelScrollsTheStripUnderThePointerWithinItsContent) {
    const stage::Vec2 start = strip->contentOffset();
    const int worn = DressupSetItem[1], picked = play->selectedItem;
    const stage::Vec2 lo = strip->minContainerOffset(), hi = strip->maxContainerOffset();
    ASSERT_LT(lo.y, hi.y) << "the strip has nothing to scroll";

    // The strip opens at one end; a notch moves it one step towards the other, and notches go on as far
    // as the content goes.
    stage::Vec2 way = start.y >= hi.y ? stage::Vec2{0, 1} : stage::Vec2{0, -1};
    ASSERT_TRUE(stage::scrollUnder(centre(), way));
    stage::Vec2 one = strip->contentOffset();
    EXPECT_NE(one.y, start.y);
    EXPECT_LE(std::abs(one.y - start.y), stage::kWheelStep + 0.5f);
    for (int i = 0; i < 100; ++i) stage::scrollUnder(centre(), way);
    stage::Vec2 end = strip->contentOffset();
    EXPECT_TRUE(end.y == lo.y || end.y == hi.y) << end.y;
    // And back the other way to the other end.
    for (int i = 0; i < 100; ++i) stage::scrollUnder(centre(), {0, -way.y});
    stage::Vec2 back = strip->contentOffset();
    EXPECT_NE(back.y, end.y);
    EXPECT_TRUE(back.y == lo.y || back.y == hi.y) << back.y;
    EXPECT_FLOAT_EQ(back.x, start.x);

    // No item was picked or put on by any of it, and no touch reached the game.
    h->wait(1);
    EXPECT_EQ(DressupSetItem[1], worn);
    EXPECT_EQ(play->selectedItem, picked);
    EXPECT_FALSE(strip->isDragging());
}

TEST_F(DressingRoom, TheWheelAwayFromAStripMovesNothing) {
    const stage::Vec2 start = strip->contentOffset();
    stage::Size world = stage::Director::get().visibleSize();
    // The top bar and the character: no strip there.
    for (stage::Vec2 p : {stage::Vec2{world.width / 2, world.height - 10}, stage::Vec2{world.width / 2, world.height / 2}}) {
        if (strip->nodeToWorldTransform()
                .applyRect(stage::Rect(0, 0, strip->viewSize().width, strip->viewSize().height))
                .containsPoint(p))
            continue;
        EXPECT_FALSE(stage::scrollUnder(p, {0, -3}));
    }
    EXPECT_EQ(strip->contentOffset().y, start.y);
    // A switched-off dispatcher lets no drag through, so no wheel either.
    stage::Director::get().dispatcher().setEnabled(false);
    EXPECT_FALSE(stage::scrollUnder(centre(), {0, -1}));
    stage::Director::get().dispatcher().setEnabled(true);
    EXPECT_EQ(strip->contentOffset().y, start.y);
}

} // namespace
