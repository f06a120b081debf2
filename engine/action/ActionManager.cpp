#include <algorithm>
#include <unordered_map>

#include "Action.h"
#include "ActionAbort.h"

namespace stage {

// Mark and sweep: while update() runs, nothing is freed; removed actions and targets are only marked and
// swept afterwards, so a call-back may stop actions, destroy nodes or start new actions at will.
// Elements live by value in one vector (in the order their targets first ran an action), found through an
// index by target.
struct ActionManager::Impl {
    struct Slot {
        ActionPtr action;
        // What the action runs now when that is a plain interval action inside sequences and repeats;
        // a frame that does not end it steps only that (see Action::runningLeaf).
        IntervalAction* leaf = nullptr;
        bool dead = false;
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Slot> slots;
        bool paused = false;
        bool dead = false;
    };
    std::vector<Element> elements;
    std::unordered_map<const Node*, uint32_t> index;
    bool updating = false;
    bool needsSweep = false;
    int holds = 0;
    Action* current = nullptr;

    Element* find(const Node* t) {
        auto it = index.find(t);
        return it == index.end() ? nullptr : &elements[it->second];
    }
    const Element* find(const Node* t) const { return const_cast<Impl*>(this)->find(t); }
    void kill(Slot& s) {
        if (s.dead) return;
        s.dead = true;
        needsSweep = true;
        if (s.action.get() == current) detail::actionAborted() = true;
    }
    void killElement(Element& e) {
        for (auto& s : e.slots) kill(s);
        e.dead = true;
        index.erase(e.target);
        needsSweep = true;
    }
    void sweep() {
        if (!needsSweep || updating || holds > 0) return;
        needsSweep = false;
        // Actions are destroyed after the tables are consistent again: a destructor may reach the manager.
        std::vector<ActionPtr> doomed;
        size_t kept = 0;
        for (size_t i = 0; i < elements.size(); ++i) {
            Element& e = elements[i];
            auto& sl = e.slots;
            size_t k = 0;
            for (size_t j = 0; j < sl.size(); ++j) {
                if (sl[j].dead)
                    doomed.push_back(std::move(sl[j].action));
                else if (k != j)
                    sl[k++] = std::move(sl[j]);
                else
                    ++k;
            }
            sl.resize(k);
            if (e.dead || sl.empty()) {
                if (!e.dead) index.erase(e.target);
                continue;
            }
            if (kept != i) {
                elements[kept] = std::move(e);
                index[elements[kept].target] = uint32_t(kept);
            }
            ++kept;
        }
        elements.resize(kept);
        doomed.clear();
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}
ActionManager::~ActionManager() = default;

Action* ActionManager::add(Node* target, ActionPtr action, bool paused) {
    if (!target || !action) return nullptr;
    Action* raw = action.get();
    // Started now, so that it takes the target's values as they are when it is run.
    raw->start(target);
    // Found after the start: a start may run code that adds elements.
    Impl::Element* e = impl_->find(target);
    if (!e) {
        impl_->index[target] = uint32_t(impl_->elements.size());
        e = &impl_->elements.emplace_back();
        e->target = target;
    }
    e->paused = paused;
    e->slots.push_back({std::move(action), nullptr, false});
    return raw;
}

void ActionManager::removeAll(Node* target) {
    if (Impl::Element* e = impl_->find(target)) impl_->killElement(*e);
    impl_->sweep();
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    Impl::Element* e = impl_->find(action->target());
    if (!e) return;
    for (auto& s : e->slots)
        if (s.action.get() == action && !s.dead) {
            if (!s.action->isDone()) s.action->stop();
            impl_->kill(s);
        }
    impl_->sweep();
}

void ActionManager::removeByTag(Node* target, int tag, bool all) {
    Impl::Element* e = impl_->find(target);
    if (!e) return;
    for (size_t i = 0; i < e->slots.size(); ++i) {
        auto& s = e->slots[i];
        if (s.dead || s.action->tag() != tag) continue;
        if (!s.action->isDone()) s.action->stop();
        impl_->kill(e->slots[i]);
        if (!all) break;
    }
    impl_->sweep();
}

Action* ActionManager::byTag(const Node* target, int tag) const {
    if (const Impl::Element* e = impl_->find(target))
        for (auto& s : e->slots)
            if (!s.dead && !s.action->isDone() && s.action->tag() == tag) return s.action.get();
    return nullptr;
}

size_t ActionManager::runningCount(const Node* target) const {
    size_t n = 0;
    if (const Impl::Element* e = impl_->find(target))
        for (auto& s : e->slots)
            if (!s.dead && !s.action->isDone()) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Impl::Element* e = impl_->find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Impl::Element* e = impl_->find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    Impl& m = *impl_;
    m.updating = true;
    // Elements and slots added during the loop wait for the next frame. Both vectors may grow during a
    // call-back, so every access indexes again rather than holding a reference.
    const size_t elementCount = m.elements.size();
    bool& abortedFlag = detail::actionAborted();
    for (size_t i = 0; i < elementCount; ++i) {
        Impl::Element* e = &m.elements[i];
        if (e->dead || e->paused) continue;
        const size_t slotCount = e->slots.size();
        Impl::Slot* slots = e->slots.data();
        for (size_t j = 0; j < slotCount; ++j) {
            Impl::Slot& s = slots[j];
            if (s.dead) continue;
            // A tween that goes on past this frame runs no outside code, so nothing here can change.
            if (s.leaf && s.leaf->tweens() && s.leaf->stepWithin(dt)) continue;
            Action* a = s.action.get();
            m.current = a;
            abortedFlag = false;
            a->step(dt);
            m.current = nullptr;
            const bool abortedNow = abortedFlag;
            abortedFlag = false;
            // The call may have run a call-back that added elements or slots: look everything up again.
            e = &m.elements[i];
            slots = e->slots.data();
            Impl::Slot& after = slots[j];
            if (!abortedNow && !after.dead) {
                if (a->finished())
                    m.kill(after);
                else
                    after.leaf = a->runningLeaf();
            }
            if (e->dead || e->paused) break;
        }
    }
    m.updating = false;
    m.sweep();
}

size_t ActionManager::totalRunning() const {
    size_t n = 0;
    for (auto& e : impl_->elements)
        if (!e.dead)
            for (auto& s : e.slots)
                if (!s.dead && !s.action->isDone()) ++n;
    return n;
}

void ActionManager::clear() {
    for (auto& e : impl_->elements)
        if (!e.dead) impl_->killElement(e);
    impl_->index.clear();
    const int held = impl_->holds;
    impl_->holds = 0;
    impl_->sweep();
    impl_->holds = held;
}

void ActionManager::holdSweeps() { ++impl_->holds; }

void ActionManager::releaseSweeps() {
    if (impl_->holds > 0 && --impl_->holds == 0) impl_->sweep();
}

} // namespace stage
