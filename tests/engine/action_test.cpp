/*
 * Steps a scene by chosen amounts of time and checks where its actions have taken the nodes. The
 * easing curves are compared, without a scene, with reference equations computed in double. The
 * other tests put actions on nodes, advance the director with step or frames, and then read
 * positions, opacity or the count of running actions, since actions take effect in a step and not
 * when they are run. They cover time carried from one step to the next, call-backs that remove
 * nodes or actions in mid-frame, pausing and moving nodes in the tree, and animations on media
 * nodes.
 */
#include <cmath>

#include "support/engine_fixture.h"

namespace stage::testing {
namespace {

// Penner's equations in their original (t, b, c, d) form with b = 0, c = 1, d = 1, in double.
double pennerBackIn(double t) { const double s = 1.70158; return t * t * ((s + 1) * t - s); }
// Shifting t by -1 makes the cubic come to rest at the end. At t = 0.5 it gives 0.25 * (2.70158 *
// -0.5 + 1.70158) + 1 = 1.0876975, the landmark checked below.
double pennerBackOut(double t) { const double s = 1.70158; t -= 1; return t * t * ((s + 1) * t + s) + 1; }
// Doubling t gives each half a run of its own. At t = 0.5 the doubled value is 1, so the second
// branch takes it, shifts it to -1 and returns 0.5 * (-1 + 2) = 0.5, which is also where the first
// branch ends.
double pennerBackInOut(double t) {
    double s = 1.70158 * 1.525;
    t *= 2;
    if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}
// The ends are returned as they are because the formula does not vanish at t = 0: with p = 0.3 it
// would leave about -0.0005. The shift s is a quarter period, so the sine stands at -1 as t
// reaches 1 and the curve arrives at 1.
double pennerElasticIn(double t, double p) {
    if (t == 0 || t == 1) return t;
    double s = p / 4;
    t -= 1;
    return -(std::pow(2, 10 * t) * std::sin((t - s) * (2 * M_PI) / p));
}
// With p = 0.3 and t = 0.1 the sine's angle is 30 degrees, so the result is 0.5 * 0.5 + 1 = 1.25:
// the curve is past its target after a tenth of the time.
double pennerElasticOut(double t, double p) {
    if (t == 0 || t == 1) return t;
    double s = p / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * (2 * M_PI) / p) + 1;
}
// The period applies to the doubled t and is not rescaled. At t = 0.5 the second branch has t = 0
// after its shift, the sine is -1, and 1 - 0.5 = 0.5 joins the two halves.
double pennerElasticInOut(double t, double p) {
    if (t == 0 || t == 1) return t;
    t *= 2;
    double s = p / 4;
    if (t < 1) {
        t -= 1;
        return -0.5 * (std::pow(2, 10 * t) * std::sin((t - s) * (2 * M_PI) / p));
    }
    t -= 1;
    return std::pow(2, -10 * t) * std::sin((t - s) * (2 * M_PI) / p) * 0.5 + 1;
}
double pennerSineInOut(double t) { return -0.5 * (std::cos(M_PI * t) - 1); }

TEST(Ease, MatchesTheStandardEquations) {
    struct Curve {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Calls that leave out the period are held against 0.3, which pins the period used when
        // none is given.
        float (*ours)(float);
        double (*reference)(double);
    };
    const Curve curves[] = {
        {"backIn", ease::backIn, pennerBackIn},
        {"backOut", ease::backOut, pennerBackOut},
        {"backInOut", ease::backInOut, pennerBackInOut},
        {"elasticIn", [](float t) { return ease::elasticIn(t); }, [](double t) { return pennerElasticIn(t, 0.3); }},
        {"elasticOut", [](float t) { return ease::elasticOut(t); }, [](double t) { return pennerElasticOut(t, 0.3); }},
        {"elasticInOut", [](float t) { return ease::elasticInOut(t); },
         [](double t) { return pennerElasticInOut(t, 0.3); }},
        {"elasticOut p0.6", [](float t) { return ease::elasticOut(t, 0.6f); },
         [](double t) { return pennerElasticOut(t, 0.6); }},
        {"sineInOut", ease::sineInOut, pennerSineInOut},
    };
    for (const auto& c : curves) {
        // 0.5 is the point where the in-out references change branch. The tolerance leaves room
        // for the curves working in float while the references work in double.
        for (double t : {0.0, 0.1, 0.25, 0.3, 0.5, 0.6, 0.75, 0.9, 1.0}) {
            EXPECT_NEAR(c.ours(float(t)), c.reference(t), 2e-5) << c.name << " at t=" << t;
        }
        // The ends have a tighter bound than the samples in between, since an error there would
        // leave an eased action beside its target by that share of the distance.
        EXPECT_NEAR(c.ours(0), 0, 1e-6) << c.name;
        EXPECT_NEAR(c.ours(1), 1, 1e-6) << c.name;
    }
    // Known landmarks: back-out overshoots by about 10 %, elastic-out passes 1 early.
    EXPECT_NEAR(ease::backOut(0.5f), 1.0876975f, 1e-5);
    EXPECT_NEAR(ease::backIn(0.5f), -0.0876975f, 1e-5);
    EXPECT_GT(ease::elasticOut(0.1f), 1.0f);
}

using ActionTest = EngineTest;

// Every row runs on a fresh node for one second and is read twice, after a quarter of the time and
// at the end, so both the interpolation and the final value are checked.
TEST_F(ActionTest, IntervalActionsReachTheirValuesAtChosenTimes) {
    struct Case {
        const char* name;
        std::function<ActionPtr()> make;
        std::function<void(Node*)> prepare;
        std::function<float(Node*)> read;
        float at25, at100;
    };
    // The expected values follow from the prepared start. moveTo from 20 to 100 is at 20 + 80 / 4
    // = 40; rotateTo from 10 to 350 turns by -20, passing 5 and ending at -10 rather than 350; two
    // jumps in one second put the first apex at 0.25 s.
    const Case cases[] = {
        {"moveTo x", [] { return act::moveTo(1, {100, 0}); }, [](Node* n) { n->setPosition(20, 0); },
         [](Node* n) { return n->positionX(); }, 40, 100},
        {"moveBy y", [] { return act::moveBy(1, {0, -40}); }, [](Node* n) { n->setPosition(0, 10); },
         [](Node* n) { return n->positionY(); }, 0, -30},
        {"scaleTo", [] { return act::scaleTo(1, 3); }, [](Node* n) { n->setScale(1); },
         [](Node* n) { return n->scale(); }, 1.5f, 3},
        {"scaleBy", [] { return act::scaleBy(1, 2, 4); }, [](Node* n) { n->setScale(0.5f); },
         [](Node* n) { return n->scaleY(); }, 0.875f, 2},
        {"rotateTo short way", [] { return act::rotateTo(1, 350); }, [](Node* n) { n->setRotation(10); },
         [](Node* n) { return n->rotation(); }, 5, -10},
        {"rotateBy", [] { return act::rotateBy(1, 720); }, [](Node* n) { n->setRotation(0); },
         [](Node* n) { return n->rotation(); }, 180, 720},
        {"fadeOut", [] { return act::fadeOut(1); }, [](Node* n) { n->setOpacity(200); },
         [](Node* n) { return float(n->opacity()); }, 150, 0},
        {"fadeIn", [] { return act::fadeIn(1); }, [](Node* n) { n->setOpacity(0); },
         [](Node* n) { return float(n->opacity()); }, 64, 255},
        {"tintTo red", [] { return act::tintTo(1, 0, 100, 255); }, [](Node* n) { n->setColor({200, 100, 55}); },
         [](Node* n) { return float(n->color().r); }, 150, 0},
        {"jumpBy apex", [] { return act::jumpBy(1, {0, 0}, 50, 2); }, [](Node* n) { n->setPosition(0, 0); },
         [](Node* n) { return n->positionY(); }, 50, 0},
        {"jumpTo x", [] { return act::jumpTo(1, {80, 0}, 50, 1); }, [](Node* n) { n->setPosition(0, 0); },
         [](Node* n) { return n->positionX(); }, 20, 80},
        {"easeBackOut moveTo", [] { return act::easeBackOut(act::moveTo(1, {100, 0})); },
         [](Node* n) { n->setPosition(0, 0); }, [](Node* n) { return n->positionX(); },
         100 * ease::backOut(0.25f), 100},
        {"easeElasticIn scale", [] { return act::easeElasticIn(act::scaleTo(1, 2)); },
         [](Node* n) { n->setScale(1); }, [](Node* n) { return n->scale(); }, 1 + ease::elasticIn(0.25f), 2},
    };
    for (const auto& c : cases) {
        Node* n = box({0, 0});
        // The start state has to be set before the action runs, because the actions that move to a
        // value interpolate from where the node stands.
        c.prepare(n);
        n->runAction(c.make());
        n->runAction(act::delay(0));  // a finished neighbour must not disturb it
        director().step(0.25f);
        // The wide margin allows for whole-number opacity: fadeIn has 255 / 4 = 63.75 at this
        // point, and the table lists 64.
        EXPECT_NEAR(c.read(n), c.at25, 0.6f) << c.name << " at 0.25 s";
        // 0.25 and 0.75 are exact in binary and add up to exactly 1, so the action must both land
        // on its value and leave the node's list in this step.
        director().step(0.75f);
        EXPECT_NEAR(c.read(n), c.at100, 1e-3f) << c.name << " at the end";
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << c.name;
    }
}

// 1.2 s at 60 frames a second is 72 frames. Neither 1.2f nor 1/60 is exact in binary, so the test
// makes sure that the accumulated rounding neither ends the delay a frame early nor costs it an
// extra one.
TEST_F(ActionTest, ADelayLockEndsOnTheExactFrame) {
    Node* bg = box({0, 0});
    bg->runAction(act::delay(1.2f));
    frames(71);
    EXPECT_EQ(bg->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(bg->numberOfRunningActions(), 0u);
}

// Each delay lasts six frames. Were a single frame lost at every change of step, the thousand
// steps would end near frame 7000 instead of 6000.
TEST_F(ActionTest, LongSequencesDoNotDrift) {
    Node* n = box({0, 0});
    std::vector<ActionPtr> steps;
    for (int i = 0; i < 1000; ++i) steps.push_back(act::delay(0.1f));
    int doneAt = -1, frame = 0;
    steps.push_back(act::call([&] { doneAt = frame; }));
    n->runAction(act::sequence(std::move(steps)));
    // The call-back captures frame by reference and so records the number of the step it fires in.
    // The cap ends the loop if it never fires; doneAt then stays -1 and the check fails.
    for (frame = 1; frame <= 6100 && doneAt < 0; ++frame) director().step(kDt);
    // 100 s at 60 frames a second: frame 6000, give or take one.
    EXPECT_NEAR(doneAt, 6000, 1);
}

TEST_F(ActionTest, SurplusTimeCarriesIntoTheNextStepInTheSameFrame) {
    Node* n = box({0, 0});
    n->runAction(act::seq(act::delay(0.5f), act::moveBy(1, {100, 0})));
    // The delay uses 0.5 s of this step and the move gets the other 0.25 s, a quarter of its 100
    // units.
    director().step(0.75f);
    EXPECT_NEAR(n->positionX(), 25, 1e-3);
    // A repeat of short steps catches up within one long frame.
    Node* m = box({0, 0});
    int calls = 0;
    m->runAction(act::repeat(act::seq(act::delay(0.1f), act::call([&] { ++calls; })), 10));
    // Five rounds of 0.1 s fit into 0.55 s, and the sixth is left half done. The next step has far
    // more time than the remaining rounds need, which shows that the repeat stops at its count.
    director().step(0.55f);
    EXPECT_EQ(calls, 5);
    director().step(1);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(m->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, InstantsFireWhenReached) {
    Node* n = box({0, 0});
    std::vector<int> order;
    n->runAction(act::seq(act::hide(), act::place({5, 6}), act::call([&] { order.push_back(1); }), act::show(),
                          act::call([&] { order.push_back(2); })));
    // Running a sequence fires nothing by itself, not even its leading instants; they wait for the
    // next step and then all go in order within it.
    EXPECT_TRUE(order.empty());
    director().step(kDt);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->position(), Vec2(5, 6));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);

    // Spawn ends with its longest part, and a zero-length move lands at once.
    Node* s = box({0, 0});
    s->runAction(act::together(act::moveTo(0, {9, 9}), act::delay(0.5f), act::fadeOut(0.25f)));
    director().step(kDt);
    EXPECT_EQ(s->position(), Vec2(9, 9));
    director().step(0.25f);
    EXPECT_EQ(s->opacity(), 0);
    // The three parts count as one running action on the node. About 0.27 s have passed, so the
    // fade is over and only the 0.5 s delay keeps the group alive.
    EXPECT_EQ(s->numberOfRunningActions(), 1u);
    director().step(0.25f);
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

// 4294967295 is the largest unsigned 32-bit value and would read as -1 in a signed counter, ending
// the repeat at once. One second of 1 ms rounds gives about 1000 calls; the margin of 2 is for
// rounding in the float delay.
TEST_F(ActionTest, RepeatCountsBeyondThirtyTwoBitsSigned) {
    Node* n = box({0, 0});
    uint64_t calls = 0;
    n->runAction(act::repeat(act::seq(act::delay(1e-3f), act::call([&] { ++calls; })), 4294967295u));
    director().step(1.0f);
    EXPECT_NEAR(double(calls), 1000, 2);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    // Forever repeats of instants fire once a frame rather than hanging the frame.
    Node* m = box({0, 0});
    int fired = 0;
    m->runAction(act::repeatForever(act::call([&] { ++fired; })));
    frames(3);
    EXPECT_EQ(fired, 3);
}

// Removal from inside a call-back happens while the manager is in the middle of its pass, so
// neither the removed node nor the rest of its sequence may be touched afterwards.
TEST_F(ActionTest, ACallBackMayRemoveItsOwnNode) {
    Node* n = box({0, 0});
    bool after = false;
    n->runAction(act::seq(act::call([n] { n->removeFromParent(); }), act::call([&] { after = true; })));
    // Another node destroyed outright from a call-back while its own sequence runs.
    Node* holder = box({0, 0});
    Node* victim = box({0, 0}, {10, 10}, holder);
    // The delay is shorter than one frame, so the victim's move has already begun when the holder,
    // which ran its action later, gets its turn and destroys the victim.
    victim->runAction(act::seq(act::delay(0.01f), act::moveBy(1, {1, 1})));
    holder->runAction(act::call([victim] { victim->detach().reset(); }));
    director().step(kDt);
    EXPECT_FALSE(after) << "cleanup stops the rest of the sequence";
    // Only the holder is left: n removed itself, and the victim was a child of the holder, not of
    // the scene.
    EXPECT_EQ(scene->childCount(), 1u);
    EXPECT_EQ(director().actions().totalRunning(), 0u);
    // removeSelf, and stopping everything from inside a call-back.
    Node* r = box({0, 0});
    r->runAction(act::seq(act::delay(0.1f), act::removeSelf()));
    Node* q = box({0, 0});
    q->runAction(act::seq(act::call([q] { q->stopAllActions(); }), act::moveBy(1, {5, 5})));
    // Seven frames are about 0.117 s, just past the 0.1 s delay before removeSelf. The scene then
    // keeps the holder and q, and q has not moved because its sequence was stopped before the
    // move.
    frames(7);
    EXPECT_EQ(scene->childCount(), 2u);
    EXPECT_EQ(q->position(), Vec2(0, 0));
    (void)r;
}

TEST_F(ActionTest, ReparentKeepsActionsAndDetachedNodesWait) {
    Node* a = box({0, 0});
    Node* b = box({0, 0});
    Node* n = box({0, 0}, {10, 10}, a);
    n->runAction(act::moveBy(1, {60, 0}));
    director().step(0.5f);
    // The move covers 60 units in one second, so n stands at 30 here. The next quarter second must
    // add 15 under the new parent, neither starting over nor skipping time.
    n->reparent(b);
    EXPECT_EQ(n->parent(), b);
    director().step(0.25f);
    EXPECT_NEAR(n->positionX(), 45, 1e-3);
    // A detached node keeps its action, paused, and goes on where it stopped once back in the scene.
    std::unique_ptr<Node> held = n->detach();
    director().step(0.25f);
    EXPECT_NEAR(n->positionX(), 45, 1e-3);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    // While detached, the node is owned by held alone. Handing it over does not move the object
    // itself, so the raw pointer n stays valid throughout.
    a->addChild(std::move(held));
    director().step(0.25f);
    EXPECT_NEAR(n->positionX(), 60, 1e-3);
}

TEST_F(ActionTest, PausedNodesAndTargetedActions) {
    Node* a = box({0, 0});
    Node* other = box({0, 0});
    a->runAction(act::seq(act::targeted(other, act::moveTo(0.5f, {50, 0})), act::moveTo(0.5f, {0, 20})));
    director().step(0.25f);
    EXPECT_NEAR(other->positionX(), 25, 1e-3);
    // The targeted step belongs to the sequence running on a, so pausing a also holds back the
    // movement of the other node, which is not paused itself.
    a->pause();
    director().step(0.5f);
    EXPECT_NEAR(other->positionX(), 25, 1e-3);
    a->resume();
    // Half of this step finishes the other node's move; the remaining 0.25 s go to a's own move,
    // which covers half of its 20 units.
    director().step(0.5f);
    EXPECT_NEAR(other->positionX(), 50, 1e-3);
    EXPECT_NEAR(a->positionY(), 10, 1e-3);
    // The other node destroyed first: the targeted step just ends and the sequence goes on.
    Node* gone = box({0, 0});
    bool reached = false;
    a->runAction(act::seq(act::targeted(gone, act::moveBy(1, {5, 5})), act::call([&] { reached = true; })));
    director().step(0.1f);
    gone->detach().reset();
    director().step(0.1f);
    EXPECT_TRUE(reached);
    // Tags: find, stop one.
    auto tagged = act::delay(5);
    // The tag has to be set before the action is moved into runAction, since tagged no longer
    // holds it afterwards.
    tagged->setTag(7);
    a->runAction(std::move(tagged));
    EXPECT_NE(a->actionByTag(7), nullptr);
    a->stopActionByTag(7);
    EXPECT_EQ(a->actionByTag(7), nullptr);
}

// Within a frame targets take their turns in the order they first ran an action. A call-back's changes to
// a target whose turn is still to come show in that same frame; to its own or an earlier target, or to a
// target new to the manager, in the next.
TEST_F(ActionTest, ACallBackReachesLaterTargetsInTheSameFrame) {
    Node* a = box({0, 0});
    Node* b = box({0, 0});
    Node* c = box({0, 0});
    Node* paused = box({0, 0});
    a->runAction(act::call([&] {
        a->runAction(act::moveBy(1, {60, 0}));
        b->runAction(act::moveBy(1, {60, 0}));
        c->runAction(act::moveBy(1, {60, 0}));
        paused->pause();
    }));
    // This delay makes b known to the manager before the frame starts, with a turn after a's. c
    // gets no action beforehand, so it is new when the call-back runs and its move waits for the
    // next frame.
    b->runAction(act::delay(5));
    paused->runAction(act::moveBy(1, {60, 0}));
    frames(1);
    EXPECT_NEAR(a->positionX(), 0, 1e-4);
    EXPECT_NEAR(b->positionX(), 1, 1e-4);
    EXPECT_NEAR(c->positionX(), 0, 1e-4);
    EXPECT_NEAR(paused->positionX(), 0, 1e-4);
    frames(1);
    EXPECT_NEAR(a->positionX(), 1, 1e-4);
    EXPECT_NEAR(b->positionX(), 2, 1e-4);
    EXPECT_NEAR(c->positionX(), 1, 1e-4);
    // The paused node was due after a, so the pause caught it before its first movement. Once
    // resumed it starts from 0 and moves a single unit in one frame.
    paused->resume();
    frames(1);
    EXPECT_NEAR(paused->positionX(), 1, 1e-4);
}

// A tween keeps its own time through everything that changes around it: other actions added and removed,
// its node paused and resumed, a tagged action stopped beside it. It ends on its own frame.
TEST_F(ActionTest, ARunningTweenKeepsItsTimeWhateverChangesAroundIt) {
    Node* n = box({0, 0});
    Node* other = box({0, 0});
    int endedAt = -1, frame = 0;
    n->runAction(act::seq(act::moveBy(1, {60, 0}), act::call([&] { endedAt = frame; })));
    // frame goes up after each step, so the call-back sees a zero-based index: the 75th step is
    // recorded as 74.
    auto step = [&](int count) {
        for (int i = 0; i < count; ++i, ++frame) director().step(kDt);
    };
    step(20);
    other->runAction(act::fadeOut(0.1f));
    step(10);
    EXPECT_NEAR(n->positionX(), 30, 1e-3);
    n->pause();
    step(15);
    n->resume();
    auto tagged = act::scaleTo(2, 3);
    tagged->setTag(4);
    n->runAction(std::move(tagged));
    step(10);
    n->stopActionByTag(4);
    EXPECT_NEAR(n->positionX(), 40, 1e-3);
    // These 19 frames bring the running time to 59 frames, with the node at about 59. The single
    // step that follows must be the one that ends the move.
    step(19);
    EXPECT_EQ(endedAt, -1);
    EXPECT_LT(n->positionX(), 60);
    step(1);
    EXPECT_EQ(endedAt, 74);  // 60 frames running, 15 paused
    EXPECT_EQ(n->position(), Vec2(60, 0));
    EXPECT_EQ(other->opacity(), 0);
}

} // namespace
} // namespace stage::testing

namespace stage::testing {
namespace {

TEST_F(ActionTest, ProgressAndFrameAnimationsDriveMediaNodes) {
    LogSink old = setLogSink([](const std::string&) {});  // the pictures do not exist here
    auto* bar = scene->add(ProgressTimer::create("bar.png"));
    bar->setPercentage(10);
    bar->runAction(act::seq(act::progressTo(1, 60), act::progressFromTo(1, 100, 0)));
    director().step(0.5f);
    EXPECT_NEAR(bar->percentage(), 35, 1e-3);
    // The first half second completes the run from 35 to 60. The rest goes to the second action,
    // which starts at 100 whatever the bar shows and is halfway down to 0.
    director().step(1.0f);
    EXPECT_NEAR(bar->percentage(), 50, 1e-3);

    auto* sprite = scene->add(Sprite::create("idle.png"));
    Animation anim;
    anim.frames = {"f1.png", "f2.png", "f3.png"};
    anim.delay = 0.1f;
    anim.loops = 2;
    anim.restoreOriginalFrame = true;
    sprite->runAction(act::animate(anim));
    std::vector<std::string> shown;
    // Two loops of three frames last 0.6 s. Each sample is taken at the end of a 0.1 s step, so
    // f1.png has already had its first turn when f2.png is recorded, and the sixth step ends the
    // animation and brings back the original picture.
    for (int i = 0; i < 6; ++i) {
        director().step(0.1f);
        shown.push_back(sprite->picture());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f2.png", "f3.png", "f1.png", "f2.png", "f3.png", "idle.png"}));
    // A running animation keeps its frames' textures: a purge of the cache between two frames does not
    // make the next frame a new picture (to be decoded again at its draw).
    Animation blink;
    blink.frames = {"f1.png", "f2.png"};
    blink.delay = 0.1f;
    sprite->runAction(act::repeatForever(act::animate(blink)));
    director().step(0.1f);
    // The raw pointers serve only to compare identity and are never dereferenced. The blink shows
    // f2.png after the first step and f1.png after the second, so even flips below expect second
    // and odd ones first.
    const Texture* second = sprite->texture().get();
    director().step(0.1f);
    const Texture* first = sprite->texture().get();
    ASSERT_NE(first, second);
    for (int flip = 0; flip < 4; ++flip) {
        director().textures().purgeUnused();
        director().textures().purgeAll();
        director().step(0.1f);
        EXPECT_EQ(sprite->texture().get(), flip % 2 ? first : second) << "flip " << flip;
    }
    sprite->stopAllActions();
    // Aimed at a node of the wrong kind, they do nothing.
    Node* plain = box({0, 0});
    plain->runAction(act::together(act::progressTo(0.1f, 50), act::animate(anim)));
    // One second is longer than the 0.6 s animation, the longest part of the group, so the actions
    // must also finish on a node they cannot drive.
    frames(60);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
    setLogSink(old);
}

} // namespace
} // namespace stage::testing
