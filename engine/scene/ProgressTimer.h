#pragma once
#include <vector>

#include "Sprite.h"

namespace stage {

// Shows part of a sprite's picture: a bar growing from `midpoint` along `barChangeRate`, or a radial wipe
// clockwise from 12 o'clock around `midpoint`. Percentage 0 to 100.
class ProgressTimer : public Node {
public:
    enum class Type { Bar, Radial };
    ProgressTimer();
    ~ProgressTimer() override;
    static std::unique_ptr<ProgressTimer> create(std::unique_ptr<Sprite> sprite);
    static std::unique_ptr<ProgressTimer> create(const std::string& picture);
    const char* kind() const override { return "progress"; }
    std::string picture() const override;

    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 barChangeRate() const { return rate_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    float percentage() const { return percent_; }
    void setPercentage(float p);
    bool reverseDirection() const { return reverse_; }
    void setReverseDirection(bool r) { reverse_ = r; }
    Sprite* sprite() const { return sprite_.get(); }
    // For the bar type: the visible part of the picture in its own normalised coordinates (0..1, y up).
    Rect visibleBarFraction() const;
    // For the radial type: the visible polygon in the same coordinates, the midpoint first and then the
    // outline clockwise from 12 o'clock (counter-clockwise when reversed); empty at 0 percent. It is drawn
    // as a fan of triangles around the midpoint.
    std::vector<Vec2> radialPolygon() const;

    void emit(DrawList& out, const Affine& world, uint8_t opacity) const override;

private:
    std::unique_ptr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percent_ = 0;
    bool reverse_ = false;
};

} // namespace stage
