#pragma once
// Small fixtures for the application-core and ads tests: a plain screen to launch into.
#include <memory>
#include <string>

#include "automation/Harness.h"
#include "stage.h"

// A screen with a background node (the touch lock's carrier), standing in for the real first scene.
class TestScreen : public stage::Layer {
public:
    explicit TestScreen(std::string name = "TestScreen") : name_(std::move(name)) {}
    bool init() override {
        background = add(stage::Node::create());
        background->setContentSize({640, 1136});
        background->setPosition(0, 0);
        return true;
    }
    std::string className() const override { return name_; }
    static std::unique_ptr<stage::Scene> createScene(const std::string& name = "TestScreen") {
        auto scene = stage::Scene::create();
        auto layer = std::make_unique<TestScreen>(name);
        layer->init();
        scene->add(std::move(layer));
        return scene;
    }
    stage::Node* background = nullptr;

private:
    std::string name_;
};

inline HarnessOptions testOptions(stage::Size device = {640, 1136}) {
    HarnessOptions o;
    o.device = device;
    o.firstScene = [] { return TestScreen::createScene(); };
    return o;
}
