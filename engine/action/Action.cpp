/*
 * Builds and runs the actions that change a node over time. The act factories put together a tree
 * of actions; start() binds it to a node and resets its progress, and must come before any
 * stepping. Each step() then passes a frame's time down the tree and brings the unused part back
 * up. Interval actions turn elapsed time into a fraction for update(), while composites decide
 * which child gets the time. All share one abort flag, which sequences, spawns and repeats check
 * after stepping a child, since a call-back may have stopped the action or removed the node.
 */
#include "Action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "../scene/Node.h"
#include "ActionAbort.h"
#include "Ease.h"
#include "TweenApply.h"

namespace stage {
namespace {

bool aborted() { return detail::actionAborted(); }
} // namespace

// ---- base classes

void Action::start(Node* target) { target_ = target; }

// Clears the progress only; derived classes call this first and then read the node's present
// values, so a repeated action begins from where the node is now.
void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

void InstantAction::start(Node* target) {
    Action::start(target);
    done_ = false;
}

// Takes no time, so all of dt goes back to the caller. The done mark is set before fire(), so a
// call-back that looks at this action already finds it finished.
float InstantAction::advance(float dt) {
    if (!done_) {
        done_ = true;
        fire();
    }
    return dt;
}

namespace {

// ---- interval actions

class Delay final : public IntervalAction {
public:
    // Changes nothing on the node. Naming the kind makes tweens() true, so the manager can count
    // the delay down in its table without reaching this object.
    explicit Delay(float d) : IntervalAction(d) { tween_.kind = detail::Tween::Kind::Delay; }
    void update(float) override {}
};

class MoveBy : public IntervalAction {
public:
    MoveBy(float d, Vec2 delta) : IntervalAction(d), delta_(delta) { tween_.kind = detail::Tween::Kind::Move; }
    void start(Node* t) override {
        IntervalAction::start(t);
        // Read at every start, so repeats add up: a move by 10 from x = 5 ends at 15, and the next
        // round ends at 25.
        tween_.from = t->position();
        tween_.to = delta_;
    }
    void update(float t) final { detail::applyTween(tween_, target_, t); }

private:
    Vec2 delta_;
};

class MoveTo final : public MoveBy {
public:
    // The base gets an empty offset because the real one is known only once the node's position is
    // read in start().
    MoveTo(float d, Vec2 to) : MoveBy(d, {}), to_(to) {}
    void start(Node* t) override {
        MoveBy::start(t);
        // The tween wants an offset, not a destination: going to x = 100 from x = 30 stores 70.
        tween_.to = to_ - tween_.from;
    }

private:
    Vec2 to_;
};

class JumpBy : public IntervalAction {
public:
    // A negative number of jumps becomes 0, which keeps the fraction in update() at 0 and gives a
    // straight move.
    JumpBy(float d, Vec2 delta, float height, int jumps)
        : IntervalAction(d), delta_(delta), height_(height), jumps_(std::max(jumps, 0)) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        from_ = t->position();
    }
    void update(float t) override {
        // Each hop is a parabola of the given height; the base line runs straight to the end.
        float frac = std::fmod(t * float(jumps_), 1.0f);
        // With 2 jumps, t = 0.25 gives a fraction of 0.5 and 4 * 0.5 * 0.5 = 1, the full height.
        // From t = 1 on, the hop is switched off, so an overshooting ease runs on along the base
        // line instead of beginning another hop.
        if (t >= 1) frac = 0;
        float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
        target_->setPosition(from_ + Vec2(delta_.x * t, y));
    }

protected:
    Vec2 delta_, from_;
    float height_;
    int jumps_;
};

class JumpTo final : public JumpBy {
public:
    JumpTo(float d, Vec2 to, float height, int jumps) : JumpBy(d, {}, height, jumps), to_(to) {}
    void start(Node* t) override {
        JumpBy::start(t);
        // Worked out again at each start, after the base has stored the position, so the jump
        // lands on the same point from wherever it begins.
        delta_ = to_ - from_;
    }

private:
    Vec2 to_;
};

class ScaleTo final : public IntervalAction {
public:
    ScaleTo(float d, float sx, float sy, bool by) : IntervalAction(d), sx_(sx), sy_(sy), by_(by) {
        tween_.kind = detail::Tween::Kind::Scale;
    }
    void start(Node* t) override {
        IntervalAction::start(t);
        const float fromX = t->scaleX(), fromY = t->scaleY();
        tween_.from = {fromX, fromY};
        // From a scale of 2, a factor of 1.5 ends at 3 in the relative form and at 1.5 in the
        // absolute one. Repeating the relative form therefore compounds.
        tween_.to = {by_ ? fromX * sx_ : sx_, by_ ? fromY * sy_ : sy_};
    }
    void update(float t) override { detail::applyTween(tween_, target_, t); }

private:
    float sx_, sy_;
    bool by_;
};

class RotateTo final : public IntervalAction {
public:
    RotateTo(float d, float deg, bool by) : IntervalAction(d), deg_(deg), by_(by) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        from_ = t->rotation();
        // A relative turn keeps its full angle, so 720 means two whole turns and is not shortened.
        if (by_) {
            diff_ = deg_;
            return;
        }
        // The short way round, as a dial turns.
        from_ = std::fmod(from_, 360.0f);
        diff_ = deg_ - from_;
        if (diff_ > 180) diff_ -= 360;
        if (diff_ < -180) diff_ += 360;
    }
    void update(float t) override { target_->setRotation(from_ + diff_ * t); }

private:
    float deg_;
    bool by_;
    float from_ = 0, diff_ = 0;
};

class FadeTo final : public IntervalAction {
public:
    FadeTo(float d, uint8_t to) : IntervalAction(d) {
        tween_.kind = detail::Tween::Kind::Fade;
        tween_.toOpacity = to;
    }
    void start(Node* t) override {
        IntervalAction::start(t);
        // Only the start value is read here; the end value was fixed when the action was built. A
        // second round therefore starts from the opacity the first one left.
        tween_.fromOpacity = t->opacity();
    }
    void update(float t) override { detail::applyTween(tween_, target_, t); }
};

class TintTo final : public IntervalAction {
public:
    TintTo(float d, Color3B to) : IntervalAction(d) {
        tween_.kind = detail::Tween::Kind::Tint;
        tween_.toColor = to;
    }
    void start(Node* t) override {
        IntervalAction::start(t);
        // As with fading, each start takes the node's present color as the beginning of the blend.
        tween_.fromColor = t->color();
    }
    void update(float t) override { detail::applyTween(tween_, target_, t); }
};

// ---- instant actions

class Instant final : public InstantAction {
public:
    explicit Instant(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void fire() override {
        // An empty function or a missing target makes this a step that does nothing but still
        // counts as finished.
        if (fn_ && target_) fn_(target_);
    }

private:
    std::function<void(Node*)> fn_;
};

class CallFunc final : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void fire() override {
        // The function may stop the very action that holds it. The manager frees nothing until its
        // update is over, so fn_ outlives the call.
        if (fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

// ---- composites

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) {
        kind_ = Kind::Sequence;
        // Null steps are dropped, so a caller may pass an optional step as null, and the loops
        // below need no null checks.
        for (auto& s : steps)
            if (s) steps_.push_back(std::move(s));
        // Summed in double so that rounding stays small over a long timeline.
        for (auto& s : steps_) duration_ += s->duration();
    }
    void start(Node* t) override {
        Action::start(t);
        index_ = 0;
        done_ = steps_.empty();
        // Only the first step starts here. Later ones start when their turn comes, so each reads
        // the node as the step before left it.
        if (!done_) steps_[0]->start(t);
    }
    // Passes one frame through as many steps as it reaches: with steps of 0.5 s and 1 s and a dt
    // of 0.7, the first returns 0.2, which the second uses up, and the sequence returns 0.
    float advance(float dt) override {
        if (done_) return dt;
        for (;;) {
            Action& now = *steps_[index_];
            float rest = now.step(dt);
            // The abort check comes first: after an abort neither the node nor the next step may
            // be touched.
            if (aborted() || !now.finished()) return 0;
            if (++index_ == steps_.size()) {
                done_ = true;
                return rest;
            }
            // The surplus goes on to the next step in this same frame.
            steps_[index_]->start(target_);
            dt = rest;
        }
    }
    void stop() override {
        // Steps before the current one have finished and those after it have not started, so only
        // the current one is told.
        if (!done_ && index_ < steps_.size()) steps_[index_]->stop();
    }
    float duration() const override { return float(duration_); }
    // Once the sequence is done the index equals the number of steps, so done_ must be tested
    // before indexing.
    Action* running() const { return done_ ? nullptr : steps_[index_].get(); }

private:
    pool::Vector<ActionPtr> steps_;
    size_t index_ = 0;
    double duration_ = 0;
};

// Runs its parts side by side. It keeps the Custom kind, since with several parts at work there is
// no single running leaf, so step() reaches it through the virtual call.
class Spawn final : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> parts) {
        for (auto& p : parts)
            if (p) parts_.push_back(std::move(p));
        for (auto& p : parts_) duration_ = std::max(duration_, p->duration());
    }
    void start(Node* t) override {
        Action::start(t);
        for (auto& p : parts_) p->start(t);
        done_ = parts_.empty();
    }
    float advance(float dt) override {
        if (done_) return dt;
        bool all = true;
        float rest = dt;
        for (auto& p : parts_) {
            // A part that ended in an earlier frame gets no more time and has no say in the
            // remainder.
            if (p->finished()) continue;
            float r = p->step(dt);
            if (aborted()) return 0;
            if (p->finished())
                rest = std::min(rest, r);
            else
                all = false;
        }
        if (!all) return 0;
        done_ = true;
        return rest;
    }
    void stop() override {
        for (auto& p : parts_)
            if (!p->isDone()) p->stop();
    }
    float duration() const override { return duration_; }

private:
    pool::Vector<ActionPtr> parts_;
    float duration_ = 0;
};

class Repeat final : public Action {
public:
    Repeat(ActionPtr inner, uint64_t times, bool forever) : inner_(std::move(inner)), times_(times), forever_(forever) {
        kind_ = Kind::Repeat;
        innerDuration_ = inner_ ? inner_->duration() : 0;
    }
    void start(Node* t) override {
        Action::start(t);
        count_ = 0;
        // A missing inner action or zero rounds is finished at once. An endless repeat is built
        // with a count of 0, so the count is looked at only when forever_ is off.
        done_ = !inner_ || (!forever_ && times_ == 0);
        if (!done_) inner_->start(t);
    }
    // An inner action of 0.4 s given 1.0 completes two rounds and spends the last 0.2 in a third,
    // all in one frame.
    float advance(float dt) override {
        if (done_) return dt;
        for (;;) {
            float rest = inner_->step(dt);
            if (aborted() || !inner_->finished()) return 0;
            ++count_;
            if (!forever_ && count_ >= times_) {
                done_ = true;
                return rest;
            }
            // Restarted before the check below, so that an inner action without duration is ready
            // for the next frame. A call repeated 3 times thus fires in three successive frames.
            inner_->start(target_);
            // An inner action without duration runs once per frame, or a frame would never end.
            if (innerDuration_ <= 0) return 0;
            dt = rest;
        }
    }
    void stop() override {
        if (!done_ && inner_) inner_->stop();
    }
    Action* running() const { return done_ ? nullptr : inner_.get(); }
    float duration() const override {
        if (!inner_) return 0;
        if (forever_) return std::numeric_limits<float>::infinity();
        // Multiplied in double because a float cannot hold every 32-bit count exactly.
        return float(double(inner_->duration()) * double(times_));
    }

private:
    ActionPtr inner_;
    uint64_t times_;
    bool forever_;
    uint64_t count_ = 0;
    float innerDuration_ = 0;  // fixed once built; asked every round
};

// The other node may be destroyed first; then the action simply ends.
class Targeted final : public Action {
public:
    // The weak token tells whether the other node still exists without keeping it alive; the raw
    // pointer is used only while the token has not expired.
    Targeted(Node* other, ActionPtr inner)
        : other_(other), life_(other ? other->lifeToken() : std::weak_ptr<void>()), inner_(std::move(inner)) {}
    void start(Node* t) override {
        Action::start(t);
        if (alive()) inner_->start(other_);
    }
    float advance(float dt) override { return alive() ? inner_->advance(dt) : dt; }
    // Worked out on each call instead of from done_, which this class leaves unset. This works
    // because the kind stays Custom, for which finished() asks isDone().
    bool isDone() const override { return !alive() || inner_->isDone(); }
    void stop() override {
        if (alive() && !inner_->isDone()) inner_->stop();
    }
    float duration() const override { return inner_ ? inner_->duration() : 0; }

private:
    // Also false for a null node or a null inner action, so such an action is done from the start
    // and uses no time.
    bool alive() const { return inner_ && other_ && !life_.expired(); }
    Node* other_;
    std::weak_ptr<void> life_;
    ActionPtr inner_;
};

// Maps the inner action's time through a curve. Plain interval actions are driven by t directly (so
// overshooting curves overshoot); composites advance forward by the curve's increase.
class Ease final : public IntervalAction {
public:
    // The base class is initialised before the members, so the duration is read from inner before
    // it is moved away.
    Ease(ActionPtr inner, std::function<float(float)> curve)
        : IntervalAction(inner ? inner->duration() : 0), inner_(std::move(inner)), curve_(std::move(curve)) {
        simple_ = dynamic_cast<IntervalAction*>(inner_.get());
    }
    void start(Node* t) override {
        IntervalAction::start(t);
        consumed_ = 0;
        if (inner_) inner_->start(t);
    }
    void update(float t) override {
        if (!inner_) return;
        float k = curve_ ? curve_(t) : t;
        // Forces the exact end whatever the curve returns there, so a custom curve cannot leave
        // the node short of its goal.
        if (t >= 1) k = 1;
        if (simple_) {
            // This bypasses the inner action's own clock: its elapsed time and done mark do not
            // move, and this ease alone decides when it ends.
            simple_->update(k);
            return;
        }
        float want = k * duration_;
        // The extra second makes sure rounding cannot leave the composite just short of its end;
        // the surplus it returns is dropped.
        if (t >= 1) want = duration_ + 1;
        // A composite cannot run backwards, so where the curve falls it waits until the curve
        // passes the time already spent. With 0.3 spent and 0.5 wanted, it advances by 0.2.
        if (want > consumed_) {
            inner_->advance(want - consumed_);
            consumed_ = want;
        }
    }
    void stop() override {
        if (inner_) inner_->stop();
    }

private:
    ActionPtr inner_;
    std::function<float(float)> curve_;
    IntervalAction* simple_ = nullptr;
    float consumed_ = 0;
};

} // namespace

// ---- stepping without virtual calls (see Action::step)

void IntervalAction::applyUpdate(float t) {
    // Plain tweens go straight to the shared function that their own update() calls, which saves
    // the virtual call; a change to one path must be made to the other.
    if (tweens())
        detail::applyTween(tween_, target_, t);
    else
        update(t);
}

// With a duration of 0.5 and 0.49 elapsed, a dt of 0.05 ends the action and returns 0.04.
float IntervalAction::advance(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    const bool ends = elapsed_ + kTimeEpsilon >= duration_;
    // The last frame passes exactly 1, so the target lands on its end value, and a zero duration
    // is never divided by.
    applyUpdate(ends || duration_ <= 0 ? 1.0f : float(elapsed_ / duration_));
    if (!ends) return 0;
    done_ = true;
    // The tolerance can end an action slightly early, which makes the difference negative; the
    // clamp keeps negative time from reaching the next step.
    return float(std::max(0.0, elapsed_ - duration_));
}

// Goes down through sequences and repeats to the action at work. Spawns, targeted actions and
// instants are Custom and give null, while an ease or a jump is returned although it is no plain
// tween, so callers must still ask tweens().
IntervalAction* Action::runningLeaf() {
    for (Action* a = this; a;) {
        switch (a->kind_) {
        case Kind::Interval: return a->done_ ? nullptr : static_cast<IntervalAction*>(a);
        case Kind::Sequence: a = static_cast<Sequence*>(a)->running(); break;
        case Kind::Repeat: a = static_cast<Repeat*>(a)->running(); break;
        case Kind::Custom: return nullptr;
        }
    }
    return nullptr;
}

// The qualified calls skip virtual dispatch, so a class that sets one of these kinds must not rely
// on its own override of advance(): it would not be called here.
float Action::step(float dt) {
    switch (kind_) {
    case Kind::Interval: return static_cast<IntervalAction*>(this)->IntervalAction::advance(dt);
    case Kind::Sequence: return static_cast<Sequence*>(this)->Sequence::advance(dt);
    case Kind::Repeat: return static_cast<Repeat*>(this)->Repeat::advance(dt);
    case Kind::Custom: break;
    }
    return advance(dt);
}

// ---- factories

namespace act {

ActionPtr delay(float seconds) { return std::make_unique<Delay>(seconds); }
ActionPtr moveTo(float d, Vec2 pos) { return std::make_unique<MoveTo>(d, pos); }
ActionPtr moveBy(float d, Vec2 delta) { return std::make_unique<MoveBy>(d, delta); }
ActionPtr scaleTo(float d, float s) { return std::make_unique<ScaleTo>(d, s, s, false); }
ActionPtr scaleTo(float d, float sx, float sy) { return std::make_unique<ScaleTo>(d, sx, sy, false); }
ActionPtr scaleBy(float d, float s) { return std::make_unique<ScaleTo>(d, s, s, true); }
ActionPtr scaleBy(float d, float sx, float sy) { return std::make_unique<ScaleTo>(d, sx, sy, true); }
ActionPtr rotateTo(float d, float degrees) { return std::make_unique<RotateTo>(d, degrees, false); }
ActionPtr rotateBy(float d, float degrees) { return std::make_unique<RotateTo>(d, degrees, true); }
ActionPtr fadeTo(float d, uint8_t opacity) { return std::make_unique<FadeTo>(d, opacity); }
// Fades from the opacity the node has at the start, not from 0, so a node that is already opaque
// shows no change.
ActionPtr fadeIn(float d) { return fadeTo(d, 255); }
ActionPtr fadeOut(float d) { return fadeTo(d, 0); }
ActionPtr tintTo(float d, uint8_t r, uint8_t g, uint8_t b) { return std::make_unique<TintTo>(d, Color3B{r, g, b}); }
ActionPtr jumpTo(float d, Vec2 pos, float height, int jumps) { return std::make_unique<JumpTo>(d, pos, height, jumps); }
ActionPtr jumpBy(float d, Vec2 delta, float height, int jumps) {
    return std::make_unique<JumpBy>(d, delta, height, jumps);
}

ActionPtr show() {
    return std::make_unique<Instant>([](Node* n) { n->setVisible(true); });
}
ActionPtr hide() {
    return std::make_unique<Instant>([](Node* n) { n->setVisible(false); });
}
ActionPtr toggleVisibility() {
    return std::make_unique<Instant>([](Node* n) { n->setVisible(!n->isVisible()); });
}
// Best placed last in a sequence, since removing the node from inside a step can abort whatever
// follows.
ActionPtr removeSelf(bool cleanup) {
    return std::make_unique<Instant>([cleanup](Node* n) { n->removeFromParent(cleanup); });
}
ActionPtr call(std::function<void()> fn) { return std::make_unique<CallFunc>(std::move(fn)); }
ActionPtr place(Vec2 pos) {
    return std::make_unique<Instant>([pos](Node* n) { n->setPosition(pos); });
}

ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }
ActionPtr spawn(std::vector<ActionPtr> parts) { return std::make_unique<Spawn>(std::move(parts)); }
ActionPtr repeat(ActionPtr inner, uint32_t times) { return std::make_unique<Repeat>(std::move(inner), times, false); }
// The count of 0 is only a filler; the flag makes the repeat ignore it.
ActionPtr repeatForever(ActionPtr inner) { return std::make_unique<Repeat>(std::move(inner), 0, true); }
ActionPtr targeted(Node* other, ActionPtr inner) { return std::make_unique<Targeted>(other, std::move(inner)); }

ActionPtr ease(ActionPtr inner, std::function<float(float)> curve) {
    return std::make_unique<Ease>(std::move(inner), std::move(curve));
}
ActionPtr easeBackIn(ActionPtr inner) { return ease(std::move(inner), ease::backIn); }
ActionPtr easeBackOut(ActionPtr inner) { return ease(std::move(inner), ease::backOut); }
ActionPtr easeBackInOut(ActionPtr inner) { return ease(std::move(inner), ease::backInOut); }
ActionPtr easeElasticIn(ActionPtr inner, float period) {
    // The period is captured by value because the curve is called long after this factory has
    // returned.
    return ease(std::move(inner), [period](float t) { return ease::elasticIn(t, period); });
}
ActionPtr easeElasticOut(ActionPtr inner, float period) {
    return ease(std::move(inner), [period](float t) { return ease::elasticOut(t, period); });
}
ActionPtr easeElasticInOut(ActionPtr inner, float period) {
    return ease(std::move(inner), [period](float t) { return ease::elasticInOut(t, period); });
}
ActionPtr easeSineInOut(ActionPtr inner) { return ease(std::move(inner), ease::sineInOut); }

} // namespace act
} // namespace stage
