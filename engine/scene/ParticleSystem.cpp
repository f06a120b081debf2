// Particle emitters from XML property lists, with the two classic emitter models: gravity (particles fly
// from the source with speed, gravity, radial and tangential acceleration) and radius (particles circle
// the source while their radius shrinks or grows). Definition files are content anyone can edit, so every
// value is checked and the particle count is bounded.
#include "ParticleSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <sstream>

#include "../base/Files.h"
#include "../base/Log.h"
#include "../base/Random.h"
#include "../media/Texture.h"
#include "../render/DrawList.h"
#include "../run/Director.h"

namespace stage {

namespace {

// Turns a property-list particle definition into a running emitter. A definition is parsed into a
// checked config, which is remembered per path, and every emitter takes its own copy. From then on
// the frame update drives it: new particles are added while there is room and time, live ones are
// moved and faded, dead ones are squeezed out, and drawing builds one batch of triangles from the
// rest. A stopped emitter keeps updating until its last particle dies, and only then unschedules
// itself.
constexpr int kMaxParticles = 10000;
constexpr size_t kMaxFileBytes = 4 << 20;
constexpr float kDegToRad = 0.017453292519943295f;
constexpr int kGlOne = 1;

// Definitions read and parsed well, by path; a file counts as the same while its size and modification
// time stay (a room makes many emitters of one file). Unusable files are read again each time, so each
// try still logs.
struct ParsedFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    ParticleConfig config;
};

// The one table shared by all emitters, built on first use. It is handed out by reference because
// loading by file name both looks entries up and stores or clears them.
std::unordered_map<std::string, ParsedFile>& parsedFiles() {
    static std::unordered_map<std::string, ParsedFile> files;
    return files;
}

// One value of the dict. `number` means something only while `numeric` is set, and `text` is
// filled only for string elements, so a texture name written as a number element reads as empty.
struct PlistValue {
    bool numeric = false;
    double number = 0;
    std::string text;
};

// Reads a number that must fill the whole text apart from blanks around it: " 12 " gives 12, while
// "12px" and a blank string fail. On failure *out is not written.
bool parseReal(const char* s, double* out) {
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r')
        ++s;
    if (!*s) return false;
    char* end = nullptr;
    double d = std::strtod(s, &end);
    if (end == s) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    // strtod also accepts "inf" and "nan", and returns infinity on overflow such as 1e999, so the
    // finite check is what keeps those out of the config.
    if (*end || !std::isfinite(d)) return false;
    *out = d;
    return true;
}

// A soft round dot for emitters that name no texture.
std::shared_ptr<Texture> dotTexture() {
    // Held weakly, so the picture lives as long as some emitter uses it and is built again after
    // the last one has gone.
    static std::weak_ptr<Texture> shared;
    if (auto t = shared.lock()) return t;
    Image img;
    img.width = img.height = 32;
    img.rgba.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Pixel centres are measured from the middle in units of the radius, so 0 is the
            // centre and 1 the rim.
            float dx = (x + 0.5f - 16) / 16, dy = (y + 0.5f - 16) / 16;
            // In the corners the distance passes 1 (about 1.37 at the outermost pixel), and
            // without the clamp the negative value would turn positive again when squared below.
            float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &img.rgba[size_t(y * 32 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Squaring makes the edge fade softly: halfway out, 0.5 becomes 0.25 and the alpha 63.
            p[3] = uint8_t(a * a * 255);
        }
    auto t = std::make_shared<Texture>("particle:dot", std::move(img));
    shared = t;
    return t;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

bool ParticleConfig::parse(const std::string& xml, ParticleConfig* out, std::string* error) {
    // Each refusal goes through here, so a caller that passed no error string still gets the false
    // result.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // pugixml neither fetches external entities nor expands a DOCTYPE, so a definition cannot reach files.
    pugi::xml_document doc;
    pugi::xml_parse_result res =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) return fail(std::string("not well-formed XML: ") + res.description());
    // The dict may sit inside a plist element or be the root itself.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) return fail("no <dict> in the property list");

    std::map<std::string, PlistValue> values;
    // Keys and values are siblings in turn, so each pass takes a key and the next element after
    // it, stepping over text and comments between them.
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (std::string(n.name()) != "key")
            return fail(std::string("expected <key>, found <") + n.name() + ">");
        std::string key = n.child_value();
        pugi::xml_node v = n.next_sibling();
        while (v && v.type() != pugi::node_element)
            v = v.next_sibling();
        if (!v) return fail("key " + key + " has no value");
        std::string kind = v.name();
        PlistValue pv;
        if (kind == "real" || kind == "integer") {
            if (!parseReal(v.child_value(), &pv.number)) return fail("key " + key + ": not a number");
            pv.numeric = true;
        } else if (kind == "true" || kind == "false") {
            pv.numeric = true;
            pv.number = kind == "true";
        } else if (kind == "string") {
            // Numbers written as strings count as numbers too; the text is kept as well, for keys
            // that want a name.
            pv.text = v.child_value();
            pv.numeric = parseReal(pv.text.c_str(), &pv.number);
        } else if (kind == "key") {
            // Two keys in a row mean the first lost its value. Taking the second as the value
            // would shift every later pair by one.
            return fail("key " + key + " has no value");
        } // arrays, data and dicts: kept as neither (no key we read takes them)
        // A key given twice keeps its last value.
        values[key] = pv;
        // Moves on to the value, so that the loop's own step lands behind it and not on it.
        n = v;
    }

    // Filled apart from *out and copied over at the very end, so a refusal halfway leaves the
    // caller's config as it was.
    ParticleConfig c;
    std::string bad;
    // Copies one value if the file has it; a missing key keeps the default already in *dst. Only
    // the first bad key is remembered, and it is reported once all have been read.
    auto num = [&](const char* key, float* dst) {
        auto it = values.find(key);
        if (it == values.end()) return;
        if (!it->second.numeric) {
            if (bad.empty()) bad = std::string("key ") + key + ": not a number";
            return;
        }
        // Beyond float range a value is meaningless; clamp rather than carry infinities.
        *dst = float(std::clamp(it->second.number, -1e30, 1e30));
    };
    // These settings are not floats in the config, or need a check first, so they pass through
    // float locals. The -1 for the emission rate marks it as absent, and a negative rate in the
    // file is treated the same way.
    float maxParticles = float(c.maxParticles), emitterType = 0, blendSrc = float(c.blendSrc),
          blendDst = float(c.blendDst), emissionRate = -1;
    num("maxParticles", &maxParticles);
    num("duration", &c.duration);
    num("emitterType", &emitterType);
    num("angle", &c.angle);
    num("angleVariance", &c.angleVar);
    num("speed", &c.speed);
    num("speedVariance", &c.speedVar);
    num("gravityx", &c.gravity.x);
    num("gravityy", &c.gravity.y);
    num("radialAcceleration", &c.radialAccel);
    num("radialAccelVariance", &c.radialAccelVar);
    num("tangentialAcceleration", &c.tangentialAccel);
    num("tangentialAccelVariance", &c.tangentialAccelVar);
    num("particleLifespan", &c.life);
    num("particleLifespanVariance", &c.lifeVar);
    num("startParticleSize", &c.startSize);
    num("startParticleSizeVariance", &c.startSizeVar);
    num("finishParticleSize", &c.endSize);
    num("finishParticleSizeVariance", &c.endSizeVar);
    num("rotationStart", &c.startSpin);
    num("rotationStartVariance", &c.startSpinVar);
    num("rotationEnd", &c.endSpin);
    num("rotationEndVariance", &c.endSpinVar);
    num("sourcePositionx", &c.sourcePosition.x);
    num("sourcePositiony", &c.sourcePosition.y);
    num("sourcePositionVariancex", &c.posVar.x);
    num("sourcePositionVariancey", &c.posVar.y);
    num("startColorRed", &c.startColor.r);
    num("startColorGreen", &c.startColor.g);
    num("startColorBlue", &c.startColor.b);
    num("startColorAlpha", &c.startColor.a);
    num("startColorVarianceRed", &c.startColorVar.r);
    num("startColorVarianceGreen", &c.startColorVar.g);
    num("startColorVarianceBlue", &c.startColorVar.b);
    num("startColorVarianceAlpha", &c.startColorVar.a);
    num("finishColorRed", &c.endColor.r);
    num("finishColorGreen", &c.endColor.g);
    num("finishColorBlue", &c.endColor.b);
    num("finishColorAlpha", &c.endColor.a);
    num("finishColorVarianceRed", &c.endColorVar.r);
    num("finishColorVarianceGreen", &c.endColorVar.g);
    num("finishColorVarianceBlue", &c.endColorVar.b);
    num("finishColorVarianceAlpha", &c.endColorVar.a);
    num("maxRadius", &c.maxRadius);
    num("maxRadiusVariance", &c.maxRadiusVar);
    num("minRadius", &c.minRadius);
    num("minRadiusVariance", &c.minRadiusVar);
    num("rotatePerSecond", &c.rotatePerSecond);
    num("rotatePerSecondVariance", &c.rotatePerSecondVar);
    num("blendFuncSource", &blendSrc);
    num("blendFuncDestination", &blendDst);
    num("emissionRate", &emissionRate);
    if (!bad.empty()) return fail(bad);

    if (emitterType != 0 && emitterType != 1) return fail("emitterType must be 0 (gravity) or 1 (radius)");
    c.mode = emitterType == 1 ? Mode::Radius : Mode::Gravity;
    // Clamped while still a float, because converting a float beyond int's range is undefined. A
    // count of -5 becomes 0 and 1e9 becomes 10000.
    c.maxParticles = int(std::clamp(maxParticles, 0.0f, float(kMaxParticles)));
    // Blend factors are small GL enums; a value out of their range (or of an int's) keeps the default.
    auto blendFactor = [](float v, int otherwise) { return v >= 0 && v <= 65535 ? int(v) : otherwise; };
    c.blendSrc = blendFactor(blendSrc, c.blendSrc);
    c.blendDst = blendFactor(blendDst, c.blendDst);
    if (auto it = values.find("textureFileName"); it != values.end()) {
        c.textureFile = it->second.text;
        if (!c.textureFile.empty() && !isSafeContentName(c.textureFile))
            return fail("textureFileName " + c.textureFile + " leaves the content folder");
    }
    // Without a rate the emitter keeps its pool full: one particle per life span per slot.
    if (emissionRate >= 0)
        c.emissionRate = std::min(emissionRate, 1e6f);
    else
        c.emissionRate = c.maxParticles / std::max(c.life, 0.01f);
    *out = c;
    return true;
}

// ---- the emitter

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

// Loads by name in three steps: resolve the path, reuse a remembered config if size and time still
// match, else read and parse. `why` carries the outcome: as long as it stays empty, the config is
// good.
std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    ParticleConfig config;
    std::string path = Director::get().textures().resolve(file), why;
    std::error_code sizeError, timeError;
    // The size and time are taken before the file is read. If it is changed in between, the older
    // stamp is stored and the next call reads the file again. The error_code forms report a
    // failure without throwing.
    const std::uintmax_t bytes = path.empty() ? 0 : std::filesystem::file_size(path, sizeError);
    const auto modified = path.empty() ? std::filesystem::file_time_type() : std::filesystem::last_write_time(path, timeError);
    const bool stamped = !path.empty() && !sizeError && !timeError;
    auto& parsed = parsedFiles();
    if (auto known = parsed.find(path); stamped && known != parsed.end() && known->second.size == bytes &&
                                        known->second.modified == modified) {
        auto ps = create(known->second.config);
        ps->file_ = file;
        return ps;
    }
    if (path.empty()) {
        why = "not found";
    } else {
        // A file that cannot be read leaves its reason in `why`.
        std::string xml;
        if (readRegularFile(path, kMaxFileBytes, &xml, &why) == FileRead::Ok) {
            if (xml.empty())
                why = "empty";
            else
                ParticleConfig::parse(xml, &config, &why);
        }
    }
    if (!why.empty()) {
        // A failed load still returns an emitter, with no slots and no rate, so callers need no
        // null check here.
        log("particle file %s cannot be used (%s); it shows nothing", file.c_str(), why.c_str());
        config = ParticleConfig();
        config.maxParticles = 0;
        config.emissionRate = 0;
    } else if (stamped) {
        // Clearing the whole table only costs parsing again, since emitters hold copies of their
        // config.
        if (parsed.size() >= 256) parsed.clear();  // bounded, whatever the content holds
        parsed[path] = ParsedFile{bytes, modified, config};
    }
    auto ps = create(config);
    ps->file_ = file;
    return ps;
}

// Builds a whole emitter and drops it, so the answer follows the same loading and fallback as a
// real one; an unusable file is logged here as well.
std::string ParticleSystem::pictureOf(const std::string& file) { return create(file)->picture(); }

std::unique_ptr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config) {
    auto ps = std::make_unique<ParticleSystem>();
    ps->config_ = config;
    // Clamped again because a config may be built in code without going through parse.
    ps->config_.maxParticles = std::clamp(config.maxParticles, 0, kMaxParticles);
    // Room for the full pool is taken up front, so adding particles during updates does not
    // reallocate.
    ps->particles_.reserve(size_t(ps->config_.maxParticles));
    if (!config.textureFile.empty())
        ps->texture_ = Director::get().textures().get(config.textureFile);
    else
        ps->texture_ = dotTexture();
    // Definition files give the emitter's place as the source position; callers usually move it after.
    ps->setPosition(config.sourcePosition);
    ps->init();
    // With no slots there is nothing to run, so such an emitter is not scheduled here.
    if (ps->config_.maxParticles > 0) ps->resetSystem();
    return ps;
}

// Live particles are dropped at once, unlike in stopSystem, and both clocks restart, so a finite
// duration runs in full again.
void ParticleSystem::resetSystem() {
    active_ = config_.maxParticles > 0;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    if (active_) scheduleUpdate();
}

// Leaves the update scheduled on purpose: live particles still need it to age, and update
// unschedules once the pool is empty.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::addParticle() {
    const ParticleConfig& c = config_;
    // Zeroed first, because each mode fills only its own fields.
    Particle p{};
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * randomMinus1To1());
    // Life is drawn first since every rate of change below divides by it; a particle without life
    // is not added.
    if (p.timeToLive <= 0) return;
    p.pos = {c.posVar.x * randomMinus1To1(), c.posVar.y * randomMinus1To1()};
    auto colour = [](Color4F base, Color4F var) {
        return Color4F{
            clamp01(base.r + var.r * randomMinus1To1()), clamp01(base.g + var.g * randomMinus1To1()),
            clamp01(base.b + var.b * randomMinus1To1()), clamp01(base.a + var.a * randomMinus1To1())};
    };
    p.color = colour(c.startColor, c.startColorVar);
    Color4F end = colour(c.endColor, c.endColorVar);
    float ttl = p.timeToLive;
    // Change per second that brings the colour to its end value exactly at death: alpha from 1 to
    // 0 over 2 seconds gives -0.5. Both ends are clamped beforehand, so the path between them
    // stays in range.
    p.deltaColor = {(end.r - p.color.r) / ttl, (end.g - p.color.g) / ttl, (end.b - p.color.b) / ttl,
                    (end.a - p.color.a) / ttl};
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
    // -1 is a marker and not a size, so the end variance is not applied either.
    if (c.endSize == -1) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1());
        p.deltaSize = (endSize - p.size) / ttl;
    }
    float startSpin = c.startSpin + c.startSpinVar * randomMinus1To1();
    float endSpin = c.endSpin + c.endSpinVar * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / ttl;
    // Free movement: remember where the emitter was, so the particle stays there if the emitter moves.
    p.startPos = nodeToParentTransform().apply({0, 0});
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float a = (c.angle + c.angleVar * randomMinus1To1()) * kDegToRad;
        float speed = c.speed + c.speedVar * randomMinus1To1();
        // The angle is counter-clockwise from the x axis, so the default 90 sends particles along
        // positive y.
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * randomMinus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
    } else {
        float startRadius = c.maxRadius + c.maxRadiusVar * randomMinus1To1();
        float endRadius = c.minRadius + c.minRadiusVar * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / ttl;
        p.angle = (c.angle + c.angleVar * randomMinus1To1()) * kDegToRad;
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * randomMinus1To1()) * kDegToRad;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Written this way round so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0)) return;
    const ParticleConfig& c = config_;
    if (active_ && c.emissionRate > 0) {
        float rate = 1.0f / c.emissionRate;
        // Time is banked only while there is room. At 100 per second and steps of 0.016, the first
        // step emits one and keeps 0.006; the next has 0.022, emits two and keeps 0.002.
        if (particles_.size() < size_t(c.maxParticles)) emitCounter_ += dt;
        while (particles_.size() < size_t(c.maxParticles) && emitCounter_ > rate) {
            addParticle();
            // Paid even when addParticle drew no life and added nothing, so such draws lower the
            // real rate.
            emitCounter_ -= rate;
        }
        // A long frame must not bank emissions for later.
        if (particles_.size() >= size_t(c.maxParticles)) emitCounter_ = 0;
        elapsed_ += dt;
        // Any negative duration runs without end.
        if (c.duration >= 0 && c.duration < elapsed_) stopSystem();
    }

    // Compacts in place: `live` is the next free slot, never ahead of `i`, so survivors slide down
    // in order over the dead. Particles emitted just above are aged by the full step too.
    size_t live = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        if (c.mode == ParticleConfig::Mode::Gravity) {
            Vec2 radial;
            // At the source itself there is no outward direction; leaving it zero avoids dividing
            // by a zero length.
            if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos / p.pos.length();
            Vec2 tangential{-radial.y, radial.x};
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            // Velocity changes before position, so this step already moves with the new speed.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Position follows from angle and radius alone, replacing the random offset given at
            // birth. Angle 0 with radius 50 lies at (-50, 0).
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        if (live != i) particles_[live] = p;
        ++live;
    }
    particles_.resize(live);

    if (!active_ && particles_.empty()) {
        unscheduleUpdate();
        // Kept as the last step, so no member is touched after the node has left its parent.
        if (autoRemove_ && parent()) removeFromParent(true);
    }
}

void ParticleSystem::emit(DrawList& out, const Affine& world, uint8_t opacity) const {
    if (particles_.empty() || opacity == 0) return;
    // Particles born before the emitter moved stay where they were born (in the parent's space).
    Affine toParent = nodeToParentTransform();
    Affine fromParent = toParent.inverse();
    Vec2 here = toParent.apply({0, 0});
    Vec2 zero = fromParent.apply({0, 0});
    Color3B tint = displayedColor();
    // Only the destination factor chooses the blend; the source factor plays no part here.
    Blend blend = config_.blendDst == kGlOne ? Blend::Additive : Blend::Alpha;

    std::vector<Vertex> v;
    v.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        // Subtracting the mapped origin leaves just rotation and scale of the inverse, as a
        // difference of points needs. An unrotated, unscaled emitter moved from x 100 to 130 gives
        // a shift of -30, which cancels the move.
        Vec2 shift = fromParent.apply(p.startPos - here) - zero;
        Vec2 centre = p.pos + shift;
        float h = p.size * 0.5f;
        // Spin is clockwise, as node rotation is.
        float r = -p.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        auto corner = [&](float x, float y) {
            return world.apply({centre.x + x * cs - y * sn, centre.y + x * sn + y * cs});
        };
        // Clamped because adding up steps can drift slightly outside 0 to 1, and converting an
        // out-of-range float to a byte is undefined.
        Color4B col(uint8_t(clamp01(p.color.r) * tint.r), uint8_t(clamp01(p.color.g) * tint.g),
                    uint8_t(clamp01(p.color.b) * tint.b), uint8_t(clamp01(p.color.a) * opacity));
        // The texture's v runs downward, so the bottom corners take v 1 and the top ones 0.
        Vertex bl{corner(-h, -h), {0, 1}, col}, br{corner(h, -h), {1, 1}, col}, tr{corner(h, h), {1, 0}, col},
            tl{corner(-h, h), {0, 0}, col};
        v.insert(v.end(), {bl, br, tr, bl, tr, tl});
    }
    if (!v.empty()) out.triangles(texture_, std::move(v), blend);
}

} // namespace stage
