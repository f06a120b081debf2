#include <algorithm>
#include <unordered_map>

#include "Action.h"
#include "ActionAbort.h"

namespace stage {

// Mark and sweep: while update() runs, nothing is freed; removed actions and targets are only marked and
// swept afterwards, so a call-back may stop actions, destroy nodes or start new actions at will.
struct ActionManager::Impl {
    struct Slot {
        ActionPtr action;
        bool dead = false;
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Slot> slots;
        bool paused = false;
        bool dead = false;
    };
    std::vector<std::unique_ptr<Element>> elements;
    std::unordered_map<const Node*, Element*> index;
    bool updating = false;
    bool needsSweep = false;
    Action* current = nullptr;

    Element* find(const Node* t) const {
        auto it = index.find(t);
        return it == index.end() ? nullptr : it->second;
    }
    void kill(Slot& s) {
        if (s.dead) return;
        s.dead = true;
        needsSweep = true;
        if (s.action.get() == current) detail::actionAborted() = true;
    }
    void killElement(Element* e) {
        for (auto& s : e->slots) kill(s);
        e->dead = true;
        index.erase(e->target);
        needsSweep = true;
    }
    void sweep() {
        if (!needsSweep || updating) return;
        needsSweep = false;
        for (auto& e : elements)
            e->slots.erase(std::remove_if(e->slots.begin(), e->slots.end(), [](const Slot& s) { return s.dead; }),
                           e->slots.end());
        elements.erase(std::remove_if(elements.begin(), elements.end(),
                                      [&](const std::unique_ptr<Element>& e) {
                                          if (!e->dead && !e->slots.empty()) return false;
                                          if (!e->dead) index.erase(e->target);
                                          return true;
                                      }),
                       elements.end());
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}
ActionManager::~ActionManager() = default;

Action* ActionManager::add(Node* target, ActionPtr action, bool paused) {
    if (!target || !action) return nullptr;
    Impl::Element* e = impl_->find(target);
    if (!e) {
        impl_->elements.push_back(std::make_unique<Impl::Element>());
        e = impl_->elements.back().get();
        e->target = target;
        impl_->index[target] = e;
    }
    e->paused = paused;
    Action* raw = action.get();
    // Started now, so that it takes the target's values as they are when it is run.
    raw->start(target);
    e->slots.push_back({std::move(action), false});
    return raw;
}

void ActionManager::removeAll(Node* target) {
    if (Impl::Element* e = impl_->find(target)) impl_->killElement(e);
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
    if (Impl::Element* e = impl_->find(target))
        for (auto& s : e->slots)
            if (!s.dead && !s.action->isDone() && s.action->tag() == tag) return s.action.get();
    return nullptr;
}

size_t ActionManager::runningCount(const Node* target) const {
    size_t n = 0;
    if (Impl::Element* e = impl_->find(target))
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
    // Elements and slots added during the loop wait for the next frame.
    const size_t elementCount = m.elements.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Impl::Element* e = m.elements[i].get();
        if (e->dead || e->paused) continue;
        const size_t slotCount = e->slots.size();
        for (size_t j = 0; j < slotCount && !e->dead && !e->paused; ++j) {
            if (e->slots[j].dead) continue;
            Action* a = e->slots[j].action.get();
            m.current = a;
            detail::actionAborted() = false;
            a->advance(dt);
            m.current = nullptr;
            const bool abortedNow = detail::actionAborted();
            detail::actionAborted() = false;
            // The slot vector may have grown during the call-back: index again rather than hold a reference.
            if (!abortedNow && !e->slots[j].dead && a->isDone()) m.kill(e->slots[j]);
        }
    }
    m.updating = false;
    m.sweep();
}

size_t ActionManager::totalRunning() const {
    size_t n = 0;
    for (auto& e : impl_->elements)
        if (!e->dead)
            for (auto& s : e->slots)
                if (!s.dead && !s.action->isDone()) ++n;
    return n;
}

void ActionManager::clear() {
    for (auto& e : impl_->elements)
        if (!e->dead) impl_->killElement(e.get());
    impl_->index.clear();
    impl_->sweep();
}

} // namespace stage
