// Screen edges on tall screens: what belongs to the top or bottom edge stays there, and the icon ad is
// asked for against the whole visible area.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "screens/LevelScreen.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "support/screens_support.h"

using namespace screens_test;

namespace {

const stage::Size kDevices[] = {{640, 1136}, {1080, 2340}};

std::vector<float> iconAdArgs(GameHarness& h) {
    for (auto& c : h.xpromo().calls())
        if (c.call == "showIconAd") return c.args;
    return {};
}

float fromTop(const stage::Node* n) { return ViewResolutionSize.height - centreOf(n).y; }

} // namespace

TEST(ScreenEdges, EdgeButtonsKeepTheirDistanceFromTheEdges) {
    for (stage::Size device : kDevices) {
        SCOPED_TRACE(testing::Message() << device.width << " x " << device.height);
        {
            GameHarness h(startingAt([] { return MainScreen::createScene(); }, device));
            h.iconAd(true);
            h.launch();
            h.wait(2.6);
            auto* s = screen<MainScreen>(h);
            EXPECT_NEAR(fromTop(s->soundButton), 1136 - 927, 1e-3);
            EXPECT_NEAR(centreOf(s->moreGamesButton).y, 115, 1e-3);
            EXPECT_EQ(iconAdArgs(h), (std::vector<float>{103, 427, 100, 100}));
        }
        {
            GameHarness h(startingAt([] { return LevelScreen::createScene(); }, device));
            h.iconAd(true);
            h.launch();
            auto* s = screen<LevelScreen>(h);
            EXPECT_NEAR(fromTop(s->topPanel), 1136 - 1098, 1e-3);
            EXPECT_NEAR(centreOf(s->moreGamesButton).y, viewPoint(330, 130).y - 26, 1e-3);
            EXPECT_EQ(iconAdArgs(h), (std::vector<float>{543, viewPoint(0, 110).y, 100, 100}));
            EXPECT_NEAR(centreOf(s->iconAdMarker).y, viewPoint(0, 100).y, 1e-3);
        }
        {
            GameHarness h(startingAt([] { return LoadingScreen::createScene(); }, device));
            h.iconAd(true);
            h.launch();
            auto* s = screen<LoadingScreen>(h);
            EXPECT_NEAR(centreOf(s->background).y, ViewResolutionSize.height / 2, 1e-3);
            EXPECT_EQ(iconAdArgs(h), (std::vector<float>{543, viewPoint(0, 120).y, 100, 100}));
            // On the tall screen the visible area is 640 x 1386.67 and the icon ad moves up with it.
            EXPECT_NEAR(viewPoint(0, 120).y, device.height == 2340 ? 146.4789f : 120, 1e-3);
        }
    }
}
