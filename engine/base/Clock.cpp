/*
 * Supplies wall time from a replaceable shared clock, real or manually stepped; calendar time is
 * derived from the same milliseconds.
 */
#include "Clock.h"

#include <chrono>
#include <cmath>

namespace stage {

std::tm Clock::localTime() const {
    int64_t ms = nowMillis();
    // Rounds down before the epoch too: -1 ms gives second -1, where plain division would give 0.
    std::time_t secs = std::time_t(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
    std::tm out{};
    localtime_r(&secs, &out);
    return out;
}

int64_t SystemClock::nowMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void ManualClock::advanceSeconds(double s) {
    carryMs_ += s * 1000.0;
    // The small bias keeps 60 steps of 1/60 s at exactly 1000 ms despite binary fractions.
    double whole = std::floor(carryMs_ + 1e-6);
    now_ += int64_t(whole);
    carryMs_ -= whole;
}

namespace {
std::shared_ptr<Clock>& current() {
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}
} // namespace

Clock& clock() { return *current(); }

// Null installs a fresh SystemClock. A reference from clock() does not keep a replaced clock
// alive.
void setClock(std::shared_ptr<Clock> c) { current() = c ? std::move(c) : std::make_shared<SystemClock>(); }

} // namespace stage
