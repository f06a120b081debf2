#pragma once
// Timed call-backs keyed per target. Interval 0 means every frame. A call-back may unschedule itself or
// schedule others safely.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace stage {

class Node;

class Scheduler {
public:
    using Fn = std::function<void(float dt)>;
    static constexpr uint32_t kRepeatForever = 0xffffffffu;
    Scheduler();
    ~Scheduler();
    // `times` calls in all; the first after `delay` when delay > 0, else after `interval`; then every
    // `interval`. Scheduling the same key again replaces it. A long frame fires an interval as often as it
    // elapsed (at most 64 times; the rest is dropped so that a stall does not snowball). Entries added
    // during update() start counting with the next frame.
    void schedule(void* target, const std::string& key, Fn fn, float interval, uint32_t times, float delay,
                  bool paused);
    void unschedule(void* target, const std::string& key);
    void unscheduleAll(void* target);
    bool isScheduled(const void* target, const std::string& key) const;
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    void update(float dt);
    size_t count() const;
    void clear();
    // As in the action manager: while held, removals only mark, and one sweep follows the last release.
    void holdSweeps();
    void releaseSweeps();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace stage
