// The publisher loading screen: the count, the buttons that only arrive after it, the ad start and the
// key that quits.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "screens/LodingScreen_PortraitLumivo.h"
#include "support/screens_support.h"

using namespace screens_test;

namespace {
// Where the play button comes to rest (grid point 388.095184, 498.182953).
stage::Vec2 playPlace() { return layoutPoint(388.095184, 498.182953); }
}

TEST(PublisherScreen, PlayIsOutOfReachUntilTheCountEnds) {
    GameHarness h;
    h.launch();
    ASSERT_EQ(h.sceneName(), "LodingScreen_PortraitLumivo");
    auto* s = screen<LodingScreen_PortraitLumivo>(h);

    // Title 2.5 s, then 50 steps of 0.1 s count 2..100; the 51st step brings the buttons and the ads.
    h.wait(5.0);
    const stage::Vec2 place = playPlace();
    h.tap(place.x, place.y);
    h.frames(2);
    EXPECT_EQ(h.sceneName(), "LodingScreen_PortraitLumivo") << "the play button is still off screen";
    EXPECT_EQ(hostCalls(h, "IntAllAds"), 0);

    h.wait(2.55);  // 7.55 s: the count shows 100, the buttons have not moved yet
    EXPECT_EQ(s->numberLabel->string(), "100");
    EXPECT_EQ(s->percent, 100);
    EXPECT_EQ(h.host().calls().size(), 0u);

    h.wait(0.1);
    auto calls = h.host().take();
    ASSERT_EQ(calls.size(), 2u) << "the ad services start once the count is over";
    EXPECT_EQ(calls[0].method, "IntAllAds");
    EXPECT_EQ(calls[1].method, "LoadAllAds");
    EXPECT_FALSE(s->numberLabel->isVisible());
    EXPECT_FALSE(s->loadingSprite->isVisible());

    h.wait(1.1);
    EXPECT_FLOAT_EQ(s->playButton->positionX(), place.x);
    effects(h);
    xpromoCalls(h);
    h.tap(place.x, place.y);
    h.frames(1);
    EXPECT_EQ(h.sceneName(), "MainScreen");
    auto sounds = effects(h);
    EXPECT_TRUE(contains(sounds, "button_sound.mp3"));
    EXPECT_EQ(countCalls(xpromoCalls(h), "showOverlayAd"), 1);
}

TEST(PublisherScreen, AnyKeyEndsTheApplication) {
    for (bool back : {true, false}) {
        SCOPED_TRACE(back ? "back key" : "other key");
        GameHarness h;
        h.launch();
        h.wait(3.0);  // counting
        EXPECT_FALSE(h.quitRequested());
        back ? h.keyBack() : h.keyOther();
        h.frames(1);
        EXPECT_TRUE(h.quitRequested());
    }
}

TEST(PublisherScreen, MoreGamesAndTheMusicStartedOnce) {
    GameHarness h;
    h.launch();
    auto music = h.audio().take();
    int started = 0;
    for (auto& c : music)
        if (c.op == "playMusic" && c.file == "BGMusic.mp3" && c.loop) ++started;
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(isFirstTime);

    // A second visit in the same run leaves the music alone.
    stage::Director::get().replaceScene(LodingScreen_PortraitLumivo::createScene());
    h.frames(1);
    for (auto& c : h.audio().take()) EXPECT_NE(c.op, "playMusic");

    h.wait(8.8);
    auto* s = screen<LodingScreen_PortraitLumivo>(h);
    ASSERT_NE(s, nullptr);
    xpromoCalls(h);
    tapNode(h, s->moreGamesButton);
    EXPECT_EQ(countCalls(xpromoCalls(h), "showMoreApps"), 1);
    EXPECT_TRUE(contains(effects(h), "button_sound.mp3"));
    EXPECT_EQ(h.sceneName(), "LodingScreen_PortraitLumivo");
}

TEST(PublisherScreen, TallScreensKeepTheGridLayout) {
    // The grid maps by 640/768 and 1136/1024 whatever the screen's height.
    std::vector<stage::Vec2> places;
    for (stage::Size device : {stage::Size{640, 1136}, stage::Size{1080, 2340}}) {
        GameHarness h(startingAt({}, device));
        h.launch();
        h.wait(9.0);
        auto* s = screen<LodingScreen_PortraitLumivo>(h);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->windowSize.width, 640);
        places.push_back(s->playButton->position());
        places.push_back(s->moreGamesButton->position());
        places.push_back(s->barBack->position());
    }
    ASSERT_EQ(places.size(), 6u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(places[i], places[i + 3]);
    EXPECT_NEAR(places[0].x, 323.41265f, 1e-3);
    EXPECT_NEAR(places[0].y, 552.67173f, 1e-3);
}
