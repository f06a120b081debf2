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
#include "support/bare.h"
#include "support/side_by_side.h"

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
    // What the engine's setters write beside the position: the transform to compute again, and moved
    // since it was last drawn.
    bool transformDirty = true, moved = true;
};
struct BareTween {
    BareQuad* quad;
    bare::Tween move;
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
                    tweens.push_back({b, {b->pos, {5, 0}, 0.5f}});
                }
        vertices.reset(new Vertex[quads.size() * 6]);
    }
    void update(float dt) {
        for (auto& c : calls) c(dt);
        for (auto& t : tweens) {
            t.quad->pos = t.move.step(dt);
            t.quad->transformDirty = t.quad->moved = true;
        }
    }
    // Lifted quads last, as the engine draws them; corners through the same affine arithmetic the engine
    // needs for nodes that may turn or scale, each vertex written once, field by field, straight into the
    // array (no vertex built aside and copied, no corner copied back from one already written).
    size_t draw() {
        Vertex* v = vertices.get();
        using bare::put;
        for (float z : {0.0f, 1.0f}) {
            size_t q = 0;
            for (const Vec2& g : groups) {
                Affine group = Affine::identity();
                group.tx = g.x;
                group.ty = g.y;
                for (int i = 0; i < kGroupSize - 1; ++i, ++q) {
                    BareQuad& b = quads[q];
                    if (b.z != z) continue;
                    Affine local = Affine::identity();
                    local.tx = b.pos.x;
                    local.ty = b.pos.y;
                    b.transformDirty = b.moved = false;
                    const Affine w = group * local;
                    const float x0 = w.tx, y0 = w.ty, x1 = w.a * 20 + w.tx, y1 = w.d * 20 + w.ty;
                    const float bx = w.b * 20, cy = w.c * 20;
                    put(v[0], x0, y0, 0, 1, b.colour);
                    put(v[1], x1, y0 + bx, 1, 1, b.colour);
                    put(v[2], x1 + cy, y1 + bx, 1, 0, b.colour);
                    put(v[3], x0, y0, 0, 1, b.colour);
                    put(v[4], x1 + cy, y1 + bx, 1, 0, b.colour);
                    put(v[5], x0 + cy, y1, 0, 0, b.colour);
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
// (support/side_by_side.h says why)
using sidebyside::kBlockFrames;
using sidebyside::median;

void BM_FrameAgainstBare(benchmark::State& state) {
    const int64_t mode = state.range(0);
    EngineScene es(Shape::ofNodes(2000));
    BareScene b(Shape::ofNodes(2000));
    Director& d = Director::get();
    DrawList list;
    NullRenderer renderer;
    sidebyside::measure(state, [&] { engineFrame(d, list, renderer, mode); }, [&] { bareFrame(b, mode); });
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
