// Screen fitting on the sample devices, and the layout functions.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/GameState.h"
#include "support/app_support.h"

// Each size is launched in a harness of its own, because the launch works out the shared fitting
// values from the window size.
TEST(AppFitting, SampleDevices) {
    // A device narrower than 640:1136 keeps the width of 640 and gains height: 1080 x 2340 gives
    // 2340 * 640 / 1080 = 1386.67. A wider one keeps the height of 1136 and gains width: 1536 x
    // 2048 gives 1136 * 1536 / 2048 = 852.
    struct Case {
        float w, h;
        // The layer offsets are half of the extra space: (1386.67 - 1136) / 2 = 125.33 and (852 -
        // 640) / 2 = 106. longDiff is 35 for the ratios from 0.6 up and 0 for those up to 0.582.
        float viewW, viewH, layerX, layerY, longDiff;
    } cases[] = {
        {1080, 2340, 640, 2340.0f * 640 / 1080, 0, 125.33333f, 0},
        {720, 1280, 640, 1137.7778f, 0, 0.8889f, 0},
        {640, 1136, 640, 1136, 0, 0, 0},
        {1536, 2048, 852, 1136, 106, 0, 35},
        {768, 1152, 757.3333f, 1136, 58.66667f, 0, 35},
        {900, 1500, 681.6f, 1136, 20.8f, 0, 35},
        {960, 1650, 660.9454f, 1136, 10.4727f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        GameHarness h(testOptions({c.w, c.h}));
        ASSERT_TRUE(h.launch());
        EXPECT_EQ(CurscreenSize, stage::Size(c.w, c.h));
        EXPECT_EQ(deviceResolutionSize, stage::Size(c.w, c.h));
        EXPECT_EQ(screenSize, stage::Size(640, 1136));
        EXPECT_NEAR(ViewResolutionSize.width, c.viewW, 1e-3);
        EXPECT_NEAR(ViewResolutionSize.height, c.viewH, 1e-3);
        EXPECT_NEAR(GameLayerPositionX, c.layerX, 1e-3);
        EXPECT_NEAR(GameLayerPositionY, c.layerY, 1e-3);
        EXPECT_FLOAT_EQ(LongdeviceScaleXDiff, c.longDiff);
        EXPECT_FLOAT_EQ(designResolutionScale, 640.0f / 1136.0f);
        EXPECT_FLOAT_EQ(deviceResolutionScale, c.w / c.h);
        // The engine's visible area agrees with the game's idea of it.
        EXPECT_NEAR(stage::Director::get().visibleSize().width, c.viewW, 1e-2);
        EXPECT_NEAR(stage::Director::get().visibleSize().height, c.viewH, 1e-2);
        EXPECT_FLOAT_EQ(fitScale(), 1.0f);
        // Design points and layout points do not depend on the device, so the same values are
        // expected in every round of the loop.
        EXPECT_EQ(designPoint(320, 568), stage::Vec2(320, 568));
        // The mean of the two grid ratios: (640 / 768 + 1136 / 1024) / 2 = (0.83333 + 1.109375) /
        // 2.
        EXPECT_NEAR(layoutScale(), 0.97135416f, 1e-6);
        // The middle of the 768 x 1024 grid has to land on the middle of the 640 x 1136 design,
        // 320, 568.
        EXPECT_NEAR(layoutPoint(384, 512).x, 320, 1e-3);
        EXPECT_NEAR(layoutPoint(384, 512).y, 568, 1e-3);
        EXPECT_FLOAT_EQ(stage::Director::get().contentScaleFactor(), 1.0f);
        EXPECT_EQ(stage::Director::get().view()->name(), "spinedemo");
    }
}

TEST(AppFitting, GridPointsTakeTheFloatRatioTimesTheDoubleValue) {
    // 640/768 is rounded to float before it meets the grid value; done all in double, the more-games
    // button of the publisher screen would land one float step off.
    GameHarness h(testOptions());
    h.launch();
    const float rx = 640.0f / 768.0f, ry = 1136.0f / 1024.0f;
    for (double v : {693.246948, 396.28714, 387.071167, 450.559143, 72.923752, 817.511108}) {
        SCOPED_TRACE(v);
        // Compared exactly, not with a tolerance: a difference of one float step is just what this
        // test has to catch.
        EXPECT_EQ(layoutPoint(v, v).x, static_cast<float>(static_cast<double>(rx) * v));
        EXPECT_EQ(layoutPoint(v, v).y, static_cast<float>(static_cast<double>(ry) * v));
    }
    // A fixed number besides the formula, so a mistake made in both the code and the expectation
    // above would still show.
    EXPECT_EQ(layoutPoint(693.246948, 0).x, 577.70575f);
}

// The point is stretched with the visible area instead of staying on the design: y becomes 568 *
// 1386.67 / 1136 = 693.33, while x stays, the width being 640 in both.
TEST(AppFitting, ViewPointSpansTheVisibleArea) {
    GameHarness h(testOptions({1080, 2340}));
    h.launch();
    EXPECT_NEAR(viewPoint(320, 568).x, 320, 1e-3);
    EXPECT_NEAR(viewPoint(320, 568).y, 693.3333, 1e-3);
}

// In landscape the design size itself is turned to 1136 x 640. The view keeps a height of 1136,
// and its width follows the window: 1136 * 1136 / 640 = 2016.4.
TEST(AppFitting, LandscapeWindowTakesTheWideBranch) {
    GameHarness h(testOptions({1136, 640}));
    h.launch();
    EXPECT_EQ(screenSize, stage::Size(1136, 640));
    EXPECT_NEAR(ViewResolutionSize.width, 1136.0f * 1136 / 640, 1e-2);
    EXPECT_FLOAT_EQ(ViewResolutionSize.height, 1136);
    EXPECT_FLOAT_EQ(LongdeviceScaleXDiff, 35);
    EXPECT_FLOAT_EQ(fitScale(), 1.0f);
}

// On this device the view is 852 wide, so the layer starts at 106 and the 640 of the design sit in
// the middle. The scene owns the layer; the returned pointer does not.
TEST(AppFitting, ContentLayerSitsAtTheLayerOffsets) {
    GameHarness h(testOptions({1536, 2048}));
    h.launch();
    auto* layer = addContentLayer(h.scene());
    EXPECT_EQ(layer->position(), stage::Vec2(106, 0));
    EXPECT_FLOAT_EQ(layer->scale(), 1.0f);
    EXPECT_EQ(layer->parent(), h.scene());
}

// The attributes are asked of the bare application object, without a harness or a launch.
TEST(AppFitting, ContextAttributes) {
    GameApp app;
    auto a = app.contextAttributes();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
    EXPECT_FALSE(a.multisampling);
}
