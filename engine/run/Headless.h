#pragma once
// Drives the engine without a window: frames of exactly 1/60 s of simulated time, injected touches and
// keys, background and foreground. The shared clock, when it is a ManualClock, moves with simulated time.
#include <cstdint>
#include <functional>
#include <memory>

#include "../base/Geometry.h"
#include "Events.h"

namespace stage {

class Application;
class ManualClock;

class HeadlessDriver {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    // The view is created by the application at launch (frame size from `framePixels`).
    HeadlessDriver(Application& app, Size framePixels, std::shared_ptr<ManualClock> clock);
    bool launch();
    // One frame of exactly 1/60 s.
    void stepFrame();
    // Called before and after every frame stepped (a benchmark that times and draws what the frames show).
    void setBeforeFrame(std::function<void()> fn) { beforeFrame_ = std::move(fn); }
    void setAfterFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }
    // Whole frames covering `seconds` (rounded to the nearest frame); returns frames stepped.
    uint64_t advance(double seconds);
    double simulatedSeconds() const { return simulated_; }
    uint64_t framesStepped() const { return frames_; }

    // Input in world points of the running scene; delivered between frames, then any scene change
    // they requested takes effect.
    void tap(Vec2 world);
    void touchDown(Vec2 world);
    void touchMove(Vec2 world);
    void touchUp(Vec2 world);
    void key(KeyCode k);
    void background();
    void foreground();
    bool inBackground() const { return background_; }
    Size framePixels() const { return frame_; }

private:
    Application& app_;
    Size frame_;
    std::shared_ptr<ManualClock> clock_;
    double simulated_ = 0;
    uint64_t frames_ = 0;
    bool background_ = false;
    int touchId_ = 0;
    std::function<void()> beforeFrame_, afterFrame_;
};

} // namespace stage
