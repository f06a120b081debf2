#pragma once
// Maps the device frame (pixels) onto a design resolution under a fitting policy.
#include <string>

#include "../base/Geometry.h"

namespace stage {

enum class ResolutionPolicy {
    ExactFit,    // the design fills the frame, stretched
    FixedWidth,  // the design width fills the frame width; the visible height follows the aspect
    FixedHeight  // the design height fills the frame height; the visible width follows
};

class View {
public:
    View(std::string name, Size framePixels);
    const std::string& name() const { return name_; }
    Size frameSize() const { return frame_; }
    void setFrameSize(Size px);
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designResolution() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }
    // The visible area in design units and its origin (always (0, 0) here: the world's origin is the
    // bottom left of the visible area).
    Size visibleSize() const;
    Vec2 visibleOrigin() const { return {0, 0}; }
    // Design units to pixels.
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Window pixels (y down, origin top left of the frame) to world points (y up) and back.
    Vec2 pixelToWorld(Vec2 px) const;
    Vec2 worldToPixel(Vec2 world) const;

private:
    void recompute();
    std::string name_;
    Size frame_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1, scaleY_ = 1;
};

} // namespace stage
