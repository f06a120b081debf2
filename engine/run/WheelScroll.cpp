#include "run/WheelScroll.h"

#include <algorithm>
#include <vector>

#include "run/Director.h"
#include "scene/ScrollView.h"

namespace stage {

namespace {

// The scroll view a drag starting at `world` would move: the last one drawn there.
void findTopmost(Node& node, Vec2 world, ScrollView** found) {
    if (!node.isVisible()) return;
    if (auto* s = dynamic_cast<ScrollView*>(&node); s && s->isTouchEnabled() && s->isEffectivelyVisible()) {
        const Rect view =
            s->nodeToWorldTransform().applyRect(Rect(0, 0, s->viewSize().width, s->viewSize().height));
        if (view.size.width > 0 && view.size.height > 0 && view.containsPoint(world)) *found = s;
    }
    std::vector<Node*> kids;
    for (const auto& c : node.children()) kids.push_back(c.get());
    std::stable_sort(kids.begin(), kids.end(),
                     [](Node* a, Node* b) { return a->localZOrder() < b->localZOrder(); });
    for (Node* k : kids) findTopmost(*k, world, found);
}

} // namespace

bool scrollUnder(Vec2 world, Vec2 notches) {
    auto& director = Director::get();
    Scene* scene = director.runningScene();
    // A switched-off dispatcher would not let a drag through either.
    if (!scene || !director.dispatcher().isEnabled()) return false;
    ScrollView* strip = nullptr;
    findTopmost(*scene, world, &strip);
    if (!strip || !strip->touchBegan(world)) return false;
    // Turning the wheel away reveals what is above: the finger would move down (world y is up).
    Vec2 drag{-notches.x * kWheelStep, -notches.y * kWheelStep};
    // A strip that only moves sideways takes the ordinary wheel too: a turn towards the player moves on.
    if (strip->direction() == ScrollView::Direction::Horizontal && notches.x == 0)
        drag = {notches.y * kWheelStep, 0};
    strip->touchEnded(world + drag);
    return true;
}

} // namespace stage
