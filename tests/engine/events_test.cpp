/*
 * Sends touches and keys through the director and checks which listeners hear them, in what order
 * and with which coordinates. Listeners are attached to nodes, so drawing order, the running scene
 * and the life of a node decide who is asked. A one-by-one listener answers `began` with whether
 * it claims the touch, and later moves and ends go to those that claimed it. Most tests attach a
 * `Recorder` to overlapping boxes, send a `drag` and compare the log.
 */
#include "support/engine_fixture.h"

namespace stage::testing {
namespace {

using EventsTest = EngineTest;

// Records what each named node's one-by-one listener saw.
struct Recorder {
    std::vector<std::string> log;
    void listen(Node* n, const std::string& name, bool claim, bool swallow) {
        TouchListener l;
        l.swallow = swallow;
        // The lambdas keep the node and this recorder as plain pointers, so both must still exist
        // whenever a touch is dispatched to them. `began` logs hits alone, even when it then
        // declines the claim.
        l.began = [=, this](const Touch& t) {
            if (!n->boundingBox().containsPoint(t.location)) return false;
            log.push_back(name + ":began");
            return claim;
        };
        // No position check here: a claimed touch is logged wherever it moves.
        l.moved = [=, this](const Touch&) { log.push_back(name + ":moved"); };
        l.ended = [=, this](const Touch&) { log.push_back(name + ":ended"); };
        Director::get().dispatcher().addTouchListener(n, std::move(l));
    }
};

void drag(Vec2 p) {
    Director::get().touchDownWorld(1, p);
    Director::get().touchMoveWorld(1, p + Vec2(1, 1));
    Director::get().touchUpWorld(1, p + Vec2(1, 1));
}

TEST_F(EventsTest, TopDrawnListenerGoesFirstAndClaimsTheTouch) {
    struct Case {
        const char* name;
        bool topSwallows, topClaims;
        float bottomGlobalZ;
        std::vector<std::string> expected;
    };
    // Swallowing takes effect only together with a claim: in the second case the top node would
    // swallow but declines, so the bottom one is still asked.
    const Case cases[] = {
        {"swallowing top", true, true, 0, {"top:began", "top:moved", "top:ended"}},
        {"top not claiming", true, false, 0,
         {"top:began", "bottom:began", "bottom:moved", "bottom:ended"}},
        {"claimed, not swallowed", false, true, 0,
         {"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
        {"global z lifts the bottom node", true, true, 1, {"bottom:began", "bottom:moved", "bottom:ended"}},
    };
    for (const auto& c : cases) {
        // Runs the fixture's set-up anew for each case, since the recorder lives for one pass of
        // the loop and listeners of an earlier case would point to a dead one.
        SetUp();
        Recorder r;
        Node* bottom = box({0, 0}, {100, 100});
        Node* top = box({50, 50}, {100, 100});
        bottom->setGlobalZOrder(c.bottomGlobalZ);
        r.listen(bottom, "bottom", true, true);
        r.listen(top, "top", c.topClaims, c.topSwallows);
        // The boxes overlap from 50 to 100 on both axes, so this point and the move by one stay
        // inside both.
        drag({75, 75});
        EXPECT_EQ(r.log, c.expected) << c.name;
    }
}

TEST_F(EventsTest, ChildDrawnAfterParentWinsAndNegativeZLoses) {
    Recorder r;
    Node* parent = box({0, 0}, {200, 200});
    Node* under = box({0, 0}, {200, 200}, parent, -1);
    Node* over = box({0, 0}, {200, 200}, parent, 1);
    // Nobody claims, so all three are asked and the log shows the full order, the reverse of
    // drawing.
    r.listen(under, "under", false, false);
    r.listen(parent, "parent", false, false);
    r.listen(over, "over", false, false);
    drag({10, 10});
    EXPECT_EQ(r.log, (std::vector<std::string>{"over:began", "parent:began", "under:began"}));
}

TEST_F(EventsTest, OnlyTheRunningSceneAndAnEnabledDispatcherDeliver) {
    Recorder r;
    Node* here = box({0, 0});
    r.listen(here, "here", true, true);
    // Has a size and a listener but is never added to a scene, so it must stay silent even with
    // the dispatcher enabled.
    auto loose = Node::create();
    loose->setContentSize({100, 100});
    r.listen(loose.get(), "loose", true, true);
    Node* paused = box({0, 0});
    r.listen(paused, "paused", true, false);
    paused->pause();
    director().dispatcher().setEnabled(false);
    drag({10, 10});
    EXPECT_TRUE(r.log.empty());
    director().dispatcher().setEnabled(true);
    // Invisible nodes still hear touches; visibility is the handler's business.
    here->setVisible(false);
    drag({10, 10});
    EXPECT_EQ(r.log, (std::vector<std::string>{"here:began", "here:moved", "here:ended"}));
    // A pushed scene covers the old one's listeners.
    r.log.clear();
    director().pushScene(Scene::create());
    // Puts the pushed scene in place without stepping a frame.
    director().applySceneChange();
    drag({10, 10});
    EXPECT_TRUE(r.log.empty());
}

TEST_F(EventsTest, ListenersMayGoAwayDuringDispatch) {
    Node* b = box({0, 0});
    Node* a = box({0, 0});  // drawn later, so asked first
    int bCalls = 0, keys = 0;
    TouchListener la;
    la.began = [&](const Touch&) {
        b->detach().reset();  // destroys b and its listener while the dispatch is running
        return true;
    };
    // The other way to vanish: this listener removes its own node while its callback is running.
    la.ended = [&](const Touch&) { a->removeFromParent(); };
    director().dispatcher().addTouchListener(a, la);
    TouchListener lb;
    lb.began = [&](const Touch&) { return ++bCalls > 0; };
    director().dispatcher().addTouchListener(b, lb);
    KeyListener k;
    k.pressed = [&](KeyCode code) { keys += code == KeyCode::Back; };
    director().dispatcher().addKeyListener(scene, k);
    drag({1, 1});
    director().keyDown(KeyCode::Back);
    director().step(kDt);
    // `b` lay under the same point and `a` does not swallow, so only its destruction in
    // mid-dispatch keeps this at zero.
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(scene->childCount(), 0u);
    // What remains is the key listener, which belongs to the scene and not to the removed nodes.
    EXPECT_EQ(director().dispatcher().listenerCount(), 1u);
}

TEST_F(EventsTest, PixelsMapThroughTheViewAndTouchesKeepTheirHistory) {
    auto v = std::make_unique<View>("t", Size(1280, 2272));
    // 1280 x 2272 pixels over 640 x 1136 units is a factor of 2 on both axes.
    v->setDesignResolution({640, 1136}, ResolutionPolicy::ExactFit);
    director().setView(std::move(v));
    std::vector<Touch> seen;
    MultiTouchListener m;
    m.began = m.moved = m.ended = [&](const std::vector<Touch>& ts) { seen.push_back(ts.at(0)); };
    director().dispatcher().addMultiTouchListener(scene, m);
    director().touchDownPixels(3, {100, 2272});
    director().touchMovePixels(3, {200, 2072});
    director().touchUpPixels(3, {300, 1872});
    ASSERT_EQ(seen.size(), 3u);
    // Pixels count down from the top and world units up from the bottom: pixel (100, 2272) is the
    // lower edge, (50, 0), and (300, 1872) becomes (150, 400 / 2).
    EXPECT_EQ(seen[0].location, Vec2(50, 0));
    EXPECT_EQ(seen[2].location, Vec2(150, 200));
    EXPECT_EQ(seen[2].previous, Vec2(100, 100));
    EXPECT_EQ(seen[2].start, Vec2(50, 0));
    // The position in the view stays in raw pixels, neither scaled nor flipped.
    EXPECT_EQ(seen[2].locationInView, Vec2(300, 1872));
}

TEST_F(EventsTest, ScrollViewDragsWithinItsLimits) {
    auto sv = ScrollView::create({100, 200});
    ScrollView* view = scene->add(std::move(sv));
    view->setPosition(50, 50);
    view->setContentSize({100, 1000});
    // Content 1000 high in a window of 200 can be offset from 200 - 1000 = -800 up to 0; this
    // starts at the lower limit.
    view->setContentOffset({0, -800});
    Recorder r;
    Node* behind = box({0, 0}, {400, 400});
    behind->setLocalZOrder(-1);
    r.listen(behind, "behind", true, true);
    director().touchDownWorld(1, {100, 100});
    EXPECT_TRUE(view->isDragging());
    director().touchMoveWorld(1, {100, 300});
    // The finger went up by 200, and the offset with it: -800 + 200.
    EXPECT_EQ(view->contentOffset(), Vec2(0, -600));
    director().touchMoveWorld(1, {100, 1300});
    // Another 1000 would lead to 400, so the offset stops at its upper limit.
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    director().touchUpWorld(1, {100, 1300});
    EXPECT_FALSE(view->isDragging());
    // It never swallows: the node underneath got the whole touch too.
    EXPECT_EQ(r.log, (std::vector<std::string>{"behind:began", "behind:moved", "behind:moved", "behind:ended"}));
    // Outside its window it does not scroll; with touch off it ignores everything.
    director().touchDownWorld(2, {10, 10});
    EXPECT_FALSE(view->isDragging());
    director().touchUpWorld(2, {10, 10});
    view->setTouchEnabled(false);
    director().touchDownWorld(3, {100, 100});
    EXPECT_FALSE(view->isDragging());
    director().touchUpWorld(3, {100, 100});
    // A timed scroll is an action on the container.
    view->setContentOffsetInDuration({0, -400}, 1);
    director().step(0.5f);
    // Half of the one second moves half the way from 0, where the drag left it, to -400.
    EXPECT_NEAR(view->contentOffset().y, -200, 1e-3);
    EXPECT_EQ(view->boundingBox(), Rect(50, 50, 100, 200));
    // The content size is that of the scrolled container, while the bounding box above uses the
    // window size.
    EXPECT_EQ(view->contentSize(), Size(100, 1000));
    EXPECT_EQ(view->viewSize(), Size(100, 200));
}

} // namespace
} // namespace stage::testing
