#include "Scene.h"

#include "../run/Director.h"

namespace stage {
namespace {
// Scenes and layers fill the visible area and turn about its centre.
void fillVisibleArea(Node& n) {
    n.setIgnoreAnchorForPosition(true);
    n.setAnchorPoint({0.5f, 0.5f});
    n.setContentSize(Director::get().visibleSize());
}
} // namespace

Scene::Scene() { fillVisibleArea(*this); }

std::unique_ptr<Scene> Scene::create() {
    auto s = std::make_unique<Scene>();
    s->init();
    return s;
}

std::string Scene::className() const {
    if (!children().empty()) return children().front()->className();
    return "Scene";
}

Layer::Layer() { fillVisibleArea(*this); }

std::unique_ptr<Layer> Layer::create() {
    auto l = std::make_unique<Layer>();
    l->init();
    return l;
}

} // namespace stage
