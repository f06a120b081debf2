// Actions that drive media nodes (progress timers, sprite frames). They live apart from the rest so that
// code using only plain actions does not pull in the sprite classes.
#include <algorithm>
#include <cmath>

#include "../media/Texture.h"
#include "../run/Director.h"
#include "../scene/ProgressTimer.h"
#include "../scene/Sprite.h"
#include "Action.h"

namespace stage {
namespace {

class ProgressTo final : public IntervalAction {
public:
    ProgressTo(float d, float to, bool hasFrom, float from) : IntervalAction(d), to_(to), hasFrom_(hasFrom), from_(from) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        timer_ = dynamic_cast<ProgressTimer*>(t);
        start_ = hasFrom_ || !timer_ ? from_ : timer_->percentage();
    }
    void update(float t) override {
        if (timer_) timer_->setPercentage(start_ + (to_ - start_) * t);
    }

private:
    float to_;
    bool hasFrom_;
    float from_, start_ = 0;
    ProgressTimer* timer_ = nullptr;
};

class Animate final : public IntervalAction {
public:
    explicit Animate(const Animation& a) : IntervalAction(a.duration()), anim_(a) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        sprite_ = dynamic_cast<Sprite*>(t);
        original_ = sprite_ ? sprite_->file() : std::string();
        shown_ = -1;
        // The frames' textures are kept while the animation lives (a repeat starts it again): a cache purge
        // between two frames would otherwise make the next one a new picture, decoded again at its draw.
        if (sprite_ && textures_.size() != anim_.frames.size()) {
            textures_.clear();
            for (const std::string& name : anim_.frames) textures_.push_back(Director::get().textures().get(name));
        }
    }
    void update(float t) override {
        if (!sprite_ || anim_.frames.empty()) return;
        if (t >= 1 && anim_.restoreOriginalFrame) {
            sprite_->setPicture(original_);
            return;
        }
        const long n = long(anim_.frames.size());
        const long total = n * long(anim_.loops ? anim_.loops : 1);
        // Frame k shows from t = k / total on; the small bias keeps binary fractions from landing a frame late.
        long index = std::clamp(long(std::floor(double(t) * double(total) + 1e-4)), 0L, total - 1);
        if (index == shown_) return;
        shown_ = index;
        const size_t k = size_t(index % n);
        sprite_->setPicture(anim_.frames[k], textures_[k]);
    }
    void stop() override {
        if (sprite_ && anim_.restoreOriginalFrame) sprite_->setPicture(original_);
    }

private:
    Animation anim_;
    Sprite* sprite_ = nullptr;
    std::vector<std::shared_ptr<Texture>> textures_;  // one per frame
    std::string original_;
    long shown_ = -1;
};

} // namespace

namespace act {

ActionPtr progressTo(float d, float percent) { return std::make_unique<ProgressTo>(d, percent, false, 0); }
ActionPtr progressFromTo(float d, float from, float to) { return std::make_unique<ProgressTo>(d, to, true, from); }
ActionPtr animate(const Animation& animation) { return std::make_unique<Animate>(animation); }

} // namespace act
} // namespace stage
