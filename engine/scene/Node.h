#pragma once
// The scene graph's base node. A node owns its children (unique_ptr); everyone else keeps plain pointers.
// Removing a node "with cleanup" stops its actions and schedules and those of its subtree; a removed node
// whose ownership nobody takes back is destroyed after the current frame, never inside a call-back.
// A node's actions, schedules and listeners work only while it is in the running scene's tree: added to a
// node that is not (a scene being built, a pushed-under scene, a detached node) they wait, and they go on
// when the node enters the running scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../base/Geometry.h"
#include "../base/SmallPool.h"

namespace stage {

class Action;
class DrawList;
class Scene;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // Nodes come from the engine's small-object pool (base/SmallPool.h).
    static void* operator new(std::size_t size) { return pool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { pool::release(block, size); }

    static std::unique_ptr<Node> create();
    // Setup hook for derived classes (game layers build their tree here); the base returns true.
    virtual bool init() { return true; }

    // What the automation dump calls this node: "node", "layer", "sprite", "label", "color",
    // "progress", "particles", "clip", "scroll", "scene".
    virtual const char* kind() const { return "node"; }
    // The picture file this node shows, empty if none; the text it shows, empty if none.
    virtual std::string picture() const { return {}; }
    virtual std::string text() const { return {}; }
    virtual bool hasText() const { return false; }
    // Class name for the dump ("PlayArea"); game layers override.
    virtual std::string className() const { return kind(); }

    // ---- hierarchy
    // Adds a child, taking ownership; returns the plain pointer. Local z orders drawing among siblings;
    // equal z keeps insertion order.
    Node* addChild(std::unique_ptr<Node> child, int localZ = 0, int tag = -1);
    template <class T>
    T* add(std::unique_ptr<T> child, int localZ = 0, int tag = -1) {
        T* raw = child.get();
        addChild(std::unique_ptr<Node>(std::move(child)), localZ, tag);
        return raw;
    }
    // Detaches from the parent without cleanup and hands ownership back.
    std::unique_ptr<Node> detach();
    // Moves to another parent, keeping the node (and its actions) alive.
    void reparent(Node* newParent, int localZ);
    void reparent(Node* newParent) { reparent(newParent, localZ_); }
    // Removes from the parent; destroyed after the current frame. cleanup stops actions and schedules.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;
    // The scene this node belongs to, or null when it is not in a scene's tree.
    Scene* scene() const;
    // True when the node is in the running scene's tree.
    bool isRunning() const { return running_; }

    // ---- identity
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // ---- transform
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; dirty(); }
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { position_.x = x; dirty(); }
    void setPositionY(float y) { position_.y = y; dirty(); }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; dirty(); }
    // When set (layers and scenes), the anchor is only the pivot of scale and rotation and the position
    // places the node's origin; otherwise the position is where the anchor point sits.
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorForPosition(bool on) { ignoreAnchor_ = on; dirty(); }
    // Virtual for nodes whose content is not their own box (a scroll view answers with its content).
    virtual Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; dirty(); }
    // Uniform scale reads the x scale (as most callers set both together).
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; dirty(); }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; dirty(); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float s) { scaleX_ = s; dirty(); }
    void setScaleY(float s) { scaleY_ = s; dirty(); }
    // Degrees, clockwise (as screens are read).
    float rotation() const { return rotation_; }
    void setRotation(float deg) { rotation_ = deg; dirty(); }

    // ---- appearance
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Visible and every ancestor visible.
    bool isEffectivelyVisible() const;
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    // Opacity after cascading: the parent's displayed opacity multiplies in when the parent cascades.
    uint8_t displayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B displayedColor() const { return parent_ && parent_->cascadeColor_ ? cascadedColor() : color_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }

    // ---- ordering
    int localZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    float globalZOrder() const { return globalZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    uint64_t orderOfArrival() const { return arrival_; }

    // ---- space conversion
    // Parent space <- node space.
    Affine nodeToParentTransform() const { return transformDirty_ ? computeTransform() : cachedTransform_; }
    // World (the scene's space) <- node space.
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The content rectangle in the parent's space after position, anchor, scale and rotation; empty at
    // scale 0 so that nothing can hit it.
    Rect boundingBox() const;
    // The same box in world space (for the automation's node list).
    Rect worldBoundingBox() const;

    // ---- actions (see action/ActionManager.h)
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* actionByTag(int tag) const;
    // Running actions of this node; 0 exactly when nothing runs (the game's touch lock).
    size_t numberOfRunningActions() const;

    // ---- schedules (see run/Scheduler.h). Keys are per node; scheduling a key again replaces it.
    using ScheduleFn = std::function<void(float dt)>;
    static constexpr uint32_t kRepeatForever = 0xffffffffu;
    // Calls fn every `interval` seconds (0 = every frame), `times` calls in all (kRepeatForever = no end),
    // the first call after `delay` when delay > 0, else after `interval`.
    void schedule(const std::string& key, ScheduleFn fn, float interval = 0, uint32_t times = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(const std::string& key, ScheduleFn fn, float delay);
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    virtual void update(float /*dt*/) {}

    // Pauses or resumes this node's actions and schedules (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Stops actions and schedules of this node and its subtree.
    void cleanup();

    // Expires when the node is destroyed: for holders that may outlive it (an action aimed at another node).
    std::weak_ptr<void> lifeToken() const;

    // Draw-list emission: the node's own content at the given world transform (Sprite, Label, ... override).
    virtual void emit(class DrawList& /*out*/, const Affine& /*world*/, uint8_t /*opacity*/) const {}
    // Visit order hooks for nodes that wrap their children's drawing (clipping, scroll views). A draw calls
    // them only on nodes that asked for it with bracketChildren(), in their constructor: nearly no node
    // brackets, and every drawn node would otherwise pay two calls per frame.
    virtual void emitBeforeChildren(class DrawList& /*out*/, const Affine& /*world*/) const {}
    virtual void emitAfterChildren(class DrawList& /*out*/, const Affine& /*world*/) const {}

    // Sorted children (local z, then arrival) as they draw.
    std::vector<Node*> sortedChildren() const { return drawOrder(); }
    // Emits this node and its subtree in draw order: emitBeforeChildren, negative-z children, the node's
    // own content, the other children, emitAfterChildren. Each command carries the global z of the node
    // that emitted it. Invisible nodes emit nothing.
    void visit(DrawList& out, const Affine& parentWorld, uint8_t parentOpacity = 255) const;
    // This node and its whole subtree, hidden nodes included, in the order visit() draws them, then
    // lifted by global z (stable). Touch priority runs this order backwards; tools list nodes by it.
    std::vector<const Node*> drawSequence() const;

protected:
    // Called when the node enters / leaves the running scene's tree (before its children do / after).
    virtual void onEnterTree() {}
    virtual void onExitTree() {}
    void dirty() { transformDirty_ = moved_ = true; }
    // Makes draws call emitBeforeChildren and emitAfterChildren on this node.
    void bracketChildren() { brackets_ = true; }
    // For nodes that own nodes outside children() (a clipping node's stencil).
    static void setRunningTree(Node* n, bool running);
    static void adoptOutsideChild(Node* owner, Node* n) { n->parent_ = owner; }

private:
    friend class Director;
    friend class ActionManager;
    void setParent(Node* p) { parent_ = p; }
    const std::vector<Node*>& drawOrder() const {
        if (orderDirty_ || drawOrder_.size() != children_.size()) sortDrawOrder();
        return drawOrder_;
    }
    void sortDrawOrder() const;
    void appendDrawSequence(std::vector<const Node*>& out) const;
    Affine computeTransform() const;
    Color3B cascadedColor() const;
    // Drawing a node whose world transform (world_) is current, and its subtree; the draw list's global z
    // is left as it was found.
    void drawTree(DrawList& out, uint8_t parentOpacity) const;
    void drawChildren(DrawList& out, Node* const* from, Node* const* to, uint8_t passDown) const;
    void applyPause();
    std::unique_ptr<Node> takeChild(Node* child);

    // Laid out by how often a frame reads them. Pool blocks of whole cache lines start on a line, so the
    // first two lines (the vtable pointer to the position) are all a childless node costs a draw visit that
    // finds it where it was, and a moving one's tween; a parent's draw order and a moved node's other
    // transform inputs come next; names, tags and tokens, which no frame reads, last.
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    // The world transform of the last draw, kept while neither this node nor its parent's world changed:
    // worldStamp_ counts this node's changes, parentStamp_ is the parent's count it was made from.
    mutable Affine world_;
    mutable uint64_t worldStamp_ = 0, parentStamp_ = UINT64_MAX;
    float scaleX_ = 1, scaleY_ = 1;  // a zero scale skips the subtree when drawing
    Size contentSize_;
    int localZ_ = 0;
    float globalZ_ = 0;
    mutable bool transformDirty_ = true;
    mutable bool moved_ = true;  // set with transformDirty_, cleared only by drawing
    mutable bool orderDirty_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    bool brackets_ = false;
    Color3B color_;
    Vec2 position_;  // beside the dirty flags: a moving node's tween writes one line
    mutable std::vector<Node*> drawOrder_;
    mutable Affine cachedTransform_;
    Vec2 anchor_{0, 0};
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool paused_ = false;
    bool running_ = false;
    bool managersPaused_ = true;
    int tag_ = -1;
    // Where the action manager keeps this node's actions (it checks the index on every look-up).
    uint32_t actionElement_ = UINT32_MAX;
    uint64_t arrival_ = 0;
    std::string name_;
    mutable std::shared_ptr<void> lifeToken_;
};

} // namespace stage
