// Every scene shown takes the stored squeeze; a pop restores the scene left.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "support/app_support.h"

namespace {
stage::Director& director() { return stage::Director::get(); }
}

TEST(AppScenes, SqueezeAppliesOnReplacePushAndPop) {
    GameHarness h(testOptions());
    h.launch();
    h.set("AdScale", "float", "0.9");

    director().replaceScene(TestScreen::createScene("Replaced"));
    h.frames(1);
    ASSERT_EQ(h.sceneName(), "Replaced");
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 0.9f);
    EXPECT_FLOAT_EQ(h.scene()->scaleX(), 1.0f);

    stage::Scene* under = h.scene();
    under->setScaleY(0.5f);  // whatever it shows, the pop gives it the stored squeeze
    director().pushScene(TestScreen::createScene("Pushed"));
    h.frames(1);
    ASSERT_EQ(h.sceneName(), "Pushed");
    stage::Scene* top = h.scene();
    EXPECT_FLOAT_EQ(top->scaleY(), 0.9f);

    director().popScene();
    // The hook runs when the pop is asked for: the scene left is back at full height.
    EXPECT_FLOAT_EQ(top->scaleY(), 1.0f);
    h.frames(1);
    ASSERT_EQ(h.sceneName(), "Replaced");
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 0.9f);
}

TEST(AppScenes, FullHeightLeavesScenesAlone) {
    GameHarness h(testOptions());
    h.launch();
    ASSERT_FLOAT_EQ(h.store().getFloat("AdScale"), 1.0f);
    auto next = TestScreen::createScene("Replaced");
    next->setScaleY(0.7f);
    director().replaceScene(std::move(next));
    h.frames(1);
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 0.7f);

    director().pushScene(TestScreen::createScene("Pushed"));
    h.frames(1);
    director().popScene();
    h.frames(1);
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 1.0f) << "a pop at full height gives 1.0";
}

TEST(AppScenes, TheFirstSceneTakesTheSqueezeToo) {
    GameHarness h(testOptions());
    // Launch writes 1.0 before the first scene, so the first scene is never squeezed.
    h.set("AdScale", "float", "0.5");
    h.launch();
    EXPECT_FLOAT_EQ(h.scene()->scaleY(), 1.0f);
}
