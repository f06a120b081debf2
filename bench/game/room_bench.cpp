// The real battle room's frame against a bare floor built from that very room. The engine side is the
// game's frame (the room's actions, schedules and timers stepped) and the room's draw list. The floor is
// what that frame cannot do with less: every quad the room drew, kept as plain structs (the affine that
// puts the unit square on it, its picture's corners, its colour) and written field by field straight into
// a pre-sized array; every other triangle copied as it is; one plain tween per running action and one
// call per schedule. Both measured side by side in one run (support/side_by_side.h).
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "battle/Battle_Connecting.h"
#include "support/bare.h"
#include "support/battle_flow.h"
#include "support/side_by_side.h"

using namespace stage;

namespace {

struct FloorQuad {
    Affine w;  // the unit square onto the quad
    float u0, u1, v0, v1;
    Color4B colour;
};

struct FloorTween {
    Vec2 pos;
    bool moved;
    bare::Tween move;
};

struct BareFloor {
    std::vector<FloorQuad> quads;
    std::vector<Vertex> others;  // triangles that are not quads, copied as they are
    std::vector<FloorTween> tweens;
    std::vector<std::function<void(float)>> calls;
    std::unique_ptr<Vertex[]> vertices;
    size_t vertexCount = 0;
    int counter = 0;

    BareFloor(const DrawList& list, size_t actions, size_t schedules) {
        for (const DrawCommand& c : list.commands()) {
            if (c.kind != DrawCommand::Kind::Triangles) continue;
            const Vertex* v = c.vertices.data();
            const size_t n = c.vertices.size();
            size_t i = 0;
            for (; n % 6 == 0 && i < n; i += 6) {
                const Vertex* q = v + i;
                if (std::memcmp(&q[3], &q[0], sizeof(Vertex)) != 0 || std::memcmp(&q[4], &q[2], sizeof(Vertex)) != 0) break;
                FloorQuad f;
                f.w.a = q[1].pos.x - q[0].pos.x;
                f.w.b = q[1].pos.y - q[0].pos.y;
                f.w.c = q[5].pos.x - q[0].pos.x;
                f.w.d = q[5].pos.y - q[0].pos.y;
                f.w.tx = q[0].pos.x;
                f.w.ty = q[0].pos.y;
                f.u0 = q[0].uv.x, f.u1 = q[1].uv.x, f.v0 = q[0].uv.y, f.v1 = q[2].uv.y;
                f.colour = q[0].color;
                quads.push_back(f);
            }
            others.insert(others.end(), v + i, v + n);
        }
        for (size_t k = 0; k < actions; ++k) tweens.push_back({{0, 0}, false, {{0, 0}, {5, 0}, 0.5f + float(k % 7) * 0.1f}});
        for (size_t k = 0; k < schedules; ++k) calls.emplace_back([this](float) { ++counter; });
        vertexCount = quads.size() * 6 + others.size();
        vertices.reset(new Vertex[vertexCount]);
    }

    void update(float dt) {
        for (auto& c : calls) c(dt);
        for (auto& t : tweens) {
            t.pos = t.move.step(dt);
            t.moved = true;
        }
    }

    size_t draw() {
        Vertex* v = vertices.get();
        using bare::put;
        for (const FloorQuad& q : quads) {
            const Affine& w = q.w;
            const float x1 = w.a + w.tx, y1 = w.b + w.ty, x3 = w.c + w.tx, y3 = w.d + w.ty;
            const float x2 = x1 + w.c, y2 = y1 + w.d;
            put(v[0], w.tx, w.ty, q.u0, q.v0, q.colour);
            put(v[1], x1, y1, q.u1, q.v0, q.colour);
            put(v[2], x2, y2, q.u1, q.v1, q.colour);
            put(v[3], w.tx, w.ty, q.u0, q.v0, q.colour);
            put(v[4], x2, y2, q.u1, q.v1, q.colour);
            put(v[5], x3, y3, q.u0, q.v1, q.colour);
            v += 6;
        }
        if (!others.empty()) std::memcpy(v, others.data(), others.size() * sizeof(Vertex));
        return vertexCount / 3;
    }
};

// The room in battle mode, past the connecting screen and the room's entry (the panels in).
void BM_BattleRoomAgainstBareFloor(benchmark::State& state) {
    HarnessOptions o;
    o.device = {1080, 2340};
    o.firstScene = [] { return Battle_Connecting::createScene(); };
    GameHarness h(o);
    h.launch();
    h.wait(8);
    if (h.sceneName() != "PlayArea" || Playsingal) {
        state.SkipWithError("the battle room did not open");
        return;
    }
    Director& d = Director::get();
    DrawList list;
    NullRenderer renderer;
    d.buildDrawList(list);
    BareFloor floor(list, d.actions().totalRunning(), d.scheduler().count());
    sidebyside::measure(
        state,
        [&] {
            h.driver()->stepFrame();
            d.buildDrawList(list);
            renderer.render(list, d.visibleSize());
            benchmark::DoNotOptimize(renderer.lastTriangles());
        },
        [&] {
            floor.update(float(1.0 / 60.0));
            benchmark::DoNotOptimize(floor.draw());
            benchmark::ClobberMemory();
        });
    state.counters["quads"] = double(floor.quads.size());
    state.counters["engine_triangles"] = double(renderer.lastTriangles());
    state.counters["other_triangles"] = double(floor.others.size() / 3);
    state.counters["actions"] = double(floor.tweens.size());
    state.counters["schedules"] = double(floor.calls.size());
    if (h.sceneName() != "PlayArea") state.SkipWithError(("the room left for " + h.sceneName() + " while measured").c_str());
}
// 60 pairs of blocks: 50 s of the battle, well before its clock runs out.
BENCHMARK(BM_BattleRoomAgainstBareFloor)->Iterations(60)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
