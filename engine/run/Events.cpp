/*
 * Stores listeners of three kinds in one list and hands them touches and keys. Each dispatch takes
 * a snapshot through ordered(), which ranks reachable nodes by the running scene's draw sequence.
 * A touch-began asks the one-by-one listeners in turn and records who claimed it; moves and ends
 * then go straight to those claimants. The all-at-once listeners come afterwards, unless the touch
 * was swallowed. Call-backs may add or remove listeners at any point, so entries are checked again
 * right before each call.
 */
#include "Events.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "../scene/Node.h"
#include "../scene/Scene.h"
#include "Director.h"

namespace stage {

// Entries are shared so that a dispatch in progress keeps its snapshot valid while call-backs add or
// remove listeners (removed ones are only marked dead and skipped).
struct EventDispatcher::Impl {
    enum class Type { OneByOne, Multi, Key };
    // The type says which one of the three listener members is filled; the others stay empty.
    struct Entry {
        Type type;
        Node* node;
        TouchListener touch;
        MultiTouchListener multi;
        KeyListener key;
        bool alive = true;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    std::vector<EntryPtr> entries;
    // Claims share ownership, so an entry removed from the list stays valid here but is skipped as
    // dead.
    std::unordered_map<int, std::vector<EntryPtr>> claims;  // touch id -> one-by-one listeners that claimed it
    std::unordered_set<int> swallowed;                      // touch ids kept from the all-at-once listeners

    void add(EntryPtr e) { entries.push_back(std::move(e)); }

    // The alive and null tests come first because the node pointer is cleared on removal and must
    // not be followed.
    static bool reachable(const Entry& e) { return e.alive && e.node && e.node->isRunning() && !e.node->isPaused(); }

    // Listeners of one type in dispatch order: the node drawn last (on top) first, global z included;
    // several listeners of one node in the order they were added.
    std::vector<EntryPtr> ordered(Type type) const {
        std::unordered_map<const Node*, std::vector<EntryPtr>> byNode;
        for (auto& e : entries)
            if (e->type == type && reachable(*e)) byNode[e->node].push_back(e);
        std::vector<EntryPtr> out;
        if (byNode.empty()) return out;
        // While a scene change is pending this is still the old scene, so nodes of the coming one
        // get nothing yet.
        Scene* running = Director::get().runningScene();
        if (!running) return out;
        // The node drawn on top goes first (visibility does not matter for priority).
        const auto order = running->drawSequence();
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (auto found = byNode.find(*it); found != byNode.end())
                for (auto& e : found->second) out.push_back(e);
        return out;
    }

    // Ends a touch for the listeners that claimed it; the claim goes even while the dispatcher is off.
    template <class Pick>
    void finish(const Touch& t, bool enabled, Pick pick) {
        std::vector<EntryPtr> claimed;
        if (auto it = claims.find(t.id); it != claims.end()) {
            // Taken out of the map before any call-back runs, so a call-back that starts or ends
            // touches cannot disturb this loop.
            claimed = std::move(it->second);
            claims.erase(it);
        }
        if (!enabled) {
            // The callers return early when disabled and never reach their own erase, so the
            // swallow mark is dropped here.
            swallowed.erase(t.id);
            return;
        }
        for (auto& e : claimed)
            if (reachable(*e)) pick(e->touch, t);
    }

    void deliverMulti(void (*pick)(const MultiTouchListener&, const std::vector<Touch>&), const Touch& t) {
        if (swallowed.count(t.id)) return;
        // Each touch is delivered alone, as a list of one.
        std::vector<Touch> one{t};
        for (auto& e : ordered(Type::Multi))
            if (reachable(*e)) pick(e->multi, one);
    }
};

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addTouchListener(Node* node, TouchListener l) {
    if (!node) return;
    auto e = std::make_shared<Impl::Entry>();
    e->type = Impl::Type::OneByOne;
    e->node = node;
    e->touch = std::move(l);
    impl_->add(std::move(e));
}

void EventDispatcher::addMultiTouchListener(Node* node, MultiTouchListener l) {
    if (!node) return;
    auto e = std::make_shared<Impl::Entry>();
    e->type = Impl::Type::Multi;
    e->node = node;
    e->multi = std::move(l);
    impl_->add(std::move(e));
}

void EventDispatcher::addKeyListener(Node* node, KeyListener l) {
    if (!node) return;
    auto e = std::make_shared<Impl::Entry>();
    e->type = Impl::Type::Key;
    e->node = node;
    e->key = std::move(l);
    impl_->add(std::move(e));
}

void EventDispatcher::removeListeners(Node* node) {
    auto& v = impl_->entries;
    for (auto& e : v)
        if (e->node == node) {
            // Marked before erasing, since a snapshot or a claim may still hold the entry.
            e->alive = false;
            e->node = nullptr;
        }
    v.erase(std::remove_if(v.begin(), v.end(), [](const Impl::EntryPtr& e) { return !e->alive; }), v.end());
}

void EventDispatcher::touchBegan(const Touch& t) {
    if (!enabled_) return;
    // Forgets what an earlier touch with the same id left behind if its end never came.
    impl_->claims[t.id].clear();
    impl_->swallowed.erase(t.id);
    for (auto& e : impl_->ordered(Impl::Type::OneByOne)) {
        // A listener without a began call-back can never claim, so it gets no moves or ends
        // either.
        if (!Impl::reachable(*e) || !e->touch.began) continue;
        if (!e->touch.began(t)) continue;
        // Looked up afresh each time, as the call-back may have changed the map.
        impl_->claims[t.id].push_back(e);
        // Swallowing counts only after a claim. If X claims without swallowing and Y below it
        // claims and swallows, both get the moves, while listeners below Y and the all-at-once
        // ones get nothing.
        if (e->touch.swallow) {
            impl_->swallowed.insert(t.id);
            break;
        }
    }
    impl_->deliverMulti([](const MultiTouchListener& l, const std::vector<Touch>& v) { if (l.began) l.began(v); }, t);
}

void EventDispatcher::touchMoved(const Touch& t) {
    if (!enabled_) return;
    auto it = impl_->claims.find(t.id);
    if (it != impl_->claims.end()) {
        // Iterates over a copy, because a moved call-back may end the touch and erase the claim.
        auto claimed = it->second;
        for (auto& e : claimed)
            if (Impl::reachable(*e) && e->touch.moved) e->touch.moved(t);
    }
    impl_->deliverMulti([](const MultiTouchListener& l, const std::vector<Touch>& v) { if (l.moved) l.moved(v); }, t);
}

void EventDispatcher::touchEnded(const Touch& t) {
    // Runs even when disabled, so that claims do not outlive their touch.
    impl_->finish(t, enabled_, [](const TouchListener& l, const Touch& x) { if (l.ended) l.ended(x); });
    if (!enabled_) return;
    impl_->deliverMulti([](const MultiTouchListener& l, const std::vector<Touch>& v) { if (l.ended) l.ended(v); }, t);
    // Must follow deliverMulti, which reads the mark to keep the end of a swallowed touch from the
    // all-at-once listeners.
    impl_->swallowed.erase(t.id);
}

void EventDispatcher::touchCancelled(const Touch& t) {
    impl_->finish(t, enabled_, [](const TouchListener& l, const Touch& x) { if (l.cancelled) l.cancelled(x); });
    if (!enabled_) return;
    impl_->deliverMulti(
        [](const MultiTouchListener& l, const std::vector<Touch>& v) { if (l.cancelled) l.cancelled(v); }, t);
    impl_->swallowed.erase(t.id);
}

void EventDispatcher::keyPressed(KeyCode k) {
    if (!enabled_) return;
    // Keys are not claimed: each reachable listener with the call-back gets them, top node first.
    for (auto& e : impl_->ordered(Impl::Type::Key))
        if (Impl::reachable(*e) && e->key.pressed) e->key.pressed(k);
}

void EventDispatcher::keyReleased(KeyCode k) {
    if (!enabled_) return;
    for (auto& e : impl_->ordered(Impl::Type::Key))
        if (Impl::reachable(*e) && e->key.released) e->key.released(k);
}

size_t EventDispatcher::listenerCount() const { return impl_->entries.size(); }

void EventDispatcher::clear() {
    for (auto& e : impl_->entries) {
        // Marked dead as in removeListeners, so a dispatch in progress skips them. The enabled
        // switch is left alone.
        e->alive = false;
        e->node = nullptr;
    }
    impl_->entries.clear();
    impl_->claims.clear();
    impl_->swallowed.clear();
}

} // namespace stage
