/*
 * Plays the part of a windowed host: it launches the application, steps the Director and feeds it
 * input. Input arrives between frames, so the touch and key methods apply scene changes themselves
 * instead of waiting for the next step.
 */
#include "Headless.h"

#include <cmath>

#include "../base/Clock.h"
#include "Application.h"
#include "Director.h"

namespace stage {

HeadlessDriver::HeadlessDriver(Application& app, Size framePixels, std::shared_ptr<ManualClock> clock)
    : app_(app), frame_(framePixels), clock_(std::move(clock)) {
    Director::get().setFramePixels(frame_);
}

bool HeadlessDriver::launch() {
    Director& d = Director::get();
    d.setFramePixels(frame_);
    bool ok = app_.applicationDidFinishLaunching();
    // A replace or push made during launch is still pending here.
    d.applySceneChange();
    return ok;
}

void HeadlessDriver::stepFrame() {
    if (beforeFrame_) beforeFrame_();
    // Does nothing while the Director is stopped, yet the driver's frame count and time still
    // advance.
    Director::get().step(float(kFrame));
    // From the frame count, so that hours of frames add no rounding.
    simulated_ = double(++frames_) * kFrame;
    if (clock_) clock_->advanceSeconds(kFrame);
    if (afterFrame_) afterFrame_();
}

uint64_t HeadlessDriver::advance(double seconds) {
    // Negated so that NaN is refused along with zero and negative values.
    if (!(seconds > 0)) return 0;
    // 0.1 s gives 6 frames; less than half a frame gives 0.
    const uint64_t frames = uint64_t(std::llround(seconds / kFrame));
    for (uint64_t i = 0; i < frames; ++i) stepFrame();
    return frames;
}

void HeadlessDriver::tap(Vec2 world) {
    touchDown(world);
    touchUp(world);
}

void HeadlessDriver::touchDown(Vec2 world) {
    // Each press gets a new id, which the following moves and the up reuse.
    ++touchId_;
    Director::get().touchDownWorld(touchId_, world);
    Director::get().applySceneChange();
}

void HeadlessDriver::touchMove(Vec2 world) {
    Director::get().touchMoveWorld(touchId_, world);
    Director::get().applySceneChange();
}

void HeadlessDriver::touchUp(Vec2 world) {
    Director::get().touchUpWorld(touchId_, world);
    Director::get().applySceneChange();
}

void HeadlessDriver::key(KeyCode k) {
    Director::get().keyDown(k);
    Director::get().keyUp(k);
    Director::get().applySceneChange();
}

void HeadlessDriver::background() {
    background_ = true;
    app_.applicationDidEnterBackground();
}

void HeadlessDriver::foreground() {
    background_ = false;
    app_.applicationWillEnterForeground();
}

} // namespace stage
