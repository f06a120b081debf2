// Shows part of a sprite's picture: a bar or a clockwise radial wipe. Geometry is worked out in the
// picture's unit square (y up) and scaled to the content size; texture coordinates follow the same points.
#include "ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "../media/Texture.h"
#include "../render/DrawList.h"

namespace stage {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

Vec2 clamp01(Vec2 v) {
    return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
}

// Clockwise angle from 12 o'clock of the direction (dx, dy), in [0, 2 pi).
float clockAngle(float dx, float dy) {
    float a = std::atan2(dx, dy);
    return a < 0 ? a + kTwoPi : a;
}

} // namespace

ProgressTimer::ProgressTimer() {
    setAnchorPoint({0.5f, 0.5f});
}

ProgressTimer::~ProgressTimer() = default;

std::unique_ptr<ProgressTimer> ProgressTimer::create(std::unique_ptr<Sprite> sprite) {
    auto p = std::make_unique<ProgressTimer>();
    p->sprite_ = std::move(sprite);
    if (p->sprite_) p->setContentSize(p->sprite_->contentSize());
    p->init();
    return p;
}

std::unique_ptr<ProgressTimer> ProgressTimer::create(const std::string& picture) {
    return create(Sprite::create(picture));
}

std::string ProgressTimer::picture() const {
    return sprite_ ? sprite_->file() : std::string();
}

void ProgressTimer::setPercentage(float p) {
    if (std::isnan(p)) p = 0;
    percent_ = std::clamp(p, 0.0f, 100.0f);
}

// The bar grows from the midpoint: along each axis whose change rate is 1 it covers `alpha` of the
// picture, along an axis whose rate is 0 all of it; a span pushed past an edge slides back inside, so a
// midpoint on an edge grows away from that edge.
Rect ProgressTimer::visibleBarFraction() const {
    float alpha = percent_ / 100.0f;
    Vec2 rate = clamp01(rate_);
    Vec2 mid = clamp01(midpoint_);
    Vec2 half{(1 - rate.x + alpha * rate.x) * 0.5f, (1 - rate.y + alpha * rate.y) * 0.5f};
    Vec2 lo = mid - half, hi = mid + half;
    if (lo.x < 0) hi.x += -lo.x, lo.x = 0;
    if (hi.x > 1) lo.x -= hi.x - 1, hi.x = 1;
    if (lo.y < 0) hi.y += -lo.y, lo.y = 0;
    if (hi.y > 1) lo.y -= hi.y - 1, hi.y = 1;
    return Rect(lo, Size(hi.x - lo.x, hi.y - lo.y));
}

std::vector<Vec2> ProgressTimer::radialPolygon() const {
    float alpha = percent_ / 100.0f;
    if (alpha <= 0) return {};
    Vec2 m = clamp01(midpoint_);
    // Counter-clockwise wipes are the clockwise ones mirrored left to right.
    if (reverse_) m.x = 1 - m.x;
    float sweep = alpha * kTwoPi;
    std::vector<Vec2> poly{m, {m.x, 1}};
    // Corners in clockwise order from 12 o'clock.
    const Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    struct Corner {
        float angle;
        Vec2 p;
    };
    std::vector<Corner> passed;
    for (Vec2 c : corners) {
        float a = clockAngle(c.x - m.x, c.y - m.y);
        if (a < sweep) passed.push_back({a, c});
    }
    std::sort(passed.begin(), passed.end(),
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    for (auto& c : passed)
        poly.push_back(c.p);
    if (alpha >= 1) {
        poly.push_back({m.x, 1});
    } else {
        // Where the sweep's edge leaves the square.
        Vec2 d{std::sin(sweep), std::cos(sweep)};
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (1 - m.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1 - m.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
        poly.push_back(clamp01(m + d * t));
    }
    if (reverse_)
        for (Vec2& p : poly)
            p.x = 1 - p.x;
    return poly;
}

void ProgressTimer::emit(DrawList& out, const Affine& world, uint8_t opacity) const {
    if (!sprite_ || !sprite_->texture() || percent_ <= 0) return;
    Size size = contentSize();
    if (size.width <= 0 || size.height <= 0) return;
    Color3B own = displayedColor(), pic = sprite_->color();
    Color4B color(uint8_t(unsigned(own.r) * pic.r / 255), uint8_t(unsigned(own.g) * pic.g / 255),
                  uint8_t(unsigned(own.b) * pic.b / 255),
                  uint8_t(unsigned(opacity) * sprite_->opacity() / 255));
    if (color.a == 0) return;
    const auto& tex = sprite_->texture();
    Blend blend = sprite_->isAdditive() ? Blend::Additive : Blend::Alpha;
    Rect uvRect = sprite_->pictureUV();
    // A point of the unit square (y up) to texture coordinates (v down), flips included.
    auto uvOf = [&](Vec2 p) {
        return Vec2(uvRect.minX() + p.x * uvRect.size.width, uvRect.minY() + (1 - p.y) * uvRect.size.height);
    };

    if (type_ == Type::Bar) {
        Rect f = visibleBarFraction();
        std::vector<Rect> parts;
        if (!reverse_) {
            parts.push_back(f);
        } else {
            // Reversed, the bar shows what the forward bar hides.
            parts.push_back(Rect(0, 0, 1, f.minY()));
            parts.push_back(Rect(0, f.maxY(), 1, 1 - f.maxY()));
            parts.push_back(Rect(0, f.minY(), f.minX(), f.size.height));
            parts.push_back(Rect(f.maxX(), f.minY(), 1 - f.maxX(), f.size.height));
        }
        for (const Rect& r : parts) {
            if (r.empty()) continue;
            Vec2 uv0 = uvOf({r.minX(), r.maxY()}), uv1 = uvOf({r.maxX(), r.minY()});
            out.quad(tex, world,
                     Rect(r.minX() * size.width, r.minY() * size.height, r.size.width * size.width,
                          r.size.height * size.height),
                     Rect(uv0, Size(uv1.x - uv0.x, uv1.y - uv0.y)), color, blend);
        }
        return;
    }

    std::vector<Vec2> poly = radialPolygon();
    if (poly.size() < 3) return;
    std::vector<Vertex> v;
    v.reserve((poly.size() - 2) * 3);
    auto vertex = [&](Vec2 p) {
        return Vertex{world.apply({p.x * size.width, p.y * size.height}), uvOf(p), color};
    };
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        v.push_back(vertex(poly[0]));
        v.push_back(vertex(poly[i]));
        v.push_back(vertex(poly[i + 1]));
    }
    out.triangles(tex, std::move(v), blend);
}

} // namespace stage
