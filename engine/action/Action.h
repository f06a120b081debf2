#pragma once
// Actions change a node over time. Interval actions map elapsed time to t in [0, 1]; instant actions fire
// when reached. advance() returns the time it did not use, so a sequence hands the surplus to its next
// step in the same frame and long timelines do not drift. An action that reaches its duration is done in
// that same frame.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "../base/Geometry.h"
#include "../base/SmallPool.h"
#include "../media/Animation.h"

namespace stage {

class Node;

class Action {
public:
    virtual ~Action() = default;
    // Actions come from the engine's small-object pool (base/SmallPool.h).
    static void* operator new(std::size_t size) { return pool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { pool::release(block, size); }
    // (Re)starts on a target; restarting is how repeats run their inner action again.
    virtual void start(Node* target);
    // Moves the action on by dt seconds; returns the unused remainder (0 while running).
    virtual float advance(float dt) = 0;
    virtual bool isDone() const { return done_; }
    // Called when stopped from outside before it finished.
    virtual void stop() {}
    virtual float duration() const { return 0; }
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // advance() and isDone() as the manager and the composites call them every frame: the engine's own
    // interval actions, sequences and repeats are stepped here without a virtual call per level.
    float step(float dt);
    bool finished() const { return kind_ == Kind::Custom ? isDone() : done_; }
    // The interval action that a chain of sequences and repeats is running now (null for anything else):
    // while it does not reach its end, stepping it alone is what stepping the whole chain would do.
    class IntervalAction* runningLeaf();

protected:
    enum class Kind : uint8_t { Custom, Interval, Sequence, Repeat };
    Node* target_ = nullptr;
    int tag_ = -1;
    Kind kind_ = Kind::Custom;
    bool done_ = false;
};

namespace detail {
// What a plain tween (delay, move, scale, fade, tint) changes: the action holds one, and the action
// manager steps a copy of it in its table while the tween runs (both through action/TweenApply.h).
struct Tween {
    Vec2 from, to;  // move: the start and the offset; scale: the x and y scales at the start and at the end
    enum class Kind : uint8_t { Custom, Delay, Move, Scale, Fade, Tint };
    Kind kind = Kind::Custom;
    Color3B fromColor, toColor;  // tint
    uint8_t fromOpacity = 255, toOpacity = 255;  // fade
};
} // namespace detail

using ActionPtr = std::unique_ptr<Action>;

// An action with a duration; derived classes implement update(t) for t in [0, 1].
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration) : duration_(duration < 0 ? 0 : duration) { kind_ = Kind::Interval; }
    void start(Node* target) override;
    float advance(float dt) override;
    float duration() const override { return duration_; }
    virtual void update(float t) = 0;

    // Binary fractions of a frame (1/60 s) never sum exactly; a step this close to its end counts as ended.
    static constexpr double kTimeEpsilon = 1e-6;
    // One of the plain tweens (delay, move, scale, fade, tint), whose update runs no outside code.
    bool tweens() const { return tween_.kind != detail::Tween::Kind::Custom; }

protected:
    // The manager steps a running plain tween in its own table and hands the elapsed time back here
    // before the action object is stepped, stopped or destroyed.
    friend class ActionManager;
    void applyUpdate(float t);
    float duration_;
    double elapsed_ = 0;
    detail::Tween tween_;
};

// Fires once when reached.
class InstantAction : public Action {
public:
    float advance(float dt) override;
    virtual void fire() = 0;
    void start(Node* target) override;
};

// Factories: the vocabulary of the game's timelines.
namespace act {

ActionPtr delay(float seconds);
ActionPtr moveTo(float d, Vec2 pos);
ActionPtr moveBy(float d, Vec2 delta);
ActionPtr scaleTo(float d, float s);
ActionPtr scaleTo(float d, float sx, float sy);
ActionPtr scaleBy(float d, float s);
ActionPtr scaleBy(float d, float sx, float sy);
ActionPtr rotateTo(float d, float degrees);
ActionPtr rotateBy(float d, float degrees);
ActionPtr fadeTo(float d, uint8_t opacity);
ActionPtr fadeIn(float d);
ActionPtr fadeOut(float d);
ActionPtr tintTo(float d, uint8_t r, uint8_t g, uint8_t b);
ActionPtr jumpTo(float d, Vec2 pos, float height, int jumps);
ActionPtr jumpBy(float d, Vec2 delta, float height, int jumps);
// ProgressTimer percentage.
ActionPtr progressTo(float d, float percent);
ActionPtr progressFromTo(float d, float from, float to);
// Sprite frame animation (the target must be a Sprite).
ActionPtr animate(const Animation& animation);
ActionPtr show();
ActionPtr hide();
ActionPtr toggleVisibility();
ActionPtr removeSelf(bool cleanup = true);
ActionPtr call(std::function<void()> fn);
ActionPtr place(Vec2 pos);

ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> parts);
template <class... A>
ActionPtr seq(A&&... a) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(a)), ...);
    return sequence(std::move(v));
}
template <class... A>
ActionPtr together(A&&... a) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(a)), ...);
    return spawn(std::move(v));
}
// Runs the inner action `times` times (up to 4294967295). Surplus time runs further rounds in the same
// frame; an inner action without duration (an instant, say) runs once per frame.
ActionPtr repeat(ActionPtr inner, uint32_t times);
ActionPtr repeatForever(ActionPtr inner);
// Runs `inner` on another node while this action's target waits for it.
ActionPtr targeted(Node* other, ActionPtr inner);

// Eases (thin wrappers over action/Ease.h).
ActionPtr ease(ActionPtr inner, std::function<float(float)> curve);
ActionPtr easeBackIn(ActionPtr inner);
ActionPtr easeBackOut(ActionPtr inner);
ActionPtr easeBackInOut(ActionPtr inner);
ActionPtr easeElasticIn(ActionPtr inner, float period = 0.3f);
ActionPtr easeElasticOut(ActionPtr inner, float period = 0.3f);
ActionPtr easeElasticInOut(ActionPtr inner, float period = 0.3f);
ActionPtr easeSineInOut(ActionPtr inner);

} // namespace act

// Runs every node's actions once per frame. Actions of paused nodes wait.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    Action* add(Node* target, ActionPtr action, bool paused);
    void removeAll(Node* target);
    void remove(Action* action);
    void removeByTag(Node* target, int tag, bool all);
    Action* byTag(const Node* target, int tag) const;
    size_t runningCount(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    size_t totalRunning() const;
    void clear();
    // While held (nested holds count), removals only mark: a subtree torn down node by node is swept
    // once when the last hold is released, not once per node.
    void holdSweeps();
    void releaseSweeps();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace stage
