/*
 * Keeps two scale factors, in pixels per design unit, and converts between window pixels and world
 * points with them. The constructor and both setters end in recompute, so the factors follow every
 * change of frame, design or policy.
 */
#include "View.h"

namespace stage {

View::View(std::string name, Size framePixels) : name_(std::move(name)), frame_(framePixels) { recompute(); }

void View::setFrameSize(Size px) {
    frame_ = px;
    recompute();
}

void View::setDesignResolution(Size design, ResolutionPolicy policy) {
    design_ = design;
    policy_ = policy;
    recompute();
}

void View::recompute() {
    if (design_.width <= 0 || design_.height <= 0 || frame_.width <= 0 || frame_.height <= 0) {
        // No design yet: one unit per pixel.
        scaleX_ = scaleY_ = 1;
        return;
    }
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
    // A 960x640 design on a 1920x1080 frame starts with scales 2 and 1.6875; FixedWidth makes both
    // 2, and visibleSize then gives 960x540.
    if (policy_ == ResolutionPolicy::FixedWidth) scaleY_ = scaleX_;
    if (policy_ == ResolutionPolicy::FixedHeight) scaleX_ = scaleY_;
}

Size View::visibleSize() const {
    if (design_.width <= 0 || design_.height <= 0) return frame_;
    switch (policy_) {
    case ResolutionPolicy::FixedWidth: return {design_.width, frame_.height / scaleY_};
    case ResolutionPolicy::FixedHeight: return {frame_.width / scaleX_, design_.height};
    case ResolutionPolicy::ExactFit: break;
    }
    return design_;
}

Vec2 View::pixelToWorld(Vec2 px) const { return {px.x / scaleX_, (frame_.height - px.y) / scaleY_}; }

Vec2 View::worldToPixel(Vec2 world) const { return {world.x * scaleX_, frame_.height - world.y * scaleY_}; }

} // namespace stage
