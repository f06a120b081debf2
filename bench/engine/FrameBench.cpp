// The engine's per-frame cost: schedules, actions and the draw list of a scene the size of the busiest
// screen, and the headless driver's rate on an idle scene.
#include <benchmark/benchmark.h>

#include "stage.h"

namespace stage {
namespace {

void freshEngine() {
    Director& d = Director::get();
    d.reset();
    d.setFramePixels({1080, 2340});
    auto v = std::make_unique<View>("bench", Size(1080, 2340));
    v->setDesignResolution({640, 1136}, ResolutionPolicy::FixedWidth);
    d.setView(std::move(v));
}

// 2,000 nodes: 100 groups of a plain node with 19 colour quads; 500 of them run endless move loops and
// 50 have a schedule every frame.
// Mode 0: the whole frame; 1: schedules and actions only; 2: the draw list only.
void BM_FrameStep(benchmark::State& state) {
    const int64_t mode = state.range(0);
    freshEngine();
    Director& d = Director::get();
    auto scene = Scene::create();
    Scene* s = scene.get();
    d.runWithScene(std::move(scene));
    int made = 0, quads = 0, counter = 0;
    for (int g = 0; g < 100; ++g) {
        Node* group = s->addChild(Node::create(), g % 3);
        group->setPosition(float(g % 10) * 60, float(g / 10) * 110);
        ++made;
        for (int i = 0; i < 19; ++i, ++made, ++quads) {
            auto quad = ColorLayer::create({uint8_t(i * 13), uint8_t(g), 200, 255}, {20, 20});
            quad->setPosition(float(i % 5) * 11, float(i / 5) * 11);
            if (i == 3) quad->setGlobalZOrder(1);
            Node* n = group->addChild(std::move(quad), i % 4 - 1);
            if (i < 5)
                n->runAction(act::repeatForever(act::seq(act::moveBy(0.5f, {5, 0}), act::moveBy(0.5f, {-5, 0}))));
            if (quads % 38 == 0) n->schedule("tick", [&counter](float) { ++counter; });
        }
    }
    DrawList list;
    NullRenderer renderer;
    for (auto _ : state) {
        if (mode != 2) d.step(float(1.0 / 60.0));
        if (mode == 1) continue;
        d.buildDrawList(list);
        renderer.render(list, d.visibleSize());
        benchmark::DoNotOptimize(renderer.lastTriangles());
    }
    state.counters["nodes"] = made + 1;
    state.counters["actions"] = double(d.actions().totalRunning());
    state.counters["schedules"] = double(d.scheduler().count());
    state.counters["triangles"] = double(renderer.lastTriangles());
    d.reset();
}
BENCHMARK(BM_FrameStep)->Arg(0)->Arg(1)->Arg(2)->ArgName("part")->Unit(benchmark::kMicrosecond);

struct IdleApp : Application {
    bool applicationDidFinishLaunching() override {
        auto scene = Scene::create();
        for (int i = 0; i < 20; ++i) scene->addChild(Node::create());
        Director::get().runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

void BM_HeadlessIdleFrames(benchmark::State& state) {
    freshEngine();
    IdleApp app;
    auto clock = std::make_shared<ManualClock>(0);
    HeadlessDriver driver(app, {1080, 2340}, clock);
    driver.launch();
    for (auto _ : state) driver.stepFrame();
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    Director::get().reset();
}
BENCHMARK(BM_HeadlessIdleFrames);

} // namespace
} // namespace stage
