/*
 * Drives the director frame by frame and checks scene changes, the draw list it builds and the
 * headless driver. Scene changes are requested first and take effect when a frame is stepped, so
 * the tests look at the state on both sides of `step`. The drawing tests give each quad its own
 * red value, build a draw list from the running scene and read the order back from the vertices.
 * Tests that hang hooks or probes on the director pass it references to their own locals.
 */
#include "support/engine_fixture.h"

namespace stage::testing {
namespace {

using DirectorTest = EngineTest;

// A scene that reports its destruction.
struct Probe : Scene {
    explicit Probe(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    // Writes through a borrowed pointer, so the log has to outlive the scene.
    ~Probe() override { log_->push_back("~" + name_); }
    std::vector<std::string>* log_;
    std::string name_;
};

TEST_F(DirectorTest, ASceneReplacedFromItsOwnCallBackLivesUntilTheFrameEnds) {
    std::vector<std::string> log;
    std::vector<std::tuple<Scene*, Scene*, SceneChange>> hooks;
    director().setSceneHook([&](Scene* in, Scene* out, SceneChange k) { hooks.emplace_back(in, out, k); });
    auto first = std::make_unique<Probe>(&log, "first");
    Probe* old = first.get();
    director().replaceScene(std::move(first));
    // The replacement waits for a frame; this step makes the probe the running scene and produces
    // the first hook entry, which is why the later checks look at `hooks[1]`.
    director().step(kDt);
    ASSERT_EQ(director().runningScene(), old);

    Node* child = old->addChild(Node::create());
    Scene* fresh = nullptr;
    old->runAction(act::seq(act::call([&] {
                                auto s = std::make_unique<Probe>(&log, "second");
                                fresh = s.get();
                                director().replaceScene(std::move(s));
                                // Still the old scene until the frame is over.
                                log.push_back(director().runningScene() == old ? "old runs" : "switched");
                            }),
                            act::call([&] { child->setTag(5); })));
    director().step(kDt);
    EXPECT_EQ(director().runningScene(), fresh);
    // The order matters: the callback still saw the old scene, and its destructor ran later but
    // within the same step.
    EXPECT_EQ(log, (std::vector<std::string>{"old runs", "~first"}));
    ASSERT_EQ(hooks.size(), 2u);
    EXPECT_EQ(std::get<0>(hooks[1]), fresh);
    // The old scene is already destroyed here; its pointer serves for comparing addresses and must
    // not be followed.
    EXPECT_EQ(std::get<1>(hooks[1]), old);
    EXPECT_EQ(std::get<2>(hooks[1]), SceneChange::Replace);
    EXPECT_TRUE(fresh->isRunning());
    director().reset();  // the second probe logs into this test's vector
}

TEST_F(DirectorTest, PushAndPopKeepTheStackAndCallTheHook) {
    std::vector<std::string> log;
    std::vector<std::tuple<Scene*, Scene*, SceneChange>> hooks;
    director().setSceneHook([&](Scene* in, Scene* out, SceneChange k) { hooks.emplace_back(in, out, k); });
    Scene* base = scene;
    Node* lock = box({0, 0});
    lock->runAction(act::delay(10));
    auto top = std::make_unique<Probe>(&log, "top");
    Scene* topRaw = top.get();
    director().pushScene(std::move(top));
    // Between the request and the next step the pushed scene is visible through `nextScene` alone,
    // and the base scene stays current.
    EXPECT_EQ(director().runningScene(), base);
    EXPECT_EQ(director().nextScene(), topRaw);
    director().step(kDt);
    EXPECT_EQ(director().runningScene(), topRaw);
    EXPECT_EQ(director().sceneStack().size(), 2u);
    // Covering a scene stops its nodes but keeps it on the stack, so the delay started above is
    // still counted after the pop.
    EXPECT_FALSE(lock->isRunning());
    frames(60);  // the covered scene's actions wait
    director().popScene();
    director().step(kDt);
    EXPECT_EQ(director().runningScene(), base);
    EXPECT_EQ(log, (std::vector<std::string>{"~top"}));
    EXPECT_EQ(lock->numberOfRunningActions(), 1u);
    ASSERT_EQ(hooks.size(), 2u);
    // The hook receives the incoming scene first: the push reports top over base, the pop the same
    // pair reversed.
    EXPECT_EQ(hooks[0], std::make_tuple(topRaw, base, SceneChange::Push));
    EXPECT_EQ(hooks[1], std::make_tuple(base, topRaw, SceneChange::Pop));
    // Popping the last scene ends.
    director().popScene();
    director().step(kDt);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().runningScene(), nullptr);
    // Running a scene again (a restart) works, also right after end() within one frame.
    director().runWithScene(Scene::create());
    director().end();
    auto again = Scene::create();
    Scene* againRaw = again.get();
    director().runWithScene(std::move(again));
    // Unlike a replace or a push, `runWithScene` after `end()` shows its scene as current without
    // a step, and it also withdraws the pending end: the step below does not bring it back.
    EXPECT_EQ(director().runningScene(), againRaw);
    EXPECT_FALSE(director().hasEnded());
    director().step(kDt);
    EXPECT_EQ(director().runningScene(), againRaw);
    EXPECT_TRUE(againRaw->isRunning());
}

TEST_F(DirectorTest, StoppedLoopStepsNothingAndResetCleansUp) {
    int calls = 0;
    scene->schedule("k", [&](float) { ++calls; });
    director().stopAnimation();
    frames(5);
    EXPECT_EQ(calls, 0);
    director().startAnimation();
    // Two frames give two calls: the five frames stepped while stopped are not made up for.
    frames(2);
    EXPECT_EQ(calls, 2);
    // Together with the scheduled callback, this action and the key listener give the scheduler,
    // the action table and the dispatcher something to lose, so the zero counts after the reset
    // mean something.
    box({0, 0})->runAction(act::delay(5));
    director().dispatcher().addKeyListener(scene, {});
    director().reset();
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(director().scheduler().count(), 0u);
    EXPECT_EQ(director().actions().totalRunning(), 0u);
    EXPECT_EQ(director().dispatcher().listenerCount(), 0u);
    EXPECT_EQ(director().view(), nullptr);
    EXPECT_EQ(director().frameCount(), 0u);
}

// Which nodes' quads come out, in order, told apart by their colour's red channel.
std::vector<int> drawnReds(const DrawList& list) {
    // A flat quad is two triangles, six vertices of one colour, so every sixth vertex yields one
    // entry per quad. Commands that carry no vertices, such as the bracket ones, add nothing.
    std::vector<int> reds;
    for (auto& c : list.commands())
        for (size_t i = 0; i < c.vertices.size(); i += 6) reds.push_back(c.vertices[i].color.r);
    return reds;
}

// The parent takes ownership and the returned pointer is borrowed. `z` orders the node among its
// siblings, `gz` sets its global z.
Node* colored(Node* parent, uint8_t red, int z = 0, float gz = 0) {
    auto l = ColorLayer::create({red, 0, 0, 255}, {10, 10});
    l->setGlobalZOrder(gz);
    return parent->addChild(std::move(l), z);
}

TEST_F(DirectorTest, DrawOrderFollowsLocalThenGlobalZ) {
    Node* parent = colored(scene, 1);
    colored(parent, 2, -1);
    colored(parent, 3, 0);
    colored(parent, 4, 2);
    colored(parent, 5, -1);  // after the other -1: arrival order
    Node* lifted = colored(scene, 6, 0, 0);
    colored(scene, 7, -5, 0);
    Node* hidden = colored(scene, 8);
    hidden->setVisible(false);
    colored(hidden, 9);
    // A zero scale on either axis draws nothing of the node or its subtree, lifted children included.
    Node* flatX = colored(scene, 10);
    flatX->setScaleX(0);
    colored(flatX, 11, 0, 3);
    Node* flatY = colored(scene, 12);
    // Negative zero compares equal to zero, so a test on the value must catch it as well.
    flatY->setScale(1, -0.0f);
    colored(flatY, 13);
    DrawList list;
    director().buildDrawList(list);
    // 7 has the lowest local z in the scene. Then comes the subtree of 1: the children below zero
    // (2, 5), the parent itself, then 3 and 4; 6 follows as the later sibling. 8 and 9 are hidden,
    // and 10 to 13 are flattened.
    EXPECT_EQ(drawnReds(list), (std::vector<int>{7, 2, 5, 1, 3, 4, 6}));
    flatY->setScaleY(0.5f);
    director().buildDrawList(list);
    EXPECT_EQ(drawnReds(list), (std::vector<int>{7, 2, 5, 1, 3, 4, 6, 12, 13}));
    flatY->setScaleY(0);
    // A global z above 0 lifts a node (not its children) above everything of lower global z.
    parent->setGlobalZOrder(1);
    lifted->setGlobalZOrder(2);
    director().buildDrawList(list);
    // The nodes at global z 0 keep their tree order (7, 2, 5, 3, 4), then come 1 at global z 1 and
    // 6 at 2.
    EXPECT_EQ(drawnReds(list), (std::vector<int>{7, 2, 5, 3, 4, 1, 6}));
    // A re-ordered child goes after its equals.
    parent->setGlobalZOrder(0);
    lifted->setGlobalZOrder(0);
    // The first child is node 2, already at -1. Setting the same value again still counts as a new
    // arrival, so it moves behind 5.
    parent->children()[0]->setLocalZOrder(-1);
    director().buildDrawList(list);
    EXPECT_EQ(drawnReds(list), (std::vector<int>{7, 5, 2, 1, 3, 4, 6}));
}

TEST_F(DirectorTest, BracketsStayBalancedUnderGlobalZ) {
    auto clip = ClippingNode::create(ColorLayer::create({100, 0, 0, 255}, {10, 10}));
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);
    Node* c = scene->addChild(std::move(clip));
    colored(c, 101, 0, 3);
    colored(c, 102);
    auto sv = ScrollView::create({50, 50});
    ScrollView* view = scene->add(std::move(sv));
    view->setPosition(10, 20);
    colored(view->container(), 103);
    colored(scene, 104, 0, 1);
    DrawList list;
    director().buildDrawList(list);
    using K = DrawCommand::Kind;
    std::vector<K> kinds;
    for (auto& cmd : list.commands()) kinds.push_back(cmd.kind);
    // In order: the stencil shape 100 between begin and content, 102 and the lifted 101 as the
    // masked content, 103 inside the scroll view's clip, and 104 after both brackets. Sorting 101
    // across the whole scene would carry it out of its mask.
    EXPECT_EQ(kinds, (std::vector<K>{K::StencilBegin, K::Triangles, K::StencilContent, K::Triangles, K::Triangles,
                                     K::StencilEnd, K::ClipBegin, K::Triangles, K::ClipEnd, K::Triangles}));
    // Inside the stencil bracket the lifted child moved after its sibling; outside, 104 went to the end.
    EXPECT_EQ(drawnReds(list), (std::vector<int>{100, 102, 101, 103, 104}));
    EXPECT_TRUE(list.commands()[0].inverted);
    EXPECT_FLOAT_EQ(list.commands()[0].alphaThreshold, 0.5f);
    // Command 6 is the `ClipBegin`; its rectangle is the view's position with its window size.
    EXPECT_EQ(list.commands()[6].clip, Rect(10, 20, 50, 50));
    NullRenderer r;
    r.render(list, director().visibleSize());
    // Five quads of two triangles each; the shape of the stencil counts too.
    EXPECT_EQ(r.lastTriangles(), 10u);
}

// Flat quads of one global z are one command however often a lifted node comes between them, and a moved
// parent moves its whole cached subtree.
TEST_F(DirectorTest, OneGlobalZDrawsAsOneCommandAndMovesFollowTheParent) {
    Node* group = colored(scene, 1);
    // Children with an even index share global z 0 with the group, the odd ones go to 1. That
    // makes seven quads in two commands.
    for (int i = 0; i < 6; ++i) colored(group, uint8_t(10 + i), 0, i % 2 ? 1.0f : 0.0f);
    DrawList list;
    director().buildDrawList(list);
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(drawnReds(list), (std::vector<int>{1, 10, 12, 14, 11, 13, 15}));
    // The second command starts with node 11, the child at index 1 that is hidden and shown again
    // below.
    const float before = list.commands()[1].vertices[0].pos.x;
    group->setPositionX(group->positionX() + 7);
    director().buildDrawList(list);
    EXPECT_FLOAT_EQ(list.commands()[1].vertices[0].pos.x, before + 7);
    // Hidden while its parent moves, a child is in the right place when it shows again.
    group->children()[1]->setVisible(false);
    director().buildDrawList(list);
    group->setPositionX(group->positionX() + 5);
    director().buildDrawList(list);
    group->children()[1]->setVisible(true);
    director().buildDrawList(list);
    // 7 from the first move and 5 from the one made while the child was hidden; a position cached
    // before hiding would still give 7.
    EXPECT_FLOAT_EQ(list.commands()[1].vertices[0].pos.x, before + 12);
}

TEST_F(DirectorTest, OpacityAndColourCascade) {
    auto parent = ColorLayer::create({255, 255, 255, 128}, {10, 10});
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    Node* p = scene->addChild(std::move(parent));
    Node* child = colored(p, 200);
    child->setOpacity(128);
    // 128 * 128 / 255 is 64.25, kept as 64. The colour multiplies per channel in the same way: 200
    // * 255 / 255 stays 200, and the zeros stay zero.
    EXPECT_EQ(child->displayedOpacity(), 64);
    EXPECT_EQ(child->displayedColor(), (Color3B{200, 0, 0}));
    DrawList list;
    director().buildDrawList(list);
    ASSERT_EQ(list.triangleCount(), 4u);
    // Vertex 6 is the first one of the second quad, the child's, so the cascaded values reach the
    // vertices.
    EXPECT_EQ(list.commands()[0].vertices[6].color, (Color4B{200, 0, 0, 64}));
}

TEST_F(DirectorTest, HeadlessDriverMovesSimulatedTimeAndTheClock) {
    struct App : Application {
        int launched = 0, back = 0, front = 0;
        bool applicationDidFinishLaunching() override {
            ++launched;
            auto v = std::make_unique<View>("app", Director::get().framePixels());
            v->setDesignResolution({640, 1136}, ResolutionPolicy::FixedWidth);
            Director::get().setView(std::move(v));
            Director::get().runWithScene(Scene::create());
            return true;
        }
        void applicationDidEnterBackground() override {
            ++back;
            // Stopping the loop here is what holds the frame count still in the background part of
            // this test.
            Director::get().stopAnimation();
        }
        void applicationWillEnterForeground() override {
            ++front;
            Director::get().startAnimation();
        }
    } app;
    // Drops the view and scene left by the fixture, because the application sets up its own during
    // launch.
    director().reset();
    auto clock = std::make_shared<ManualClock>(1000);
    HeadlessDriver driver(app, {1080, 2340}, clock);
    ASSERT_TRUE(driver.launch());
    EXPECT_EQ(app.launched, 1);
    // Fixed width scales by 1080 / 640 = 1.6875, and 2340 / 1.6875 is 1386.667.
    EXPECT_NEAR(director().visibleSize().height, 1386.667f, 1e-3);
    EXPECT_EQ(driver.advance(600.0), 36000u);
    EXPECT_EQ(clock->nowMillis(), 1000 + 600000);
    EXPECT_DOUBLE_EQ(driver.simulatedSeconds(), 600.0);
    driver.background();
    driver.advance(1);
    // The second spent in the background adds no frames to the 600 * 60 counted before.
    EXPECT_EQ(director().frameCount(), 36000u);
    driver.foreground();
    driver.stepFrame();
    EXPECT_EQ(director().frameCount(), 36001u);
    // Time did pass in the background: 600 s, 1 s and one frame of 16.67 ms make 601016 whole
    // milliseconds after the start value.
    EXPECT_EQ(clock->nowMillis(), 1000 + 601016);
    EXPECT_EQ(app.back, 1);
    EXPECT_EQ(app.front, 1);
}

} // namespace
} // namespace stage::testing
