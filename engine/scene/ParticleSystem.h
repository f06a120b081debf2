#pragma once
#include <memory>
#include <vector>

#include "Node.h"

namespace stage {

class Texture;

// An emitter definition, as read from an XML property-list particle file.
struct ParticleConfig {
    int maxParticles = 100;
    float duration = -1;  // seconds; -1 emits forever
    enum class Mode { Gravity = 0, Radius = 1 } mode = Mode::Gravity;
    float emissionRate = 0;  // particles per second; when absent: maxParticles / life
    float angle = 90, angleVar = 0;
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float life = 1, lifeVar = 0;
    float startSize = 10, startSizeVar = 0, endSize = -1, endSizeVar = 0;  // endSize -1: same as start
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Vec2 sourcePosition, posVar;
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
    int blendSrc = 770, blendDst = 771;
    std::string textureFile;

    // Parses a property-list particle definition. Returns false (and leaves *out untouched) on malformed
    // input; a texture name that leaves the content folder ("..", an absolute path) is refused.
    static bool parse(const std::string& xml, ParticleConfig* out, std::string* error = nullptr);
};

// A running emitter. Particles move in the emitter's parent space (free movement) and draw as textured
// quads from one texture. Random draws come from the shared engine.
class ParticleSystem : public Node {
public:
    ParticleSystem();
    ~ParticleSystem() override;
    // Loads `file` from the content folder; a missing or malformed file gives an emitter that shows nothing
    // (and one log line).
    static std::unique_ptr<ParticleSystem> create(const std::string& file);
    static std::unique_ptr<ParticleSystem> create(const ParticleConfig& config);
    // The picture an emitter made from `file` draws with (empty when the file cannot be used).
    static std::string pictureOf(const std::string& file);
    const char* kind() const override { return "particles"; }
    std::string picture() const override { return config_.textureFile; }

    const ParticleConfig& config() const { return config_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The definition file it was made from (empty when made from a config).
    const std::string& file() const { return file_; }
    // Starts emitting again from nothing.
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    size_t particleCount() const { return particles_.size(); }
    // Removes itself from its parent when a finite emission is over and the last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    void update(float dt) override;
    void emit(DrawList& out, const Affine& world, uint8_t opacity) const override;

private:
    struct Particle {
        Vec2 pos, startPos, dir;
        Color4F color, deltaColor;
        float size, deltaSize, rotation, deltaRotation, timeToLive;
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius;
    };
    void addParticle();
    ParticleConfig config_;
    std::string file_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    bool active_ = false, autoRemove_ = false;
    float elapsed_ = 0, emitCounter_ = 0;
};

} // namespace stage
