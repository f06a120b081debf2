// Every control inside the visible area on the sample devices (phones from 640 x 1136 to 1080 x 2340 and a
// tablet): a button cut off by the screen's edge cannot be read or reached.
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "screens/LevelScreen.h"
#include "screens/LodingScreen_PortraitLumivo.h"
#include "screens/MainScreen.h"
#include "support/screens_support.h"

using namespace screens_test;

namespace {

// For every device size the test builds three screens one after another, waits until their
// controls have come to rest and compares each control's world box with the stage's visible area.
// The sizes differ in shape as well as in pixels: height to width runs from 1.33 (1536 x 2048) to
// 2.17 (1080 x 2340), so a layout can fit one and be cut off on another. A control added to one of
// these screens is covered only once it is listed here.
const stage::Size kDevices[] = {{640, 1136}, {720, 1280}, {1080, 1920}, {1080, 2340}, {1536, 2048}};

struct Control {
    const char* name;
    const stage::Node* node;
};

void expectInside(GameHarness& h, const std::vector<Control>& controls) {
    const stage::Size v = stage::Director::get().visibleSize();
    for (const Control& c : controls) {
        // A null node ends this helper only: the rest of its list is skipped, but the caller goes
        // on to the next screen.
        ASSERT_NE(c.node, nullptr) << c.name;
        const stage::Rect b = c.node->worldBoundingBox();
        // Half a unit of slack absorbs rounding: a left edge at -0.4 passes, one at -0.6 fails.
        // Being an EXPECT, it reports each control that is cut off.
        EXPECT_TRUE(b.minX() >= -0.5f && b.maxX() <= v.width + 0.5f && b.minY() >= -0.5f && b.maxY() <= v.height + 0.5f)
            << c.name << " spans x " << b.minX() << ".." << b.maxX() << ", y " << b.minY() << ".." << b.maxY()
            << " of a visible area of " << v.width << " x " << v.height;
    }
    (void)h;
}

} // namespace

TEST(VisibleArea, EveryControlOfTheFrontScreensIsInsideOnEverySampleDevice) {
    for (stage::Size device : kDevices) {
        SCOPED_TRACE(testing::Message() << device.width << " x " << device.height);
        {
            GameHarness h(startingAt([] { return LodingScreen_PortraitLumivo::createScene(); }, device));
            h.launch();
            // Title 2.5 s, 51 steps of 0.1 s and about 1.1 s of sliding make 8.7 s.
            h.wait(9.0);  // the count is over and the buttons have slid in
            auto* s = screen<LodingScreen_PortraitLumivo>(h);
            ASSERT_NE(s, nullptr);
            expectInside(h, {{"PLAY", s->playButton}, {"MORE GAMES", s->moreGamesButton}});
        }
        {
            // Each harness has its own block, so one is gone before the next launches on the
            // shared Director.
            GameHarness h(startingAt([] { return MainScreen::createScene(); }, device));
            h.launch();
            h.wait(3.0);
            auto* s = screen<MainScreen>(h);
            ASSERT_NE(s, nullptr);
            expectInside(h, {{"PLAY", s->playButton},
                             {"sound", s->soundButton},
                             {"MORE GAMES", s->moreGamesButton},
                             {"sponsor", s->sponsorButton}});
        }
        {
            GameHarness h(startingAt([] { return LevelScreen::createScene(); }, device));
            h.launch();
            h.wait(3.0);
            auto* s = screen<LevelScreen>(h);
            ASSERT_NE(s, nullptr);
            expectInside(h, {{"single play", s->singleButton},
                             {"battle", s->battleButton},
                             {"back", s->backButton},
                             {"settings", s->settingsButton},
                             {"profile", s->profileButton},
                             {"coins", s->coinPanel},
                             {"add coins", s->addCoinsButton},
                             {"MORE GAMES", s->moreGamesButton},
                             {"sponsor", s->sponsorButton}});
        }
    }
}
