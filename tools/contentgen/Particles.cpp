// Particle definitions (property-list XML as the engine's reader expects) and their textures.

#include "Pack.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace contentgen {

namespace {

struct Rgba {
    double r, g, b, a;
};

// One emitter. Defaults are a gentle forever-running gravity emitter; each file changes what it needs.
struct Emitter {
    std::string file, texture;
    int maxParticles = 50;
    double duration = -1;
    int emitterType = 0;
    double angle = 90, angleVariance = 360;
    double speed = 50, speedVariance = 20;
    double gravityx = 0, gravityy = 0;
    double radialAcceleration = 0, radialAccelVariance = 0, tangentialAcceleration = 0, tangentialAccelVariance = 0;
    double particleLifespan = 1, particleLifespanVariance = 0.3;
    double startParticleSize = 32, startParticleSizeVariance = 8, finishParticleSize = 8, finishParticleSizeVariance = 4;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    double sourcePositionx = 0, sourcePositiony = 0, sourcePositionVariancex = 0, sourcePositionVariancey = 0;
    Rgba startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0}, finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    int blendFuncSource = 770, blendFuncDestination = 1; // additive unless said otherwise
};

const Rgba pink{0.96, 0.56, 0.69, 1}, gold{0.96, 0.77, 0.33, 1}, white{1, 1, 1, 1}, lilac{0.70, 0.62, 0.86, 1};

std::vector<Emitter> emitters() {
    std::vector<Emitter> v;
    Emitter e;

    // Twinkling stars over the whole screen.
    e = {};
    e.file = "StarParticle.plist";
    e.texture = "particle_star.png";
    e.maxParticles = 60;
    e.speed = 12;
    e.speedVariance = 8;
    e.particleLifespan = 3;
    e.particleLifespanVariance = 1;
    e.startParticleSize = 34;
    e.startParticleSizeVariance = 16;
    e.finishParticleSize = 4;
    e.rotationEnd = 180;
    e.rotationEndVariance = 90;
    e.sourcePositionVariancex = 320;
    e.sourcePositionVariancey = 568;
    e.startColor = {1, 0.95, 0.85, 0.9};
    e.startColorVariance = {0, 0.1, 0.2, 0.1};
    e.finishColor = {0.96, 0.56, 0.69, 0};
    v.push_back(e);

    // Sparkles thrown around the title when it lands.
    e = {};
    e.file = "MainScreenPartial.plist";
    e.texture = "particle_sparkle.png";
    e.maxParticles = 90;
    e.duration = 1.5;
    e.speed = 70;
    e.speedVariance = 40;
    e.particleLifespan = 1.2;
    e.particleLifespanVariance = 0.4;
    e.startParticleSize = 40;
    e.startParticleSizeVariance = 16;
    e.finishParticleSize = 0;
    e.sourcePositionVariancex = 240;
    e.sourcePositionVariancey = 80;
    e.startColor = gold;
    e.startColorVariance = {0.05, 0.2, 0.3, 0};
    e.finishColor = {0.96, 0.56, 0.69, 0};
    v.push_back(e);

    // A soft glow pulsing behind the play button.
    e = {};
    e.file = "PlayBtnBackPartical.plist";
    e.texture = "particle_glow.png";
    e.maxParticles = 30;
    e.speed = 6;
    e.speedVariance = 4;
    e.particleLifespan = 1.6;
    e.particleLifespanVariance = 0.4;
    e.startParticleSize = 70;
    e.startParticleSizeVariance = 20;
    e.finishParticleSize = 120;
    e.finishParticleSizeVariance = 20;
    e.sourcePositionVariancex = 120;
    e.sourcePositionVariancey = 30;
    e.startColor = {0.96, 0.56, 0.69, 0.55};
    e.startColorVariance = {0.04, 0.1, 0.1, 0.1};
    e.finishColor = {0.70, 0.62, 0.86, 0};
    v.push_back(e);

    // Burst of stars when the play button is pressed.
    e = {};
    e.file = "PlayBtnParticle.plist";
    e.texture = "particle_star.png";
    e.maxParticles = 70;
    e.duration = 0.3;
    e.speed = 260;
    e.speedVariance = 90;
    e.gravityy = -320;
    e.particleLifespan = 0.9;
    e.particleLifespanVariance = 0.3;
    e.startParticleSize = 36;
    e.startParticleSizeVariance = 12;
    e.finishParticleSize = 6;
    e.rotationEnd = 360;
    e.rotationEndVariance = 180;
    e.sourcePositionVariancex = 60;
    e.sourcePositionVariancey = 20;
    e.startColor = gold;
    e.startColorVariance = {0.04, 0.2, 0.4, 0};
    e.finishColor = {1, 1, 1, 0};
    v.push_back(e);

    // Floating hearts and sparkles on the level and profile screens.
    e = {};
    e.file = "LvlStarParticle1.plist";
    e.texture = "particle_heart.png";
    e.maxParticles = 36;
    e.angle = 90;
    e.angleVariance = 20;
    e.speed = 30;
    e.speedVariance = 12;
    e.particleLifespan = 5;
    e.particleLifespanVariance = 1.5;
    e.startParticleSize = 26;
    e.startParticleSizeVariance = 10;
    e.finishParticleSize = 10;
    e.rotationStartVariance = 20;
    e.rotationEndVariance = 40;
    e.sourcePositionVariancex = 320;
    e.sourcePositionVariancey = 568;
    e.startColor = {1, 0.85, 0.92, 0.7};
    e.startColorVariance = {0, 0.15, 0.1, 0.2};
    e.finishColor = {1, 1, 1, 0};
    e.blendFuncDestination = 771;
    v.push_back(e);

    // Item bursts on the character: short, each file its own mix.
    struct BurstLook {
        int n;
        const char* texture;
        Rgba colour;
        int count;
        double speed;
        bool confetti;
    };
    const BurstLook looks[] = {
        {1, "particle_sparkle.png", pink, 70, 280, false}, {4, "particle_star.png", gold, 60, 240, false},
        {5, "particle_heart.png", pink, 40, 200, false},   {6, "particle_sparkle.png", white, 45, 220, false},
        {7, "particle_star.png", lilac, 50, 200, false},   {8, "particle_confetti.png", pink, 70, 260, true},
        {9, "particle_sparkle.png", gold, 55, 230, false}, {10, "particle_confetti.png", gold, 150, 300, true},
    };
    for (const BurstLook& b : looks) {
        e = {};
        e.file = "DressupPartical_" + std::to_string(b.n) + ".plist";
        e.texture = b.texture;
        e.maxParticles = b.count;
        e.duration = b.n == 10 ? 0.6 : 0.35;
        e.speed = b.speed;
        e.speedVariance = b.speed * 0.35;
        e.gravityy = b.confetti ? -380 : -120;
        e.particleLifespan = b.confetti ? 1.6 : 0.9;
        e.particleLifespanVariance = 0.3;
        e.startParticleSize = b.confetti ? 26 : 46;
        e.startParticleSizeVariance = b.confetti ? 8 : 14;
        e.finishParticleSize = b.confetti ? 20 : 6;
        e.rotationEnd = b.confetti ? 720 : 270;
        e.rotationEndVariance = 180;
        e.sourcePositionVariancex = b.n == 10 ? 320 : 40;
        e.sourcePositionVariancey = b.n == 10 ? 120 : 40;
        e.startColor = b.colour;
        e.startColorVariance = b.confetti ? Rgba{0.4, 0.4, 0.4, 0} : Rgba{0.05, 0.15, 0.2, 0};
        e.finishColor = {b.colour.r, b.colour.g, b.colour.b, 0};
        if (b.confetti) e.blendFuncDestination = 771;
        v.push_back(e);
    }

    // Makeup: small sparkles (1) and little hearts (2) near the face.
    for (int n = 1; n <= 2; ++n) {
        e = {};
        e.file = "Makeup_Paritcal_" + std::to_string(n) + ".plist";
        e.texture = n == 1 ? "particle_sparkle.png" : "particle_heart.png";
        e.maxParticles = n == 1 ? 35 : 24;
        e.duration = 0.3;
        e.speed = 110;
        e.speedVariance = 40;
        e.particleLifespan = 0.8;
        e.particleLifespanVariance = 0.2;
        e.startParticleSize = 30;
        e.startParticleSizeVariance = 10;
        e.finishParticleSize = 4;
        e.sourcePositionVariancex = 20;
        e.sourcePositionVariancey = 20;
        e.startColor = n == 1 ? white : pink;
        e.startColorVariance = {0, 0.1, 0.1, 0};
        e.finishColor = n == 1 ? Rgba{0.96, 0.77, 0.33, 0} : Rgba{0.85, 0.11, 0.38, 0};
        v.push_back(e);
    }

    // Confetti raining over the score board.
    e = {};
    e.file = "ComplateLastPartical.plist";
    e.texture = "particle_confetti.png";
    e.maxParticles = 160;
    e.duration = 2.5;
    e.angle = 270;
    e.angleVariance = 25;
    e.speed = 120;
    e.speedVariance = 50;
    e.gravityy = -260;
    e.particleLifespan = 4.5;
    e.particleLifespanVariance = 1;
    e.startParticleSize = 28;
    e.startParticleSizeVariance = 8;
    e.finishParticleSize = 24;
    e.rotationStartVariance = 180;
    e.rotationEnd = 720;
    e.rotationEndVariance = 360;
    e.sourcePositionVariancex = 330;
    e.sourcePositionVariancey = 20;
    e.startColor = {0.8, 0.6, 0.7, 1};
    e.startColorVariance = {0.2, 0.4, 0.3, 0};
    e.finishColor = {0.8, 0.6, 0.7, 0.6};
    e.finishColorVariance = {0.2, 0.4, 0.3, 0};
    e.blendFuncDestination = 771;
    v.push_back(e);

    // A small golden pop when a score star lands.
    e = {};
    e.file = "GetStarParticle.plist";
    e.texture = "particle_sparkle.png";
    e.maxParticles = 30;
    e.duration = 0.2;
    e.speed = 130;
    e.speedVariance = 40;
    e.particleLifespan = 0.5;
    e.particleLifespanVariance = 0.15;
    e.startParticleSize = 28;
    e.startParticleSizeVariance = 8;
    e.finishParticleSize = 2;
    e.startColor = gold;
    e.startColorVariance = {0, 0.1, 0.2, 0};
    e.finishColor = {1, 1, 1, 0};
    v.push_back(e);

    // Stars shooting up from the winner's feet.
    e = {};
    e.file = "WinnerStarParticle.plist";
    e.texture = "particle_star.png";
    e.maxParticles = 90;
    e.duration = 1.0;
    e.angle = 90;
    e.angleVariance = 40;
    e.speed = 420;
    e.speedVariance = 120;
    e.gravityy = -420;
    e.particleLifespan = 1.6;
    e.particleLifespanVariance = 0.4;
    e.startParticleSize = 40;
    e.startParticleSizeVariance = 14;
    e.finishParticleSize = 10;
    e.rotationEnd = 540;
    e.rotationEndVariance = 180;
    e.sourcePositionVariancex = 120;
    e.startColor = gold;
    e.startColorVariance = {0.04, 0.3, 0.4, 0};
    e.finishColor = {0.96, 0.56, 0.69, 0};
    v.push_back(e);

    // Sparkles glinting around the winner letters.
    e = {};
    e.file = "WinnerStarPart.plist";
    e.texture = "particle_sparkle.png";
    e.maxParticles = 50;
    e.speed = 20;
    e.speedVariance = 10;
    e.particleLifespan = 1.0;
    e.particleLifespanVariance = 0.4;
    e.startParticleSize = 44;
    e.startParticleSizeVariance = 18;
    e.finishParticleSize = 0;
    e.rotationEnd = 90;
    e.sourcePositionVariancex = 290;
    e.sourcePositionVariancey = 60;
    e.startColor = white;
    e.startColorVariance = {0, 0.1, 0.2, 0};
    e.finishColor = {0.96, 0.77, 0.33, 0};
    v.push_back(e);

    // Stars falling onto the winning character from above the screen.
    e = {};
    e.file = "WinCharStarParticle.plist";
    e.texture = "particle_star.png";
    e.maxParticles = 70;
    e.duration = 3.0;
    e.angle = 270;
    e.angleVariance = 15;
    e.speed = 160;
    e.speedVariance = 50;
    e.gravityy = -90;
    e.particleLifespan = 5;
    e.particleLifespanVariance = 1;
    e.startParticleSize = 34;
    e.startParticleSizeVariance = 14;
    e.finishParticleSize = 18;
    e.rotationEnd = 360;
    e.rotationEndVariance = 180;
    e.sourcePositionVariancex = 300;
    e.sourcePositionVariancey = 10;
    e.startColor = {1, 0.9, 0.6, 1};
    e.startColorVariance = {0, 0.1, 0.3, 0};
    e.finishColor = {0.96, 0.56, 0.69, 0};
    v.push_back(e);
    return v;
}

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string plist(const Emitter& e) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    auto real = [&](const char* k, double v) { s += std::string("\t<key>") + k + "</key>\n\t<real>" + num(v) + "</real>\n"; };
    auto integer = [&](const char* k, int v) { s += std::string("\t<key>") + k + "</key>\n\t<integer>" + std::to_string(v) + "</integer>\n"; };
    auto colour = [&](const char* prefix, const Rgba& c) {
        real((std::string(prefix) + "Red").c_str(), c.r);
        real((std::string(prefix) + "Green").c_str(), c.g);
        real((std::string(prefix) + "Blue").c_str(), c.b);
        real((std::string(prefix) + "Alpha").c_str(), c.a);
    };
    integer("maxParticles", e.maxParticles);
    real("duration", e.duration);
    integer("emitterType", e.emitterType);
    real("angle", e.angle);
    real("angleVariance", e.angleVariance);
    real("speed", e.speed);
    real("speedVariance", e.speedVariance);
    real("gravityx", e.gravityx);
    real("gravityy", e.gravityy);
    real("radialAcceleration", e.radialAcceleration);
    real("radialAccelVariance", e.radialAccelVariance);
    real("tangentialAcceleration", e.tangentialAcceleration);
    real("tangentialAccelVariance", e.tangentialAccelVariance);
    real("particleLifespan", e.particleLifespan);
    real("particleLifespanVariance", e.particleLifespanVariance);
    real("startParticleSize", e.startParticleSize);
    real("startParticleSizeVariance", e.startParticleSizeVariance);
    real("finishParticleSize", e.finishParticleSize);
    real("finishParticleSizeVariance", e.finishParticleSizeVariance);
    real("rotationStart", e.rotationStart);
    real("rotationStartVariance", e.rotationStartVariance);
    real("rotationEnd", e.rotationEnd);
    real("rotationEndVariance", e.rotationEndVariance);
    real("sourcePositionx", e.sourcePositionx);
    real("sourcePositiony", e.sourcePositiony);
    real("sourcePositionVariancex", e.sourcePositionVariancex);
    real("sourcePositionVariancey", e.sourcePositionVariancey);
    colour("startColor", e.startColor);
    colour("startColorVariance", e.startColorVariance);
    colour("finishColor", e.finishColor);
    colour("finishColorVariance", e.finishColorVariance);
    real("maxRadius", e.maxRadius);
    real("maxRadiusVariance", e.maxRadiusVariance);
    real("minRadius", e.minRadius);
    real("minRadiusVariance", e.minRadiusVariance);
    real("rotatePerSecond", e.rotatePerSecond);
    real("rotatePerSecondVariance", e.rotatePerSecondVariance);
    integer("blendFuncSource", e.blendFuncSource);
    integer("blendFuncDestination", e.blendFuncDestination);
    s += "\t<key>textureFileName</key>\n\t<string>" + e.texture + "</string>\n";
    s += "</dict>\n</plist>\n";
    return s;
}

// Textures are white (or lightly tinted) so the emitter colours show through.
void paintTexture(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    const double cx = p.w / 2.0, cy = p.h / 2.0, r = std::min(p.w, p.h) / 2.0;
    if (p.words == "glow") {
        softBlob(cr, cx, cy, r, pal::white);
    } else if (p.words == "star") {
        softBlob(cr, cx, cy, r, pal::white.alpha(0.35));
        starPath(cr, cx, cy, r * 0.86, r * 0.38, 5);
        setColour(cr, pal::white);
        cairo_fill(cr);
    } else if (p.words == "sparkle") {
        softBlob(cr, cx, cy, r * 0.6, pal::white.alpha(0.6));
        starPath(cr, cx, cy, r * 0.96, r * 0.14, 4);
        setColour(cr, pal::white);
        cairo_fill(cr);
    } else if (p.words == "heart") {
        softBlob(cr, cx, cy, r, pal::white.alpha(0.25));
        heartPath(cr, cx, cy + r * 0.05, r * 1.5);
        setColour(cr, pal::white);
        cairo_fill(cr);
    } else { // confetti: a small rounded paper strip
        roundedRect(cr, 2, 2, p.w - 4, p.h - 4, 3);
        setColour(cr, pal::white);
        cairo_fill(cr);
    }
}

} // namespace

void addParticlePainters(PainterMap& m) { m["particleTexture"] = paintTexture; }

std::vector<Job> particleJobs() {
    std::vector<Job> jobs;
    for (const Emitter& e : emitters()) {
        jobs.push_back({e.file,
                        [e] {
                            const std::string text = plist(e);
                            return Product{std::vector<uint8_t>(text.begin(), text.end()), false, {}};
                        },
                        true, 1});
    }
    return jobs;
}

} // namespace contentgen
