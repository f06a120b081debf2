#pragma once
// A clean engine per test: no scenes, no schedules, a 640 x 1136 exact-fit view and a running scene.
#include <gtest/gtest.h>

#include "stage.h"

namespace stage::testing {

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kDt = float(1.0 / 60.0);

    void SetUp() override {
        Director& d = Director::get();
        d.reset();
        d.setFramePixels({640, 1136});
        auto v = std::make_unique<View>("test", Size(640, 1136));
        v->setDesignResolution({640, 1136}, ResolutionPolicy::ExactFit);
        d.setView(std::move(v));
        auto s = Scene::create();
        scene = s.get();
        d.runWithScene(std::move(s));
    }
    void TearDown() override { Director::get().reset(); }

    Director& director() { return Director::get(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director().step(kDt);
    }
    // A plain node of the given size added to `parent` (the scene by default).
    Node* box(Vec2 pos, Size size = {100, 100}, Node* parent = nullptr, int z = 0) {
        auto n = Node::create();
        n->setPosition(pos);
        n->setContentSize(size);
        return (parent ? parent : scene)->addChild(std::move(n), z);
    }

    Scene* scene = nullptr;
};

} // namespace stage::testing
