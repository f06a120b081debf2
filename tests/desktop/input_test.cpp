// Window pixels to the game's points: through the letterbox, the view and a vertically squeezed scene.
#include <gtest/gtest.h>

#include "frontend/Letterbox.h"
#include "stage.h"

using frontend::fitDevice;
using frontend::Letterbox;
using frontend::outputToDevice;
using stage::Size;
using stage::Vec2;

TEST(Letterbox, FitsTheDeviceCentredWithBars) {
    struct Case {
        Size device;
        int outW, outH;
        Letterbox expected;
    } cases[] = {
        {{1080, 2340}, 540, 1170, {0, 0, 540, 1170, 0.5f}},       // exactly half
        {{1080, 2340}, 800, 1170, {130, 0, 540, 1170, 0.5f}},     // wide window: bars left and right
        {{1080, 2340}, 540, 1500, {0, 165, 540, 1170, 0.5f}},     // tall window: bars above and below
        {{640, 1136}, 320, 1136, {0, 284, 320, 568, 0.5f}},
        {{1080, 2340}, 2160, 4680, {0, 0, 2160, 4680, 2.0f}},     // larger than the device
    };
    for (auto& c : cases) {
        Letterbox lb = fitDevice(c.device, c.outW, c.outH);
        EXPECT_EQ(lb.x, c.expected.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(lb.y, c.expected.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(lb.w, c.expected.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(lb.h, c.expected.h) << c.outW << "x" << c.outH;
        EXPECT_FLOAT_EQ(lb.scale, c.expected.scale);
    }
}

TEST(Letterbox, OutputPixelsMapToDevicePixelsAndBarsAreOutside) {
    Size device{1080, 2340};
    Letterbox lb = fitDevice(device, 800, 1170);  // frame at x 130..670
    struct Case {
        Vec2 out, device;
        bool inside;
    } cases[] = {
        {{130, 0}, {0, 0}, true},
        {{400, 585}, {540, 1170}, true},
        {{669.5f, 1169.5f}, {1079, 2339}, true},
        {{100, 585}, {0, 1170}, false},     // the left bar: clamped to the frame's edge
        {{700, 1300}, {1079, 2339}, false},
    };
    for (auto& c : cases) {
        bool inside = !c.inside;
        Vec2 d = outputToDevice(lb, device, c.out, &inside);
        EXPECT_EQ(inside, c.inside) << c.out.x << "," << c.out.y;
        EXPECT_NEAR(d.x, c.device.x, 1.0f) << c.out.x << "," << c.out.y;
        EXPECT_NEAR(d.y, c.device.y, 1.0f) << c.out.x << "," << c.out.y;
    }
}

namespace {

// A scene on a 1080 x 2340 device fitted to a 640-unit-wide design, with one 100 x 100 button.
struct SqueezedScene {
    stage::Scene* scene = nullptr;
    stage::Node* button = nullptr;
    std::vector<Vec2> hits;  // in the button's space

    explicit SqueezedScene(float squeeze) {
        auto& d = stage::Director::get();
        d.reset();
        auto view = std::make_unique<stage::View>("test", Size{1080, 2340});
        view->setDesignResolution({640, 2340 * 640.0f / 1080}, stage::ResolutionPolicy::ExactFit);
        d.setView(std::move(view));
        auto s = stage::Scene::create();
        scene = s.get();
        auto b = stage::Node::create();
        b->setContentSize({100, 100});
        b->setAnchorPoint({0.5f, 0.5f});
        b->setPosition(320, 150);
        button = scene->add(std::move(b));
        d.dispatcher().addTouchListener(button, {.began = [this](const stage::Touch& t) {
                                                     Vec2 p = button->convertToNodeSpace(t.location);
                                                     if (p.x < 0 || p.y < 0 || p.x > 100 || p.y > 100) return false;
                                                     hits.push_back(p);
                                                     return true;
                                                 }});
        // The game squeezes from the bottom edge to make room for a banner below.
        scene->setAnchorPoint({0.5f, 0});
        scene->setScaleY(squeeze);
        d.runWithScene(std::move(s));
        d.step(1.0f / 60);
    }
    ~SqueezedScene() { stage::Director::get().reset(); }

    // A click at window pixel (x, y) of an 800 x 1170 window.
    void click(float x, float y) {
        Letterbox lb = fitDevice({1080, 2340}, 800, 1170);
        bool inside = false;
        Vec2 px = outputToDevice(lb, {1080, 2340}, {x, y}, &inside);
        ASSERT_TRUE(inside);
        stage::Director::get().touchDownPixels(0, px);
        stage::Director::get().touchUpPixels(0, px);
        stage::Director::get().step(1.0f / 60);
    }
};

// Window pixel of a world point for that window (the inverse of the chain above, for the test).
Vec2 windowOf(Vec2 world) {
    float unit = 540.0f / 640;  // window pixels per design unit
    return {130 + world.x * unit, 1170 - world.y * unit};
}

} // namespace

TEST(InputMapping, ClicksReachTheButtonThroughTheLetterbox) {
    SqueezedScene s(1.0f);
    Vec2 w = windowOf({320, 150});
    s.click(w.x, w.y);
    ASSERT_EQ(s.hits.size(), 1u);
    EXPECT_NEAR(s.hits[0].x, 50, 1.5f);
    EXPECT_NEAR(s.hits[0].y, 50, 1.5f);
    Vec2 miss = windowOf({320, 260});
    s.click(miss.x, miss.y);
    EXPECT_EQ(s.hits.size(), 1u);
}

TEST(InputMapping, ClicksFollowTheButtonIntoTheSqueezedScene) {
    SqueezedScene s(0.8f);
    // Squeezed from the bottom: the button's centre is at y 150 x 0.8 = 120 on screen.
    Vec2 w = windowOf({320, 120});
    s.click(w.x, w.y);
    ASSERT_EQ(s.hits.size(), 1u);
    EXPECT_NEAR(s.hits[0].x, 50, 1.5f);
    EXPECT_NEAR(s.hits[0].y, 50, 2.0f);
    // Its top edge moved from 200 to 160: a click at 180 is now above it.
    Vec2 above = windowOf({320, 180});
    s.click(above.x, above.y);
    EXPECT_EQ(s.hits.size(), 1u);
}
