#pragma once
// Wall time through an interface so that headless runs move it with simulated time.
#include <cstdint>
#include <ctime>
#include <memory>

namespace stage {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the Unix epoch.
    virtual int64_t nowMillis() const = 0;
    // Local calendar time of nowMillis().
    virtual std::tm localTime() const;
};

class SystemClock final : public Clock {
public:
    int64_t nowMillis() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t startMillis = 0) : now_(startMillis) {}
    int64_t nowMillis() const override { return now_; }
    void set(int64_t ms) { now_ = ms; }
    // Moves by fractional milliseconds without losing the remainder over many small steps.
    void advanceSeconds(double s);

private:
    int64_t now_;
    double carryMs_ = 0;
};

// The process-wide clock (a SystemClock until someone installs another).
Clock& clock();
void setClock(std::shared_ptr<Clock> c);

} // namespace stage
