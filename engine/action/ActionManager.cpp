#include <algorithm>
#include <limits>

#include "Action.h"
#include "../scene/Node.h"
#include "ActionAbort.h"
#include "TweenApply.h"

namespace stage {

// Mark and sweep: while update() runs, nothing is freed; removed actions and targets are only marked and
// swept afterwards, so a call-back may stop actions, destroy nodes or start new actions at will.
// Elements live by value in one vector (in the order their targets first ran an action); each target
// keeps the index of its element (checked on every look-up, so a stale one finds nothing).
//
// Stepping goes through a dense table with one row per slot, in the same order, built again at the start
// of a frame after anything was added or swept. A row whose action runs a plain tween now (alone, or as
// the current step of sequences and repeats) holds a copy of that tween: a frame that does not end it
// steps the copy and writes the target, without reaching the action objects. The copy's elapsed time is
// handed back to the action before the action is stepped, stopped or marked for destruction.
struct ActionManager::Impl {
    static constexpr uint32_t kNoRow = std::numeric_limits<uint32_t>::max();
    struct Slot {
        ActionPtr action;
        uint32_t row = kNoRow;
        bool dead = false;
    };
    struct Element {
        Node* target = nullptr;
        pool::Vector<Slot> slots;
        bool paused = false;
        bool dead = false;
        // This element's rows in the table: its first `tableSlots` slots from `firstRow` on. Slots added
        // during a frame before the element's turn still run in that frame, up to `runUntil`.
        uint32_t firstRow = kNoRow, tableSlots = 0, runUntil = 0;
    };
    enum : uint8_t { kOff = 1, kPaused = 2, kLast = 4, kObject = 8 };
    // What a frame reads for a running tween, in less than a cache line.
    struct Row {
        Node* target;
        double elapsed;
        double duration;  // the action's, widened once rather than every frame
        // kOff: the slot is gone; kPaused: its target is paused; kLast: the element's last row; kObject: no
        // plain tween runs now, the row is stepped through the action object.
        uint8_t flags;
        detail::Tween tween;
    };
    // Beside each row, what only the end of a tween or a change reads.
    struct RowSlot {
        uint32_t element, slot;
        IntervalAction* leaf;  // the plain tween the row copies, or null
    };
    std::vector<Element> elements;
    std::vector<Row> rows;
    std::vector<RowSlot> rowSlots;  // beside rows: where each row's slot is
    bool rowsStale = true;
    bool updating = false;
    bool needsSweep = false;
    bool lateSlots = false;
    size_t cursor = 0;  // the row being stepped while updating
    int holds = 0;
    Action* current = nullptr;

    Element* find(const Node* t) {
        const uint32_t i = t->actionElement_;
        return i < elements.size() && elements[i].target == t && !elements[i].dead ? &elements[i] : nullptr;
    }
    const Element* find(const Node* t) const { return const_cast<Impl*>(this)->find(t); }

    // The action object takes over from the row's copy of its tween.
    void handBack(Slot& s) {
        if (s.row == kNoRow) return;
        RowSlot& rs = rowSlots[s.row];
        if (rs.leaf) {
            rs.leaf->elapsed_ = rows[s.row].elapsed;
            rs.leaf = nullptr;
            rows[s.row].flags |= kObject;
        }
    }
    void kill(Slot& s) {
        if (s.dead) return;
        handBack(s);
        if (s.row != kNoRow) rows[s.row].flags |= kOff;
        s.dead = true;
        needsSweep = true;
        if (s.action.get() == current) detail::actionAborted() = true;
    }
    void killElement(Element& e) {
        for (auto& s : e.slots) kill(s);
        e.dead = true;
        needsSweep = true;
    }
    void setPaused(Element& e, bool paused) {
        e.paused = paused;
        if (e.firstRow == kNoRow) return;
        for (uint32_t r = e.firstRow; r < e.firstRow + e.tableSlots; ++r)
            rows[r].flags = uint8_t(paused ? rows[r].flags | kPaused : rows[r].flags & ~kPaused);
    }
    // What the row steps from now on: a copy of the slot's running tween, or the action object.
    void load(uint32_t row, Action& a) {
        Row& r = rows[row];
        IntervalAction* leaf = a.runningLeaf();
        if (!leaf || !leaf->tweens()) {
            rowSlots[row].leaf = nullptr;
            r.flags |= kObject;
            return;
        }
        rowSlots[row].leaf = leaf;
        r.flags &= uint8_t(~kObject);
        r.target = leaf->target_;
        r.elapsed = leaf->elapsed_;
        r.duration = leaf->duration_;
        r.tween = leaf->tween_;
    }
    void build() {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rowSlots[i].leaf && !(rows[i].flags & kOff)) rowSlots[i].leaf->elapsed_ = rows[i].elapsed;
        rows.clear();
        rowSlots.clear();
        for (uint32_t i = 0; i < elements.size(); ++i) {
            Element& e = elements[i];
            e.firstRow = uint32_t(rows.size());
            e.tableSlots = e.runUntil = uint32_t(e.slots.size());
            for (uint32_t j = 0; j < e.slots.size(); ++j) {
                Slot& s = e.slots[j];
                s.row = uint32_t(rows.size());
                Row& r = rows.emplace_back();
                rowSlots.push_back({i, j, nullptr});
                r.flags = uint8_t(kObject | (s.dead || e.dead ? kOff : 0) | (e.paused ? kPaused : 0));
                if (!(r.flags & kOff)) load(s.row, *s.action);
            }
            if (!e.slots.empty()) rows.back().flags |= kLast;
        }
        rowsStale = false;
    }
    void sweep() {
        if (!needsSweep || updating || holds > 0) return;
        needsSweep = false;
        rowsStale = true;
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
            if (e.dead || sl.empty()) continue;
            // Rows keep naming their slots (so a removal still hands time back), not elements.
            e.firstRow = kNoRow;
            if (kept != i) {
                elements[kept] = std::move(e);
                elements[kept].target->actionElement_ = uint32_t(kept);
            }
            ++kept;
        }
        elements.resize(kept);
        doomed.clear();
    }
    // Steps one slot through its action object; false when the element stops for this frame.
    bool stepObject(uint32_t element, uint32_t slot, float dt) {
        Slot& s = elements[element].slots[slot];
        handBack(s);
        Action* a = s.action.get();
        bool& abortedFlag = detail::actionAborted();
        current = a;
        abortedFlag = false;
        a->step(dt);
        current = nullptr;
        const bool abortedNow = abortedFlag;
        abortedFlag = false;
        // The call may have run a call-back that added elements or slots: look everything up again.
        Element& e = elements[element];
        Slot& after = e.slots[slot];
        if (!abortedNow && !after.dead) {
            if (a->finished())
                kill(after);
            else if (after.row != kNoRow)
                load(after.row, *a);
        }
        return !e.dead && !e.paused;
    }
    // Slots given to an element during this frame before its turn came.
    void stepLate(uint32_t element, float dt) {
        for (uint32_t j = elements[element].tableSlots; j < elements[element].runUntil; ++j) {
            const Element& e = elements[element];
            if (e.dead || e.paused) return;
            if (!e.slots[j].dead && !stepObject(element, j, dt)) return;
        }
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}
ActionManager::~ActionManager() = default;

Action* ActionManager::add(Node* target, ActionPtr action, bool paused) {
    if (!target || !action) return nullptr;
    Impl& m = *impl_;
    Action* raw = action.get();
    // Started now, so that it takes the target's values as they are when it is run.
    raw->start(target);
    // Found after the start: a start may run code that adds elements.
    Impl::Element* e = m.find(target);
    if (!e) {
        target->actionElement_ = uint32_t(m.elements.size());
        e = &m.elements.emplace_back();
        e->target = target;
    }
    m.setPaused(*e, paused);
    e->slots.push_back({std::move(action), Impl::kNoRow, false});
    m.rowsStale = true;
    // During a frame, an element whose turn has not come yet runs the new slot in this same frame.
    if (m.updating && e->firstRow != Impl::kNoRow && e->firstRow > m.cursor) {
        e->runUntil = uint32_t(e->slots.size());
        m.lateSlots = true;
    }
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
            impl_->handBack(s);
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
        impl_->handBack(s);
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
    if (Impl::Element* e = impl_->find(target)) impl_->setPaused(*e, true);
}

void ActionManager::resumeTarget(Node* target) {
    if (Impl::Element* e = impl_->find(target)) impl_->setPaused(*e, false);
}

void ActionManager::update(float dt) {
    Impl& m = *impl_;
    if (m.rowsStale) m.build();
    m.updating = true;
    m.lateSlots = false;
    // The table does not change during the loop: slots and elements added by call-backs get rows in a
    // later frame (slots of an element whose turn has not come run from stepLate).
    Impl::Row* rows = m.rows.data();
    const size_t rowCount = m.rows.size();
    const double dtd = dt;
    // Only outside code (reached through stepObject) adds late slots; the copy spares a load per row.
    bool late = false;
    for (size_t i = 0; i < rowCount; ++i) {
        Impl::Row& r = rows[i];
        if (!(r.flags & (Impl::kOff | Impl::kPaused))) {
            const double e = r.elapsed + dtd;
            // A tween that goes on past this frame runs no outside code, so nothing else can change.
            if (!(r.flags & Impl::kObject) && e + IntervalAction::kTimeEpsilon < r.duration) {
                r.elapsed = e;
                detail::applyTween(r.tween, r.target, float(e / r.duration));
            } else {
                m.cursor = i;
                m.stepObject(m.rowSlots[i].element, m.rowSlots[i].slot, dt);
                late = m.lateSlots;
            }
        }
        if (late && (r.flags & Impl::kLast)) {
            m.cursor = i;
            m.stepLate(m.rowSlots[i].element, dt);
            late = m.lateSlots;
        }
    }
    m.updating = false;
    m.cursor = 0;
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
