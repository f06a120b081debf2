#include "WheelScroll.h"

#include <algorithm>
#include <vector>

namespace desktop {

namespace {

// The scroll view a drag starting at `world` would move: the last one drawn there.
void findTopmost(stage::Node& node, stage::Vec2 world, stage::ScrollView** found) {
    if (!node.isVisible()) return;
    if (auto* s = dynamic_cast<stage::ScrollView*>(&node); s && s->isTouchEnabled() && s->isEffectivelyVisible()) {
        const stage::Rect view =
            s->nodeToWorldTransform().applyRect(stage::Rect(0, 0, s->viewSize().width, s->viewSize().height));
        if (view.size.width > 0 && view.size.height > 0 && view.containsPoint(world)) *found = s;
    }
    std::vector<stage::Node*> kids;
    for (const auto& c : node.children()) kids.push_back(c.get());
    std::stable_sort(kids.begin(), kids.end(),
                     [](stage::Node* a, stage::Node* b) { return a->localZOrder() < b->localZOrder(); });
    for (stage::Node* k : kids) findTopmost(*k, world, found);
}

} // namespace

bool scrollUnder(stage::Vec2 world, stage::Vec2 notches) {
    auto& director = stage::Director::get();
    stage::Scene* scene = director.runningScene();
    // A switched-off dispatcher would not let a drag through either.
    if (!scene || !director.dispatcher().isEnabled()) return false;
    stage::ScrollView* strip = nullptr;
    findTopmost(*scene, world, &strip);
    if (!strip || !strip->touchBegan(world)) return false;
    // Turning the wheel away reveals what is above: the finger would move down (world y is up).
    stage::Vec2 drag{-notches.x * kWheelStep, -notches.y * kWheelStep};
    // A strip that only moves sideways takes the ordinary wheel too: a turn towards the player moves on.
    if (strip->direction() == stage::ScrollView::Direction::Horizontal && notches.x == 0)
        drag = {notches.y * kWheelStep, 0};
    strip->touchEnded(world + drag);
    return true;
}

} // namespace desktop
