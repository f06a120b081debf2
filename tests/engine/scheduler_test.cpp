#include "support/engine_fixture.h"

namespace stage::testing {
namespace {

using SchedulerTest = EngineTest;

// Frames at which a schedule fires, over `total` frames of 1/60 s.
std::vector<int> firingFrames(SchedulerTest* t, Node* n, float interval, uint32_t times, float delay, int total) {
    std::vector<int> at;
    int frame = 0;
    n->schedule("k", [&](float) { at.push_back(frame); }, interval, times, delay);
    for (frame = 1; frame <= total; ++frame) Director::get().step(float(1.0 / 60.0));
    n->unschedule("k");
    (void)t;
    return at;
}

TEST_F(SchedulerTest, IntervalsRepeatsAndDelays) {
    struct Case {
        const char* name;
        float interval;
        uint32_t times;
        float delay;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"every frame", 0, Node::kRepeatForever, 0, {1, 2, 3, 4, 5, 6}},
        {"every frame, three calls", 0, 3, 0, {1, 2, 3}},
        {"every 0.05 s", 0.05f, Node::kRepeatForever, 0, {3, 6}},
        {"delay then interval", 0.05f, 2, 0.02f, {2, 5}},
        {"once after a delay", 0, 1, 0.05f, {3}},
        {"delay then every frame", 0, 3, 0.05f, {3, 4, 5}},
    };
    for (const auto& c : cases) {
        Node* n = box({0, 0});
        EXPECT_EQ(firingFrames(this, n, c.interval, c.times, c.delay, 6), c.expected) << c.name;
    }
}

TEST_F(SchedulerTest, OneSecondTicksDoNotDrift) {
    Node* n = box({0, 0});
    int ticks = 0;
    n->schedule("tick", [&](float) { ++ticks; }, 1.0f);
    frames(60 * 600);
    EXPECT_EQ(ticks, 600);
    // A long frame fires an interval as often as it elapsed.
    director().step(3.5f);
    EXPECT_EQ(ticks, 603);
}

TEST_F(SchedulerTest, CallBacksMayUnscheduleAndReplace) {
    Node* n = box({0, 0});
    int a = 0, b = 0;
    n->schedule("a", [&](float) {
        if (++a == 2) n->unschedule("a");
    });
    frames(5);
    EXPECT_EQ(a, 2);
    EXPECT_FALSE(n->isScheduled("a"));
    // Scheduling a key again replaces it, also from inside its own call.
    n->schedule("b", [&](float) {
        ++b;
        n->schedule("b", [&](float) { b += 100; });
    });
    frames(3);
    EXPECT_EQ(b, 201);
    // A one-shot that schedules itself again (a pulse every 0.05 s): the new entry survives the old one's end.
    int pulses = 0;
    std::function<void(float)> pulse = [&](float) {
        ++pulses;
        n->scheduleOnce("pulse", pulse, 0.05f);
    };
    n->scheduleOnce("pulse", pulse, 0.05f);
    frames(30);
    EXPECT_EQ(pulses, 10);
    EXPECT_TRUE(n->isScheduled("pulse"));
    n->unschedule("pulse");
    n->scheduleOnce("once", [&](float) { a = -1; }, 0.1f);
    EXPECT_TRUE(n->isScheduled("once"));
    frames(6);
    EXPECT_EQ(a, -1);
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(SchedulerTest, SchedulesPauseWithTheirNodeAndDieWithIt) {
    Node* n = box({0, 0});
    int calls = 0;
    n->schedule("k", [&](float) { ++calls; });
    n->pause();
    frames(3);
    EXPECT_EQ(calls, 0);
    n->resume();
    frames(3);
    EXPECT_EQ(calls, 3);
    // A node that removes itself with cleanup from its own schedule.
    n->schedule("k", [&](float) {
        ++calls;
        n->removeFromParent();
    });
    frames(3);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(director().scheduler().count(), 0u);
    // update() through scheduleUpdate.
    struct Counter : Node {
        int n = 0;
        void update(float) override { ++n; }
    };
    auto* c = scene->add(std::make_unique<Counter>());
    c->scheduleUpdate();
    frames(2);
    c->unscheduleUpdate();
    frames(2);
    EXPECT_EQ(c->n, 2);
}

} // namespace
} // namespace stage::testing
