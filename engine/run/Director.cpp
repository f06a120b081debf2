/*
 * Scene changes take two steps: stack_ changes as soon as a change is requested, while running_
 * normally follows in applySceneChange, which step calls after schedules and actions. A scene
 * taken off the stack passes through leaving_ into graveyard_, so code still executing inside it
 * keeps a live object until the flush. Touches come in as pixels or world points, are converted to
 * the other form and meet in deliverTouch, which keeps the state of each touch by id.
 */
#include "Director.h"

#include <algorithm>

#include "../action/Action.h"
#include "../base/Log.h"
#include "../media/Audio.h"
#include "../media/Font.h"
#include "../media/Texture.h"
#include "../render/DrawList.h"
#include "../scene/Scene.h"
#include "Scheduler.h"

namespace stage {
namespace {
// A flag outside the object, so that exists() neither constructs the Director nor touches it after
// its destruction.
bool g_alive = false;
enum Phase { kBegan, kMoved, kEnded };
} // namespace

Director& Director::get() {
    static Director d;
    return d;
}

bool Director::exists() { return g_alive; }

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()),
      textures_(std::make_unique<TextureCache>()),
      fonts_(std::make_unique<FontCache>()),
      audio_(std::make_shared<SilentAudio>()) {
    g_alive = true;
    fonts_->setResolver(contentResolver());
}

Director::~Director() {
    // Scenes go while the managers their nodes unregister from are still here.
    running_ = next_ = nullptr;
    stack_.clear();
    leaving_.clear();
    flushGraveyard();
    // Cleared only after the flush, so node destructors still see exists() as true, and before the
    // members go, so the call-backs handed out stop using the texture cache in time.
    g_alive = false;
}

// For use between frames: stack_.clear() destroys the scenes at once, without the delay that the
// graveyard gives a leaving scene.
void Director::reset() {
    running_ = next_ = nullptr;
    pending_ = endPending_ = false;
    stack_.clear();
    leaving_.clear();
    flushGraveyard();
    scheduler_->clear();
    actions_->clear();
    dispatcher_->clear();
    dispatcher_->setEnabled(true);
    textures_->clear();
    fonts_->clear();
    hook_ = nullptr;
    touches_.clear();
    view_.reset();
    contentScale_ = 1;
    interval_ = 1.0 / 60;
    paused_ = ended_ = false;
    frames_ = 0;
    totalTime_ = 0;
}

// ---- view

void Director::setView(std::unique_ptr<View> v) { view_ = std::move(v); }

Size Director::visibleSize() const { return view_ ? view_->visibleSize() : framePixels_; }

Vec2 Director::visibleOrigin() const { return view_ ? view_->visibleOrigin() : Vec2{}; }

// ---- scenes

void Director::runWithScene(std::unique_ptr<Scene> s) {
    if (!s) return;
    if (!stack_.empty()) {
        replaceScene(std::move(s));
        return;
    }
    Scene* raw = s.get();
    stack_.push_back(std::move(s));
    textures_->sceneReplaced();
    // A run after end() (or after popping the last scene) in the same frame takes over at once.
    ended_ = pending_ = endPending_ = false;
    next_ = nullptr;
    if (hook_) hook_(raw, nullptr, SceneChange::Run);
    // The stack can be empty while running_ is still set, when end() came earlier in the same
    // frame. That scene waits in leaving_, so the pointer is still valid and its tree can be
    // stopped here.
    if (running_) Node::setRunningTree(running_, false);
    running_ = raw;
    Node::setRunningTree(raw, true);
}

// A later request overwrites an earlier one. With A running, replacing it by B and then by C in
// one frame starts only C; B goes through leaving_ without ever having run.
void Director::requestChange(Scene* next) {
    next_ = next;
    pending_ = true;
    endPending_ = false;
}

void Director::retire(std::unique_ptr<Scene> s) {
    if (s) leaving_.push_back(std::move(s));
}

void Director::replaceScene(std::unique_ptr<Scene> s) {
    if (!s) return;
    if (stack_.empty()) {
        runWithScene(std::move(s));
        return;
    }
    Scene* raw = s.get();
    retire(std::move(stack_.back()));
    stack_.back() = std::move(s);
    textures_->sceneReplaced();
    requestChange(raw);
    if (hook_) hook_(raw, running_, SceneChange::Replace);
}

void Director::pushScene(std::unique_ptr<Scene> s) {
    if (!s) return;
    if (stack_.empty()) {
        runWithScene(std::move(s));
        return;
    }
    Scene* raw = s.get();
    stack_.push_back(std::move(s));
    requestChange(raw);
    if (hook_) hook_(raw, running_, SceneChange::Push);
}

void Director::popScene() {
    if (stack_.empty()) return;
    // Still valid for the hook below, because retire only moves ownership into leaving_.
    Scene* left = stack_.back().get();
    retire(std::move(stack_.back()));
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    Scene* under = stack_.back().get();
    requestChange(under);
    if (hook_) hook_(under, left, SceneChange::Pop);
}

void Director::end() {
    while (!stack_.empty()) {
        retire(std::move(stack_.back()));
        stack_.pop_back();
    }
    next_ = nullptr;
    pending_ = endPending_ = true;
    ended_ = true;
}

Scene* Director::runningScene() const { return running_; }

Scene* Director::nextScene() const { return pending_ ? next_ : nullptr; }

void Director::applySceneChange() {
    if (pending_) {
        Scene* target = endPending_ ? nullptr : next_;
        pending_ = endPending_ = false;
        next_ = nullptr;
        // Nothing stops or restarts when the target already runs: with A running, pushing B and
        // popping it in the same frame requests A again.
        if (target != running_) {
            if (running_) Node::setRunningTree(running_, false);
            running_ = target;
            if (target) Node::setRunningTree(target, true);
        }
    }
    // Scenes that left stop now and are destroyed when the frame is over.
    for (auto& s : leaving_) {
        s->cleanup();
        graveyard_.push_back(std::move(s));
    }
    leaving_.clear();
}

// ---- frame

void Director::step(float dt) {
    if (paused_) return;
    ++frames_;
    totalTime_ += dt;
    scheduler_->update(dt);
    actions_->update(dt);
    applySceneChange();
    // Comes after the scene change so that scenes leaving in this frame are destroyed by this
    // step, not the next.
    flushGraveyard();
}

void Director::buildDrawList(DrawList& out) const {
    out.clear();
    if (!running_) return;
    running_->visit(out, Affine::identity(), 255);
    out.sortByGlobalZ();
}

void Director::deferDestroy(std::unique_ptr<Node> n) {
    if (n) graveyard_.push_back(std::move(n));
}

void Director::flushGraveyard() {
    // Destructors may remove more nodes; keep going until nothing is left. The action and schedule tables
    // are swept once for the lot.
    if (graveyard_.empty()) return;
    actions_->holdSweeps();
    scheduler_->holdSweeps();
    // The list is moved out before it is destroyed, because a destructor may call deferDestroy.
    // The new node then lands in the emptied graveyard_ and goes in the next round, instead of
    // growing a vector that is being cleared.
    while (!graveyard_.empty()) {
        std::vector<std::unique_ptr<Node>> doomed = std::move(graveyard_);
        graveyard_.clear();
        doomed.clear();
    }
    actions_->releaseSweeps();
    scheduler_->releaseSweeps();
}

// ---- input

namespace {
// Its own inverse, so it serves both directions when there is no view: in a frame 600 high, y 100
// becomes 500 and 500 becomes 100.
Vec2 flipPixels(Vec2 p, Size frame) { return {p.x, frame.height - p.y}; }
} // namespace

void Director::touchDownPixels(int id, Vec2 px) {
    deliverTouch(kBegan, id, view_ ? view_->pixelToWorld(px) : flipPixels(px, framePixels_), px);
}
void Director::touchMovePixels(int id, Vec2 px) {
    deliverTouch(kMoved, id, view_ ? view_->pixelToWorld(px) : flipPixels(px, framePixels_), px);
}
void Director::touchUpPixels(int id, Vec2 px) {
    deliverTouch(kEnded, id, view_ ? view_->pixelToWorld(px) : flipPixels(px, framePixels_), px);
}
void Director::touchDownWorld(int id, Vec2 w) {
    deliverTouch(kBegan, id, w, view_ ? view_->worldToPixel(w) : flipPixels(w, framePixels_));
}
void Director::touchMoveWorld(int id, Vec2 w) {
    deliverTouch(kMoved, id, w, view_ ? view_->worldToPixel(w) : flipPixels(w, framePixels_));
}
void Director::touchUpWorld(int id, Vec2 w) {
    deliverTouch(kEnded, id, w, view_ ? view_->worldToPixel(w) : flipPixels(w, framePixels_));
}

void Director::deliverTouch(int phase, int id, Vec2 world, Vec2 px) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const TouchState& s) { return s.id == id; });
    Touch t;
    t.id = id;
    t.location = world;
    t.locationInView = px;
    if (phase == kBegan) {
        // A second began for an id still listed starts that touch afresh; the old one gets no
        // ended event.
        if (it != touches_.end()) touches_.erase(it);
        touches_.push_back({id, world, world});
        t.previous = t.start = world;
        dispatcher_->touchBegan(t);
        return;
    }
    // Moves and ends of a touch that never began are dropped.
    if (it == touches_.end()) return;
    // The stored point is read before it is overwritten: a touch that begins at x 10 and moves to
    // 14, then 20, reports previous as 10, then 14, and start as 10 both times.
    t.start = it->start;
    t.previous = it->previous;
    it->previous = world;
    if (phase == kMoved) {
        dispatcher_->touchMoved(t);
    } else {
        // Erased before the listeners run, since a listener that injects touches could change
        // touches_ and invalidate the iterator.
        touches_.erase(it);
        dispatcher_->touchEnded(t);
    }
}

void Director::keyDown(KeyCode k) { dispatcher_->keyPressed(k); }
void Director::keyUp(KeyCode k) { dispatcher_->keyReleased(k); }

std::function<std::string(const std::string& file)> Director::contentResolver() {
    TextureCache* textures = textures_.get();
    // Asked from an audio engine that may outlive the Director at the end of the process.
    return [textures](const std::string& file) { return exists() ? textures->resolve(file) : std::string(); };
}

// Guarded like contentResolver: exists() is tested at each call, before the captured pointer is
// used. The pointer outlasts reset(), which clears the cache but keeps the object.
std::function<ContentArrivals*()> Director::contentArrivals() {
    TextureCache* textures = textures_.get();
    return [textures]() -> ContentArrivals* { return exists() ? textures->arrivals() : nullptr; };
}

// A null engine installs SilentAudio, so audio() can dereference without a check.
void Director::setAudio(std::shared_ptr<AudioEngine> a) { audio_ = a ? std::move(a) : std::make_shared<SilentAudio>(); }

} // namespace stage
