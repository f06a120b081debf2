/*
 * Scrolls by moving one inner container node under a fixed window, so the offset is simply the
 * container's position. Touches pass from the listener through began, moved and ended, which share
 * the dragging flag and the last touch point. Drags are clamped to the content, while offsets set
 * by callers are not. Drawing places the children between a clip begin and a clip end command.
 */
#include "ScrollView.h"

#include <algorithm>

#include "../action/Action.h"
#include "../render/DrawList.h"
#include "../run/Director.h"

namespace stage {
namespace {
constexpr int kScrollActionTag = 0x5c0011;
}

ScrollView::ScrollView() {
    bracketChildren();
    auto c = Node::create();
    // The node tree owns the container; container_ only points at it.
    container_ = addChild(std::move(c));
    // Its own listener, never swallowing: the scene's handlers still see every touch.
    TouchListener l;
    l.began = [this](const Touch& t) { return touchBegan(t.location); };
    l.moved = [this](const Touch& t) { touchMoved(t.location); };
    l.ended = [this](const Touch& t) { touchEnded(t.location); };
    l.cancelled = [this](const Touch& t) { touchEnded(t.location); };
    l.swallow = false;
    Director::get().dispatcher().addTouchListener(this, std::move(l));
}

ScrollView::~ScrollView() = default;

std::unique_ptr<ScrollView> ScrollView::create(Size viewSize) {
    auto s = std::make_unique<ScrollView>();
    s->init();
    s->setViewSize(viewSize);
    return s;
}

void ScrollView::setViewSize(Size s) {
    viewSize_ = s;
    // The node's own size is the window, so its bounding box is the part on screen.
    Node::setContentSize(s);
}

// The offset is not adjusted here, so after shrinking the content it may lie out of range until
// the next drag clamps it.
void ScrollView::setContentSize(Size s) {
    if (container_) container_->setContentSize(s);
}

Size ScrollView::contentSize() const { return container_ ? container_->contentSize() : Size(); }

Vec2 ScrollView::contentOffset() const { return container_->position(); }

void ScrollView::setContentOffset(Vec2 offset) {
    container_->stopActionByTag(kScrollActionTag);
    container_->setPosition(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    if (seconds <= 0) {
        setContentOffset(offset);
        return;
    }
    // Stopping the earlier move keeps two animations from both driving the position. The shared
    // tag also lets a drag cancel this one, since touchMoved goes through setContentOffset.
    container_->stopActionByTag(kScrollActionTag);
    auto move = act::moveTo(seconds, offset);
    move->setTag(kScrollActionTag);
    container_->runAction(std::move(move));
}

Vec2 ScrollView::minContainerOffset() const {
    const Size c = container_->contentSize();
    // A view 300 high over content 800 high at scale 1 gives -500. Content smaller than the view
    // gives 0, which pins it and keeps the lower bound from exceeding the upper, as std::clamp
    // requires.
    return {std::min(0.0f, viewSize_.width - c.width * container_->scaleX()),
            std::min(0.0f, viewSize_.height - c.height * container_->scaleY())};
}

Vec2 ScrollView::maxContainerOffset() const { return {0, 0}; }

void ScrollView::addToContent(std::unique_ptr<Node> child, int localZ, int tag) {
    container_->addChild(std::move(child), localZ, tag);
}

void ScrollView::emitBeforeChildren(DrawList& out, const Affine& world) const {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipBegin;
    c.clip = world.applyRect(Rect(0, 0, viewSize_.width, viewSize_.height));
    out.push(std::move(c));
}

void ScrollView::emitAfterChildren(DrawList& out, const Affine&) const {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipEnd;
    out.push(std::move(c));
}

bool ScrollView::touchBegan(Vec2 world) {
    if (!touchEnabled_ || !isEffectivelyVisible()) return false;
    const Rect view = nodeToWorldTransform().applyRect(Rect(0, 0, viewSize_.width, viewSize_.height));
    if (!view.containsPoint(world)) return false;
    dragging_ = true;
    lastTouch_ = world;
    return true;
}

void ScrollView::touchMoved(Vec2 world) {
    if (!dragging_ || !touchEnabled_) return;
    const Affine toLocal = worldToNodeTransform();
    // Converting both points to local space keeps the content under the finger when the view is
    // scaled: at scale 2, 40 world units move it 20.
    Vec2 delta = toLocal.apply(world) - toLocal.apply(lastTouch_);
    lastTouch_ = world;
    if (direction_ == Direction::Vertical) delta.x = 0;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 next = contentOffset() + delta;
    // Both axes are clamped, even one the direction locks, so an out-of-range offset snaps back on
    // the first move.
    next.x = std::clamp(next.x, lo.x, hi.x);
    next.y = std::clamp(next.y, lo.y, hi.y);
    setContentOffset(next);
}

void ScrollView::touchEnded(Vec2 world) {
    // Applies the last stretch of movement before the drag closes.
    if (dragging_) touchMoved(world);
    dragging_ = false;
}

} // namespace stage
