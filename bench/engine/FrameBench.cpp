// The engine's per-frame cost against the bare cost of the same work. Each engine figure has a bare loop
// beside it in this binary (plain structs, a pre-sized vertex array, plain tweens and calls), so the table
// reports a ratio measured in one run, in which the machine's load cancels out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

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

// The busiest screen's shape, scaled: groups of a plain node with 19 colour quads; a quarter of the quads
// run endless move loops, one in 38 has a schedule every frame, one in 19 is lifted by a global z.
constexpr int kGroupSize = 20;
struct Shape {
    int groups;
    static Shape ofNodes(int nodes) { return {nodes / kGroupSize}; }
    static bool moves(int i) { return i < 5; }
    static bool lifted(int i) { return i == 3; }
    static bool ticks(int quad) { return quad % 38 == 0; }
    static Vec2 groupAt(int g) { return {float(g % 10) * 60, float(g / 10 % 10) * 110}; }
    static Vec2 quadAt(int i) { return {float(i % 5) * 11, float(i / 5) * 11}; }
    static Color4B colour(int g, int i) { return {uint8_t(i * 13), uint8_t(g), 200, 255}; }
};

struct EngineScene {
    int nodes = 1, counter = 0;
    Scene* scene = nullptr;
    explicit EngineScene(Shape shape) {
        freshEngine();
        auto owned = Scene::create();
        scene = owned.get();
        Director::get().runWithScene(std::move(owned));
        int quads = 0;
        for (int g = 0; g < shape.groups; ++g) {
            Node* group = scene->addChild(Node::create(), g % 3);
            group->setPosition(Shape::groupAt(g));
            ++nodes;
            for (int i = 0; i < kGroupSize - 1; ++i, ++nodes, ++quads) {
                auto quad = ColorLayer::create(Shape::colour(g, i), {20, 20});
                quad->setPosition(Shape::quadAt(i));
                if (Shape::lifted(i)) quad->setGlobalZOrder(1);
                Node* n = group->addChild(std::move(quad), i % 4 - 1);
                if (Shape::moves(i))
                    n->runAction(
                        act::repeatForever(act::seq(act::moveBy(0.5f, {5, 0}), act::moveBy(0.5f, {-5, 0}))));
                if (Shape::ticks(quads)) n->schedule("tick", [this](float) { ++counter; });
            }
        }
    }
    ~EngineScene() { Director::get().reset(); }
};

// Mode 0: the whole frame; 1: schedules and actions only; 2: the draw list only.
inline void engineFrame(Director& d, DrawList& list, NullRenderer& renderer, int64_t mode) {
    if (mode != 2) d.step(float(1.0 / 60.0));
    if (mode == 1) return;
    d.buildDrawList(list);
    renderer.render(list, d.visibleSize());
    benchmark::DoNotOptimize(renderer.lastTriangles());
}

void engineFrames(benchmark::State& state, int nodes, int64_t mode) {
    EngineScene es(Shape::ofNodes(nodes));
    Director& d = Director::get();
    DrawList list;
    NullRenderer renderer;
    for (auto _ : state) engineFrame(d, list, renderer, mode);
    state.counters["nodes"] = es.nodes;
    state.counters["actions"] = double(d.actions().totalRunning());
    state.counters["schedules"] = double(d.scheduler().count());
    state.counters["triangles"] = double(renderer.lastTriangles());
    state.counters["commands"] = double(list.commands().size());
}

// The whole frame alone, for its absolute time (the ratios are measured side by side below).
void BM_FrameStep(benchmark::State& state) { engineFrames(state, 2000, state.range(0)); }
BENCHMARK(BM_FrameStep)->Arg(0)->ArgName("part")->Unit(benchmark::kMicrosecond);

// ---- the bare loop: the same quads and tweens on plain structs

struct BareQuad {
    Vec2 pos;
    Color4B colour;
    float z;
};
struct BareTween {
    BareQuad* quad;
    Vec2 from, delta;
    double elapsed;
    float duration;
};

struct BareScene {
    std::vector<Vec2> groups;
    std::vector<BareQuad> quads;  // kGroupSize - 1 per group, in draw order
    std::vector<BareTween> tweens;
    std::vector<std::function<void(float)>> calls;
    std::unique_ptr<Vertex[]> vertices;
    int counter = 0;
    explicit BareScene(Shape shape) {
        int q = 0;
        quads.reserve(size_t(shape.groups) * (kGroupSize - 1));
        for (int g = 0; g < shape.groups; ++g) {
            groups.push_back(Shape::groupAt(g));
            for (int i = 0; i < kGroupSize - 1; ++i, ++q) {
                quads.push_back({Shape::quadAt(i), Shape::colour(g, i), Shape::lifted(i) ? 1.0f : 0.0f});
                if (Shape::ticks(q)) calls.emplace_back([this](float) { ++counter; });
            }
        }
        for (int g = 0; g < shape.groups; ++g)
            for (int i = 0; i < kGroupSize - 1; ++i)
                if (Shape::moves(i)) {
                    BareQuad* b = &quads[size_t(g) * (kGroupSize - 1) + size_t(i)];
                    tweens.push_back({b, b->pos, {5, 0}, 0, 0.5f});
                }
        vertices.reset(new Vertex[quads.size() * 6]);
    }
    void update(float dt) {
        for (auto& c : calls) c(dt);
        for (auto& t : tweens) {
            t.elapsed += dt;
            if (t.elapsed >= t.duration) {
                // The loop's two legs: out and back.
                t.elapsed -= t.duration;
                t.from = t.from + t.delta;
                t.delta = t.delta * -1;
            }
            t.quad->pos = t.from + t.delta * float(t.elapsed / t.duration);
        }
    }
    // Lifted quads last, as the engine draws them; corners through the same affine arithmetic the engine
    // needs for nodes that may turn or scale.
    size_t draw() {
        Vertex* v = vertices.get();
        for (float z : {0.0f, 1.0f}) {
            size_t q = 0;
            for (const Vec2& g : groups) {
                Affine group = Affine::identity();
                group.tx = g.x;
                group.ty = g.y;
                for (int i = 0; i < kGroupSize - 1; ++i, ++q) {
                    const BareQuad& b = quads[q];
                    if (b.z != z) continue;
                    Affine local = Affine::identity();
                    local.tx = b.pos.x;
                    local.ty = b.pos.y;
                    const Affine w = group * local;
                    const Vec2 p0 = w.apply({0, 0}), p1 = w.apply({20, 0}), p2 = w.apply({20, 20}),
                               p3 = w.apply({0, 20});
                    v[0] = {p0, {0, 1}, b.colour};
                    v[1] = {p1, {1, 1}, b.colour};
                    v[2] = {p2, {1, 0}, b.colour};
                    v[3] = v[0];
                    v[4] = v[2];
                    v[5] = {p3, {0, 0}, b.colour};
                    v += 6;
                }
            }
        }
        return size_t(v - vertices.get()) / 3;
    }
};

inline void bareFrame(BareScene& b, int64_t mode) {
    if (mode != 2) b.update(float(1.0 / 60.0));
    if (mode == 1) return;
    benchmark::DoNotOptimize(b.draw());
    benchmark::ClobberMemory();
}


// ---- side by side: the engine's frames and the bare loop's in alternating blocks, in one benchmark
//
// This machine's load comes and goes within seconds (builds on the other cores, a busy neighbour on a
// shared core slows the engine's dense code more than the bare loop's), so two benchmarks run one after
// the other can each meet a different machine: the same binary measured 2.3 and 3.7 times its bare loop in
// two runs. Blocks of a few milliseconds, alternating, meet the same machine. Both sides are timed alike
// (the same clock, the same block length, each going first in every other pair); the figure is the median
// over the pairs of the engine's time per frame against the bare loop's, and the benchmark's own time is
// the engine's per frame.
constexpr int kBlockFrames = 50;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class Engine, class Bare>
void sideBySide(benchmark::State& state, Engine&& engine, Bare&& bare) {
    using Clock = std::chrono::steady_clock;
    auto block = [](auto& frame) {
        const auto start = Clock::now();
        for (int i = 0; i < kBlockFrames; ++i) frame();
        return std::chrono::duration<double>(Clock::now() - start).count() / kBlockFrames;
    };
    std::vector<double> engineTimes, bareTimes, ratios;
    bool engineFirst = true;
    for (auto _ : state) {
        double e, b;
        if (engineFirst) {
            e = block(engine);
            b = block(bare);
        } else {
            b = block(bare);
            e = block(engine);
        }
        engineFirst = !engineFirst;
        state.SetIterationTime(e);
        engineTimes.push_back(e);
        bareTimes.push_back(b);
        ratios.push_back(e / b);
    }
    state.counters["times_bare"] = median(ratios);
    state.counters["engine_us"] = median(engineTimes) * 1e6;
    state.counters["bare_us"] = median(bareTimes) * 1e6;
    char label[96];
    std::snprintf(label, sizeof label, "side by side: %.1f us against %.1f us per frame, medians of %zu blocks",
                  median(engineTimes) * 1e6, median(bareTimes) * 1e6, ratios.size());
    state.SetLabel(label);
}

void BM_FrameAgainstBare(benchmark::State& state) {
    const int64_t mode = state.range(0);
    EngineScene es(Shape::ofNodes(2000));
    BareScene b(Shape::ofNodes(2000));
    Director& d = Director::get();
    DrawList list;
    NullRenderer renderer;
    sideBySide(state, [&] { engineFrame(d, list, renderer, mode); }, [&] { bareFrame(b, mode); });
}
BENCHMARK(BM_FrameAgainstBare)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("part")
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// ---- teardown: a scene of N nodes, every quad with an action, destroyed when it is replaced


// ---- scaling side by side: a scene of N nodes against one of 1,000, built and measured in turn
//
// For the same reason as above, the two sizes are measured in alternating pairs (each going first in every
// other pair), not in benchmarks run one after the other; the figure is the median of the pairs' ratios.
// Linear cost makes it N / 1,000.
template <class Measure>
void againstThousand(benchmark::State& state, Measure&& measure) {
    const int nodes = int(state.range(0));
    std::vector<double> ratios;
    bool bigFirst = false;
    for (auto _ : state) {
        double small, big;
        if (bigFirst) {
            big = measure(nodes);
            small = measure(1000);
        } else {
            small = measure(1000);
            big = measure(nodes);
        }
        bigFirst = !bigFirst;
        state.SetIterationTime(big);
        ratios.push_back(big / small);
    }
    state.counters["times_1k"] = median(ratios);
    state.counters["nodes"] = nodes;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A block of whole frames, after the first few (which place every node and size the draw list).
double frameBlock(int nodes) {
    EngineScene es(Shape::ofNodes(nodes));
    Director& d = Director::get();
    DrawList list;
    NullRenderer renderer;
    for (int i = 0; i < 5; ++i) engineFrame(d, list, renderer, 0);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBlockFrames; ++i) engineFrame(d, list, renderer, 0);
    return secondsSince(start) / kBlockFrames;
}

// A teardown: the scene replaced and the frame in which it goes (its building and freeing untimed).
double teardownOnce(int nodes) {
    auto es = std::make_unique<EngineScene>(Shape::ofNodes(nodes));
    for (Node* g : es->scene->sortedChildren())
        for (Node* q : g->sortedChildren()) q->runAction(act::seq(act::delay(5), act::fadeOut(1)));
    Director& d = Director::get();
    d.step(float(1.0 / 60.0));
    const auto start = std::chrono::steady_clock::now();
    d.replaceScene(Scene::create());
    d.step(float(1.0 / 60.0));
    const double took = secondsSince(start);
    es.reset();
    return took;
}

void BM_FrameStepAgainst1k(benchmark::State& state) { againstThousand(state, frameBlock); }
BENCHMARK(BM_FrameStepAgainst1k)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->ArgName("nodes")
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_TeardownAgainst1k(benchmark::State& state) { againstThousand(state, teardownOnce); }
BENCHMARK(BM_TeardownAgainst1k)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->ArgName("nodes")
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace stage
