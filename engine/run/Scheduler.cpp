#include "Scheduler.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace stage {
namespace {
// A frame of 1/60 s summed in binary fractions lands a hair short of whole seconds; this absorbs it.
constexpr double kTimeEpsilon = 1e-6;
// A very long frame (a debugger stop, a sleeping laptop) fires an interval at most this often at once.
constexpr int kMaxCatchUp = 64;
} // namespace

// Mark and sweep, as in the action manager: call-backs may unschedule anything (themselves included) or
// schedule more; new entries start counting with the next frame.
struct Scheduler::Impl {
    struct Entry {
        void* target;
        std::string key;
        Fn fn;
        double interval, delay;
        uint64_t remaining;  // calls left; UINT64_MAX when forever
        double elapsed = 0;
        bool inDelay;
        bool paused;
        bool dead = false;
    };
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_multimap<const void*, Entry*> byTarget;
    bool updating = false, needsSweep = false;
    int holds = 0;

    Entry* find(const void* target, const std::string& key) const {
        auto range = byTarget.equal_range(target);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second->key == key) return it->second;
        return nullptr;
    }
    void kill(Entry* e) {
        if (e->dead) return;
        e->dead = true;
        needsSweep = true;
        auto range = byTarget.equal_range(e->target);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == e) {
                byTarget.erase(it);
                break;
            }
    }
    void sweep() {
        if (!needsSweep || updating || holds > 0) return;
        needsSweep = false;
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](auto& e) { return e->dead; }), entries.end());
    }
    // Calls the entry as often as its time allows.
    void run(Entry& e, float dt) {
        e.elapsed += dt;
        for (int fired = 0; fired < kMaxCatchUp;) {
            const double need = e.inDelay ? e.delay : e.interval;
            if (need <= 0) {
                // Every frame: once per frame whatever the frame's length.
                fire(e, e.inDelay ? float(e.elapsed) : dt);
                e.elapsed = 0;
                e.inDelay = false;
                return;
            }
            if (e.elapsed + kTimeEpsilon < need) return;
            e.elapsed = std::max(0.0, e.elapsed - need);
            e.inDelay = false;
            fire(e, float(need));
            if (e.dead || e.paused) return;
            if (e.interval <= 0) {
                // The delay is over; from the next frame on it runs every frame.
                e.elapsed = 0;
                return;
            }
            ++fired;
        }
        // Caught up as far as allowed: drop the rest rather than spiral.
        e.elapsed = 0;
    }
    void fire(Entry& e, float dt) {
        if (e.remaining != UINT64_MAX) --e.remaining;
        const bool last = e.remaining == 0;
        // The function stays alive through the call even if the call unschedules it (it is only marked).
        e.fn(dt);
        if (last) kill(&e);
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::schedule(void* target, const std::string& key, Fn fn, float interval, uint32_t times, float delay,
                         bool paused) {
    if (!fn || times == 0) return;
    if (Impl::Entry* old = impl_->find(target, key)) impl_->kill(old);
    auto e = std::make_unique<Impl::Entry>();
    e->target = target;
    e->key = key;
    e->fn = std::move(fn);
    e->interval = std::max(0.0f, interval);
    e->delay = std::max(0.0f, delay);
    e->remaining = times == kRepeatForever ? UINT64_MAX : times;
    e->inDelay = delay > 0;
    e->paused = paused;
    impl_->byTarget.emplace(target, e.get());
    impl_->entries.push_back(std::move(e));
    impl_->sweep();
}

void Scheduler::unschedule(void* target, const std::string& key) {
    if (Impl::Entry* e = impl_->find(target, key)) impl_->kill(e);
    impl_->sweep();
}

void Scheduler::unscheduleAll(void* target) {
    auto range = impl_->byTarget.equal_range(target);
    std::vector<Impl::Entry*> doomed;
    for (auto it = range.first; it != range.second; ++it) doomed.push_back(it->second);
    for (auto* e : doomed) impl_->kill(e);
    impl_->sweep();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return impl_->find(target, key) != nullptr;
}

void Scheduler::pauseTarget(void* target) {
    auto range = impl_->byTarget.equal_range(target);
    for (auto it = range.first; it != range.second; ++it) it->second->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto range = impl_->byTarget.equal_range(target);
    for (auto it = range.first; it != range.second; ++it) it->second->paused = false;
}

void Scheduler::update(float dt) {
    Impl& m = *impl_;
    m.updating = true;
    const size_t n = m.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Impl::Entry& e = *m.entries[i];
        if (!e.dead && !e.paused) m.run(e, dt);
    }
    m.updating = false;
    m.sweep();
}

size_t Scheduler::count() const { return impl_->byTarget.size(); }

void Scheduler::clear() {
    for (auto& e : impl_->entries) e->dead = true;
    impl_->byTarget.clear();
    impl_->needsSweep = true;
    const int held = impl_->holds;
    impl_->holds = 0;
    impl_->sweep();
    impl_->holds = held;
}

void Scheduler::holdSweeps() { ++impl_->holds; }

void Scheduler::releaseSweeps() {
    if (impl_->holds > 0 && --impl_->holds == 0) impl_->sweep();
}

} // namespace stage
