/*
 * Keeps the node tree, and turns it into transforms, draw commands and calls to the director's
 * action manager and scheduler. Adding or taking out a child walks its subtree with
 * setRunningTree, whose applyPause tells both managers when a node may run. Setters only raise
 * flags; the matrix, the child order and the world transform are worked out when next asked for. A
 * draw enters at visit and alternates between drawTree and drawChildren, comparing stamps so that
 * unmoved branches reuse their last world transform.
 */
#include "Node.h"

#include <algorithm>
#include <cmath>

#include "../action/Action.h"
#include "../base/Log.h"
#include "../render/DrawList.h"
#include "../run/Director.h"
#include "../run/Scheduler.h"
#include "Scene.h"

namespace stage {
namespace {
// Hands out rising numbers from 1, so no two placements share one; sortDrawOrder relies on this to
// break ties between equal local z.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
// Lives in the same key space as the caller's keys: scheduling this text by hand on a node would
// replace its update call-back.
constexpr const char* kUpdateKey = "__update";

// A subtree torn down or cleaned up node by node sweeps the action and schedule tables once, at the end,
// rather than once per node (which made tearing down a large scene quadratic).
class SweepOnce {
public:
    SweepOnce() {
        // With no director, both pointers stay null and the destructor takes that as nothing to
        // release.
        if (!Director::exists()) return;
        actions_ = &Director::get().actions();
        scheduler_ = &Director::get().scheduler();
        actions_->holdSweeps();
        scheduler_->holdSweeps();
    }
    ~SweepOnce() {
        if (!actions_) return;
        actions_->releaseSweeps();
        scheduler_->releaseSweeps();
    }
    SweepOnce(const SweepOnce&) = delete;
    SweepOnce& operator=(const SweepOnce&) = delete;

private:
    ActionManager* actions_ = nullptr;
    Scheduler* scheduler_ = nullptr;
};
} // namespace

Node::Node() = default;

Node::~Node() {
    // Declared first so that it outlives the clearing of children_ below: the children's
    // destructors run inside this hold and their own holds merely nest in it.
    SweepOnce once;
    // Everything that keeps a plain pointer to this node forgets it before the node goes.
    if (Director::exists()) {
        Director& d = Director::get();
        d.actions().removeAll(this);
        d.scheduler().unscheduleAll(this);
        d.dispatcher().removeListeners(this);
    }
    // The children are destroyed after this node's derived part is gone, so none of them may still
    // reach it through parent_.
    for (auto& c : children_) c->parent_ = nullptr;
    children_.clear();
}

std::unique_ptr<Node> Node::create() {
    auto n = std::make_unique<Node>();
    n->init();
    return n;
}

// ---- hierarchy

Node* Node::addChild(std::unique_ptr<Node> child, int localZ, int tag) {
    if (!child) {
        logLine("addChild: null child ignored");
        return nullptr;
    }
    if (child.get() == this) {
        logLine("addChild: a node cannot be its own child");
        return nullptr;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZ_ = localZ;
    // -1 stands for no tag given, so a child moved by reparent() keeps the tag it had.
    if (tag != -1) raw->tag_ = tag;
    raw->arrival_ = nextArrival();
    // A new parent means a new world transform. The stamp alone might not show it, as the new
    // parent's count can happen to equal the old one's; moved_ forces the recomputation.
    raw->dirty();
    children_.push_back(std::move(child));
    orderDirty_ = true;
    // Comes last, so that the enter hooks find the child already linked into the tree.
    if (running_) setRunningTree(raw, true);
    return raw;
}

std::unique_ptr<Node> Node::takeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    // Needed besides the size check in drawOrder(): one removal and one addition leave the size
    // equal while the old list still holds the removed pointer.
    orderDirty_ = true;
    // The exit hooks run while parent_ is still set, so they can look up the tree, though the
    // parent no longer lists this child.
    if (owned->running_) setRunningTree(owned.get(), false);
    owned->parent_ = nullptr;
    return owned;
}

std::unique_ptr<Node> Node::detach() {
    if (!parent_) return nullptr;
    return parent_->takeChild(this);
}

// Under the same parent only the z changes, which also places the node after its equals. Otherwise
// the node is detached and added again, so in a running tree its exit hooks run, and then its
// enter hooks if the new parent runs too.
void Node::reparent(Node* newParent, int localZ) {
    if (!newParent || newParent == parent_) {
        if (newParent) setLocalZOrder(localZ);
        return;
    }
    // Checked before detaching: a node placed below itself would form a ring that nothing outside
    // owns, and every walk up through parent_ would loop for ever.
    for (Node* p = newParent; p; p = p->parent_)
        if (p == this) {
            logLine("reparent: a node cannot move under its own subtree");
            return;
        }
    std::unique_ptr<Node> self = detach();
    if (!self) {
        logLine("reparent: node has no parent to move from");
        return;
    }
    newParent->addChild(std::move(self), localZ);
}

void Node::removeFromParent(bool cleanupToo) {
    if (parent_) parent_->removeChild(this, cleanupToo);
}

void Node::removeChild(Node* child, bool cleanupToo) {
    if (!child || child->parent_ != this) return;
    if (cleanupToo) child->cleanup();
    std::unique_ptr<Node> owned = takeChild(child);
    // Destruction is put off because the caller may be a call-back of this very child, whose code
    // and captures must last until it returns.
    if (owned) Director::get().deferDestroy(std::move(owned));
}

void Node::removeChildByTag(int tag, bool cleanupToo) {
    if (Node* c = childByTag(tag)) removeChild(c, cleanupToo);
}

void Node::removeAllChildren(bool cleanupToo) {
    while (!children_.empty()) removeChild(children_.back().get(), cleanupToo);
}

// Searches direct children only, in the order they were added rather than drawn. Asking for -1
// finds the first untagged child.
Node* Node::childByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// Entering goes from the parent down and leaving reports from the children up. Subtrees already in
// the wanted state are skipped, so a child that an enter hook adds, and addChild has already
// started, is not entered twice when the loop reaches it.
void Node::setRunningTree(Node* n, bool running) {
    if (n->running_ == running) return;
    n->running_ = running;
    if (running) n->onEnterTree();
    n->applyPause();
    // Index loop: an enter hook may add children.
    for (size_t i = 0; i < n->children_.size(); ++i) setRunningTree(n->children_[i].get(), running);
    if (!running) n->onExitTree();
}

void Node::applyPause() {
    // Two independent reasons to wait are merged here: resume() on a node outside the running tree
    // starts nothing yet, and entering the tree does not wake a node that was paused by hand.
    bool want = paused_ || !running_;
    if (want == managersPaused_) return;
    managersPaused_ = want;
    Director& d = Director::get();
    if (want) {
        d.actions().pauseTarget(this);
        d.scheduler().pauseTarget(this);
    } else {
        d.actions().resumeTarget(this);
        d.scheduler().resumeTarget(this);
    }
}

// ---- appearance

bool Node::isEffectivelyVisible() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

uint8_t Node::displayedOpacity() const {
    // Integer product, rounded down: opacity 128 under a parent showing 200 gives 25600 / 255 =
    // 100. The parent's own value is cascaded in the same way, up to the first parent that does
    // not cascade.
    if (parent_ && parent_->cascadeOpacity_) return uint8_t(unsigned(opacity_) * parent_->displayedOpacity() / 255);
    return opacity_;
}

// Needs a parent; displayedColor() checks for one before calling.
Color3B Node::cascadedColor() const {
    Color3B p = parent_->displayedColor();
    return {uint8_t(unsigned(color_.r) * p.r / 255), uint8_t(unsigned(color_.g) * p.g / 255),
            uint8_t(unsigned(color_.b) * p.b / 255)};
}

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    // As with adding, a re-ordered node comes after its equals.
    arrival_ = nextArrival();
    if (parent_) parent_->orderDirty_ = true;
}

// ---- space conversion

Affine Node::computeTransform() const {
    const Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    float x = position_.x, y = position_.y;
    // Adding the anchor offset here cancels the subtraction below at scale 1 without rotation,
    // leaving the origin at the position. With x 10, width 100, anchor 0.5 and scale 2, the pivot
    // stays at 60 and the origin lands at 60 - 100 = -40.
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    // Clockwise degrees in a y-up world.
    const float rad = rotation_ * 3.14159265358979f / 180.0f;
    // An unrotated node skips the trigonometry and gets exact 1 and 0.
    const float cs = rotation_ == 0 ? 1.0f : std::cos(rad), sn = rotation_ == 0 ? 0.0f : std::sin(rad);
    Affine m;
    m.a = cs * scaleX_;
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    // Chosen so that the anchor point, once scaled and rotated, maps exactly onto (x, y).
    m.tx = x - (m.a * ap.x + m.c * ap.y);
    m.ty = y - (m.b * ap.x + m.d * ap.y);
    cachedTransform_ = m;
    transformDirty_ = false;
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Rect Node::boundingBox() const {
    Affine m = nodeToParentTransform();
    if (scaleX_ == 0 || scaleY_ == 0) return Rect(m.apply({0, 0}), Size(0, 0));
    return m.applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::worldBoundingBox() const {
    Affine m = nodeToWorldTransform();
    // A zero scale on any ancestor flattens the box as well, so the whole chain is checked, not
    // just this node.
    for (const Node* n = this; n; n = n->parent_)
        if (n->scaleX_ == 0 || n->scaleY_ == 0) return Rect(m.apply({0, 0}), Size(0, 0));
    return m.applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- actions

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    // Passing the current pause state lets an action given to a node outside the running tree wait
    // until applyPause resumes it.
    return Director::get().actions().add(this, std::move(action), managersPaused_);
}

void Node::stopAllActions() { Director::get().actions().removeAll(this); }

void Node::stopAction(Action* action) {
    // Reads the action to compare its target, so the pointer must still be live; an action aimed
    // at another node is left alone.
    if (action && action->target() == this) Director::get().actions().remove(action);
}

void Node::stopActionByTag(int tag) { Director::get().actions().removeByTag(this, tag, false); }

void Node::stopAllActionsByTag(int tag) { Director::get().actions().removeByTag(this, tag, true); }

Action* Node::actionByTag(int tag) const { return Director::get().actions().byTag(this, tag); }

size_t Node::numberOfRunningActions() const {
    if (!Director::exists()) return 0;
    return Director::get().actions().runningCount(this);
}

// ---- schedules

void Node::schedule(const std::string& key, ScheduleFn fn, float interval, uint32_t times, float delay) {
    Director::get().scheduler().schedule(this, key, std::move(fn), interval, times, delay, managersPaused_);
}

void Node::scheduleOnce(const std::string& key, ScheduleFn fn, float delay) {
    // Interval 0 with a single call: a delay of 0 or less therefore fires on the first frame that
    // counts for the entry.
    schedule(key, std::move(fn), 0, 1, delay);
}

void Node::scheduleUpdate() {
    schedule(kUpdateKey, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::unschedule(const std::string& key) { Director::get().scheduler().unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Director::get().scheduler().unscheduleAll(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::exists() && Director::get().scheduler().isScheduled(this, key);
}

void Node::pause() {
    paused_ = true;
    applyPause();
}

void Node::resume() {
    paused_ = false;
    applyPause();
}

std::weak_ptr<void> Node::lifeToken() const {
    // Made on first request, so nodes that nobody watches pay no allocation. The node keeps the
    // owning reference, and handing out a weak one cannot prolong its life.
    if (!lifeToken_) lifeToken_ = std::make_shared<char>(0);
    return lifeToken_;
}

void Node::cleanup() {
    SweepOnce once;
    stopAllActions();
    unscheduleAllCallbacks();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// ---- drawing

void Node::sortDrawOrder() const {
    drawOrder_.clear();
    drawOrder_.reserve(children_.size());
    for (auto& c : children_) drawOrder_.push_back(c.get());
    // No stable sort is needed, as arrival numbers differ between siblings.
    std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    orderDirty_ = false;
}

std::vector<const Node*> Node::drawSequence() const {
    std::vector<const Node*> out;
    appendDrawSequence(out);
    // Stability keeps the tree order among nodes with equal global z.
    std::stable_sort(out.begin(), out.end(),
                     [](const Node* a, const Node* b) { return a->globalZ_ < b->globalZ_; });
    return out;
}

void Node::appendDrawSequence(std::vector<const Node*>& out) const {
    const auto& order = drawOrder();
    size_t i = 0;
    for (; i < order.size() && order[i]->localZ_ < 0; ++i) order[i]->appendDrawSequence(out);
    out.push_back(this);
    for (; i < order.size(); ++i) order[i]->appendDrawSequence(out);
}

void Node::visit(DrawList& out, const Affine& parentWorld, uint8_t parentOpacity) const {
    // A zero scale collapses the node and everything below it to a line or a point: it draws nothing,
    // so neither it nor its subtree is visited (a label there is not rasterised either).
    if (!visible_ || scaleX_ == 0 || scaleY_ == 0) return;
    // Where a draw starts, the parent's world is given, not known: the children's cached worlds stay valid
    // when this node's comes out the same.
    const Affine world = parentWorld * nodeToParentTransform();
    // The stamp rises only on a real change; raising it every frame would make each child's
    // parentStamp_ stale and recompute the whole subtree.
    if (!(world == world_)) {
        world_ = world;
        ++worldStamp_;
    }
    moved_ = false;
    drawTree(out, parentOpacity);
}

void Node::drawTree(DrawList& out, uint8_t parentOpacity) const {
    const uint8_t shown = uint8_t(unsigned(opacity_) * parentOpacity / 255);
    const float savedZ = out.globalZ();
    out.setGlobalZ(globalZ_);
    if (brackets_) emitBeforeChildren(out, world_);
    if (children_.empty()) {
        emit(out, world_, shown);
    } else {
        const auto& order = drawOrder();
        // Without cascading the children start from full opacity, matching displayedOpacity().
        const uint8_t passDown = cascadeOpacity_ ? shown : 255;
        Node* const* from = order.data();
        Node* const* end = from + order.size();
        Node* const* own = from;
        while (own != end && (*own)->localZ_ < 0) ++own;
        drawChildren(out, from, own, passDown);
        emit(out, world_, shown);
        drawChildren(out, own, end, passDown);
    }
    if (brackets_) emitAfterChildren(out, world_);
    out.setGlobalZ(savedZ);
}

void Node::drawChildren(DrawList& out, Node* const* from, Node* const* to, uint8_t passDown) const {
    for (; from != to; ++from) {
        // The walk waits on each node's first line more than on anything it computes: the next nodes'
        // are asked for while this one is drawn.
        if (to - from > 2) __builtin_prefetch(from[2]);
        const Node& c = **from;
        if (!c.visible_ || c.scaleX_ == 0 || c.scaleY_ == 0) continue;
        // Raising the child's own stamp carries a change down one level at a time: if the parent
        // goes from 4 to 5, a child made from 4 is recomputed, and its children then mismatch in
        // turn. A hidden child keeps its old stamp and catches up when next shown.
        if (c.moved_ || c.parentStamp_ != worldStamp_) {
            c.world_ = world_ * c.nodeToParentTransform();
            c.parentStamp_ = worldStamp_;
            ++c.worldStamp_;
            c.moved_ = false;
        }
        if (c.children_.empty() && !c.brackets_) {
            // A plain leaf, the most common node by far: drawTree's work without the call.
            out.setGlobalZ(c.globalZ_);
            c.emit(out, c.world_, uint8_t(unsigned(c.opacity_) * passDown / 255));
        } else {
            c.drawTree(out, passDown);
        }
    }
    // Every child leaves the list at this node's global z, as its own content and the next child expect.
    out.setGlobalZ(globalZ_);
}

} // namespace stage
