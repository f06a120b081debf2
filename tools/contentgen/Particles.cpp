// Particle definitions (property-list XML as the engine's reader expects) and their textures.

#include "Pack.h"
#include "Painters.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

namespace contentgen {

namespace {

// Turns tables of emitter settings into property-list XML files and draws the textures those files
// name. The hand-written rows and the rows computed by burst and makeupSparkle are gathered by
// emitters; particleJobs wraps each one in a job, and only when that job runs does plist write the
// text. The textures take another road: paintTexture draws one picture and picks the shape from
// the picture's words. The two halves meet only through the texture name in the XML, and nothing
// here checks that a picture of that name exists.
struct Rgba {
    // Channels run from 0 to 1. The same type also holds colour variances, where each number is a
    // spread around the matching channel and not a colour.
    double r, g, b, a;
};

// One emitter. Defaults are a gentle forever-running gravity emitter; each file changes what it needs.
struct Emitter {
    // The file name becomes the job's name exactly as spelled, odd spellings included, so tidying
    // one up renames the file in the pack. C++20 wants designated initialisers in declaration
    // order, so moving a field here breaks the rows that name it.
    std::string file, texture;
    int maxParticles = 50;
    // A duration of -1 means the emitter never stops; bursts set a time in seconds instead.
    double duration = -1;
    int emitterType = 0;
    // Angles are in degrees, with 90 up and 270 down. A variance of 360 sends particles in every
    // direction, so a row that wants a stream must narrow it, as the confetti rain does with 270
    // and 25.
    double angle = 90, angleVariance = 360;
    double speed = 50, speedVariance = 20;
    double gravityx = 0, gravityy = 0;
    double radialAcceleration = 0, radialAccelVariance = 0, tangentialAcceleration = 0, tangentialAccelVariance = 0;
    double particleLifespan = 1, particleLifespanVariance = 0.3;
    // Each variance keeps its own default. A row that sets finishParticleSize to 0 and nothing
    // more still has a finish variance of 4.
    double startParticleSize = 32, startParticleSizeVariance = 8, finishParticleSize = 8, finishParticleSizeVariance = 4;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    double sourcePositionx = 0, sourcePositiony = 0, sourcePositionVariancex = 0, sourcePositionVariancey = 0;
    // Start and finish differ only in alpha, so by default a particle fades out without changing
    // hue.
    Rgba startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0}, finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    // The radius and rotatePerSecond fields belong to the radial emitter type. Every emitter here
    // stays at type 0, so they are written out as zeros.
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    // In OpenGL's numbering 770 is source alpha and 1 is one, so overlapping particles add up and
    // brighten. The floating hearts and the confetti set the destination to 771, one minus source
    // alpha, which lets them cover what is behind them and keep their own colour.
    int blendFuncSource = 770, blendFuncDestination = 1; // additive unless said otherwise
};

// These are opaque. Rows that fade to one of these hues repeat its numbers with alpha 0, so
// changing pink or gold here leaves those finish colours as they were.
const Rgba pink{0.96, 0.56, 0.69, 1}, gold{0.96, 0.77, 0.33, 1}, white{1, 1, 1, 1}, lilac{0.70, 0.62, 0.86, 1};

// The screens' emitters, one row each; fields left out keep the defaults above.
const Emitter screenEmitters[] = {
    // Twinkling stars over the whole screen.
    {.file = "StarParticle.plist", .texture = "particle_star.png", .maxParticles = 60, .speed = 12,
     .speedVariance = 8, .particleLifespan = 3, .particleLifespanVariance = 1, .startParticleSize = 34,
     .startParticleSizeVariance = 16, .finishParticleSize = 4, .rotationEnd = 180, .rotationEndVariance = 90,
     .sourcePositionVariancex = 320, .sourcePositionVariancey = 568, .startColor = {1, 0.95, 0.85, 0.9},
     .startColorVariance = {0, 0.1, 0.2, 0.1}, .finishColor = {0.96, 0.56, 0.69, 0}},
    // Sparkles thrown around the title when it lands.
    {.file = "MainScreenPartial.plist", .texture = "particle_sparkle.png", .maxParticles = 90, .duration = 1.5,
     .speed = 70, .speedVariance = 40, .particleLifespan = 1.2, .particleLifespanVariance = 0.4,
     .startParticleSize = 40, .startParticleSizeVariance = 16, .finishParticleSize = 0,
     .sourcePositionVariancex = 240, .sourcePositionVariancey = 80, .startColor = gold,
     .startColorVariance = {0.05, 0.2, 0.3, 0}, .finishColor = {0.96, 0.56, 0.69, 0}},
    // A soft glow pulsing behind the play button.
    {.file = "PlayBtnBackPartical.plist", .texture = "particle_glow.png", .maxParticles = 30, .speed = 6,
     .speedVariance = 4, .particleLifespan = 1.6, .particleLifespanVariance = 0.4, .startParticleSize = 70,
     .startParticleSizeVariance = 20, .finishParticleSize = 120, .finishParticleSizeVariance = 20,
     .sourcePositionVariancex = 120, .sourcePositionVariancey = 30, .startColor = {0.96, 0.56, 0.69, 0.55},
     .startColorVariance = {0.04, 0.1, 0.1, 0.1}, .finishColor = {0.70, 0.62, 0.86, 0}},
    // Burst of stars when the play button is pressed.
    {.file = "PlayBtnParticle.plist", .texture = "particle_star.png", .maxParticles = 70, .duration = 0.3,
     .speed = 260, .speedVariance = 90, .gravityy = -320, .particleLifespan = 0.9,
     .particleLifespanVariance = 0.3, .startParticleSize = 36, .startParticleSizeVariance = 12,
     .finishParticleSize = 6, .rotationEnd = 360, .rotationEndVariance = 180, .sourcePositionVariancex = 60,
     .sourcePositionVariancey = 20, .startColor = gold, .startColorVariance = {0.04, 0.2, 0.4, 0},
     .finishColor = {1, 1, 1, 0}},
    // Floating hearts and sparkles on the level and profile screens.
    {.file = "LvlStarParticle1.plist", .texture = "particle_heart.png", .maxParticles = 36, .angle = 90,
     .angleVariance = 20, .speed = 30, .speedVariance = 12, .particleLifespan = 5,
     .particleLifespanVariance = 1.5, .startParticleSize = 26, .startParticleSizeVariance = 10,
     .finishParticleSize = 10, .rotationStartVariance = 20, .rotationEndVariance = 40,
     .sourcePositionVariancex = 320, .sourcePositionVariancey = 568, .startColor = {1, 0.85, 0.92, 0.7},
     .startColorVariance = {0, 0.15, 0.1, 0.2}, .finishColor = {1, 1, 1, 0}, .blendFuncDestination = 771},
};

// The battle's and the score board's celebrations.
const Emitter celebrationEmitters[] = {
    // Confetti raining over the score board.
    {.file = "ComplateLastPartical.plist", .texture = "particle_confetti.png", .maxParticles = 160,
     .duration = 2.5, .angle = 270, .angleVariance = 25, .speed = 120, .speedVariance = 50, .gravityy = -260,
     .particleLifespan = 4.5, .particleLifespanVariance = 1, .startParticleSize = 28,
     .startParticleSizeVariance = 8, .finishParticleSize = 24, .rotationStartVariance = 180,
     .rotationEnd = 720, .rotationEndVariance = 360, .sourcePositionVariancex = 330,
     .sourcePositionVariancey = 20, .startColor = {0.8, 0.6, 0.7, 1}, .startColorVariance = {0.2, 0.4, 0.3, 0},
     .finishColor = {0.8, 0.6, 0.7, 0.6}, .finishColorVariance = {0.2, 0.4, 0.3, 0},
     .blendFuncDestination = 771},
    // A small golden pop when a score star lands.
    {.file = "GetStarParticle.plist", .texture = "particle_sparkle.png", .maxParticles = 30, .duration = 0.2,
     .speed = 130, .speedVariance = 40, .particleLifespan = 0.5, .particleLifespanVariance = 0.15,
     .startParticleSize = 28, .startParticleSizeVariance = 8, .finishParticleSize = 2, .startColor = gold,
     .startColorVariance = {0, 0.1, 0.2, 0}, .finishColor = {1, 1, 1, 0}},
    // Stars shooting up from the winner's feet.
    {.file = "WinnerStarParticle.plist", .texture = "particle_star.png", .maxParticles = 90, .duration = 1.0,
     .angle = 90, .angleVariance = 40, .speed = 420, .speedVariance = 120, .gravityy = -420,
     .particleLifespan = 1.6, .particleLifespanVariance = 0.4, .startParticleSize = 40,
     .startParticleSizeVariance = 14, .finishParticleSize = 10, .rotationEnd = 540, .rotationEndVariance = 180,
     .sourcePositionVariancex = 120, .startColor = gold, .startColorVariance = {0.04, 0.3, 0.4, 0},
     .finishColor = {0.96, 0.56, 0.69, 0}},
    // Sparkles glinting around the winner letters.
    {.file = "WinnerStarPart.plist", .texture = "particle_sparkle.png", .maxParticles = 50, .speed = 20,
     .speedVariance = 10, .particleLifespan = 1.0, .particleLifespanVariance = 0.4, .startParticleSize = 44,
     .startParticleSizeVariance = 18, .finishParticleSize = 0, .rotationEnd = 90,
     .sourcePositionVariancex = 290, .sourcePositionVariancey = 60, .startColor = white,
     .startColorVariance = {0, 0.1, 0.2, 0}, .finishColor = {0.96, 0.77, 0.33, 0}},
    // Stars falling onto the winning character from above the screen.
    {.file = "WinCharStarParticle.plist", .texture = "particle_star.png", .maxParticles = 70, .duration = 3.0,
     .angle = 270, .angleVariance = 15, .speed = 160, .speedVariance = 50, .gravityy = -90,
     .particleLifespan = 5, .particleLifespanVariance = 1, .startParticleSize = 34,
     .startParticleSizeVariance = 14, .finishParticleSize = 18, .rotationEnd = 360, .rotationEndVariance = 180,
     .sourcePositionVariancex = 300, .sourcePositionVariancey = 10, .startColor = {1, 0.9, 0.6, 1},
     .startColorVariance = {0, 0.1, 0.3, 0}, .finishColor = {0.96, 0.56, 0.69, 0}},
};

// Item bursts on the character: short, each file its own mix.
struct BurstLook {
    // Goes into the file name, and 10 also selects the wide variant in burst. The numbers need not
    // be consecutive: 2 and 3 have no row.
    int n;
    const char* texture;
    // Used for both ends of a particle's life, with alpha 0 at the finish.
    Rgba colour;
    int count;
    double speed;
    // Switches gravity, lifespan, sizes, spin, colour spread and blending together. It is not
    // derived from the texture name, so a row with the confetti texture must set it too.
    bool confetti;
};
const BurstLook burstLooks[] = {
    {1, "particle_sparkle.png", pink, 70, 280, false}, {4, "particle_star.png", gold, 60, 240, false},
    {5, "particle_heart.png", pink, 40, 200, false},   {6, "particle_sparkle.png", white, 45, 220, false},
    {7, "particle_star.png", lilac, 50, 200, false},   {8, "particle_confetti.png", pink, 70, 260, true},
    {9, "particle_sparkle.png", gold, 55, 230, false}, {10, "particle_confetti.png", gold, 150, 300, true},
};

Emitter burst(const BurstLook& b) {
    const bool wide = b.n == 10; // the background's burst covers the whole scene
    // Speed variance is 35% of the speed: row 1 with 280 gets 98, row 10 with 300 gets 105.
    // Confetti falls harder (-380 against -120) but lives longer (1.6 against 0.9 seconds) and
    // turns about twice, 720 degrees. Its colour spread of 0.4 per channel gives mixed paper
    // colours from one base colour, while the other bursts stay close to theirs.
    return {.file = "DressupPartical_" + std::to_string(b.n) + ".plist", .texture = b.texture, .maxParticles = b.count,
            .duration = wide ? 0.6 : 0.35, .speed = b.speed, .speedVariance = b.speed * 0.35,
            .gravityy = b.confetti ? -380.0 : -120.0, .particleLifespan = b.confetti ? 1.6 : 0.9, .particleLifespanVariance = 0.3,
            .startParticleSize = b.confetti ? 26.0 : 46.0, .startParticleSizeVariance = b.confetti ? 8.0 : 14.0,
            .finishParticleSize = b.confetti ? 20.0 : 6.0, .rotationEnd = b.confetti ? 720.0 : 270.0, .rotationEndVariance = 180,
            .sourcePositionVariancex = wide ? 320.0 : 40.0, .sourcePositionVariancey = wide ? 120.0 : 40.0,
            .startColor = b.colour, .startColorVariance = b.confetti ? Rgba{0.4, 0.4, 0.4, 0} : Rgba{0.05, 0.15, 0.2, 0},
            .finishColor = {b.colour.r, b.colour.g, b.colour.b, 0}, .blendFuncDestination = b.confetti ? 771 : 1};
}

// Makeup: small sparkles (1) and little hearts (2) near the face.
Emitter makeupSparkle(int n) {
    // Any n other than 1 gets the heart look. Gravity is left at 0, so the particles drift
    // straight outwards, and both looks change hue while fading: white to gold, or pink to a
    // deeper pink.
    return {.file = "Makeup_Paritcal_" + std::to_string(n) + ".plist", .texture = n == 1 ? "particle_sparkle.png" : "particle_heart.png",
            .maxParticles = n == 1 ? 35 : 24, .duration = 0.3, .speed = 110, .speedVariance = 40, .particleLifespan = 0.8,
            .particleLifespanVariance = 0.2, .startParticleSize = 30, .startParticleSizeVariance = 10, .finishParticleSize = 4,
            .sourcePositionVariancex = 20, .sourcePositionVariancey = 20, .startColor = n == 1 ? white : pink,
            .startColorVariance = {0, 0.1, 0.1, 0},
            .finishColor = n == 1 ? Rgba{0.96, 0.77, 0.33, 0} : Rgba{0.85, 0.11, 0.38, 0}};
}

// Builds a fresh list on each call: 5 screen rows, 8 bursts, 2 makeup emitters and 5 celebrations,
// 20 in all. File names must differ, as no duplicate is caught here. The tables hold strings that
// may be built at program start, so this should not be called from another file's static
// initialiser.
std::vector<Emitter> emitters() {
    std::vector<Emitter> v(std::begin(screenEmitters), std::end(screenEmitters));
    for (const BurstLook& b : burstLooks) v.push_back(burst(b));
    for (int n = 1; n <= 2; ++n) v.push_back(makeupSparkle(n));
    v.insert(v.end(), std::begin(celebrationEmitters), std::end(celebrationEmitters));
    return v;
}

// Six significant digits drop trailing zeros and rounding noise, so 98.0 becomes "98" and -1 stays
// "-1". The longest result of this format fits easily in 32 characters. The decimal point follows
// the C locale, so a locale with a decimal comma would put commas into the XML.
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// Strings go into the XML unescaped, so a texture name must not contain & or <. The emitter's own
// file name is not part of the text.
std::string plist(const Emitter& e) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // The helpers append to s by reference, so the order of the calls below is the order of the
    // keys in the file.
    auto real = [&](const char* k, double v) { s += std::string("\t<key>") + k + "</key>\n\t<real>" + num(v) + "</real>\n"; };
    auto integer = [&](const char* k, int v) { s += std::string("\t<key>") + k + "</key>\n\t<integer>" + std::to_string(v) + "</integer>\n"; };
    // Writes four keys from one prefix: "startColor" gives startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha.
    auto colour = [&](const char* prefix, const Rgba& c) {
        // The joined name is a temporary that lives until the call returns; real copies it into s,
        // so the pointer is not kept.
        real((std::string(prefix) + "Red").c_str(), c.r);
        real((std::string(prefix) + "Green").c_str(), c.g);
        real((std::string(prefix) + "Blue").c_str(), c.b);
        real((std::string(prefix) + "Alpha").c_str(), c.a);
    };
    // Keys are spelled out by hand. A field added to Emitter has no effect on the file until it
    // gets a line here.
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
    // Only the name is stored, not the image data, so the texture has to be found under this name
    // when the file is loaded.
    s += "\t<key>textureFileName</key>\n\t<string>" + e.texture + "</string>\n";
    s += "</dict>\n</plist>\n";
    return s;
}

} // namespace

// Textures are white (or lightly tinted) so the emitter colours show through.
void paintTexture(const Picture& p, Surface& s) {
    cairo_t* cr = s.cr();
    // Half the shorter side, so shapes scaled by r fit a picture that is not square: 64 by 48
    // gives a centre of 32, 24 and r = 24.
    const double cx = p.w / 2.0, cy = p.h / 2.0, r = std::min(p.w, p.h) / 2.0;
    if (p.words == "glow") {
        softBlob(cr, cx, cy, r, pal::white);
    } else if (p.words == "star") {
        // The faint halo goes first because cairo paints later shapes over earlier ones; the solid
        // star must end up on top.
        softBlob(cr, cx, cy, r, pal::white.alpha(0.35));
        // With r = 32 the points reach 27.52 and the notches 12.16, which leaves room for the halo
        // to show around the tips.
        starPath(cr, cx, cy, r * 0.86, r * 0.38, 5);
        setColour(cr, pal::white);
        cairo_fill(cr);
    } else if (p.words == "sparkle") {
        softBlob(cr, cx, cy, r * 0.6, pal::white.alpha(0.6));
        // Four points with a very small inner radius make a thin glint: with r = 32 they reach
        // 30.72 and the waist is only 4.48.
        starPath(cr, cx, cy, r * 0.96, r * 0.14, 4);
        setColour(cr, pal::white);
        cairo_fill(cr);
    } else if (p.words == "heart") {
        softBlob(cr, cx, cy, r, pal::white.alpha(0.25));
        // Cairo's y grows downwards, so the heart sits slightly below the centre, by 1.6 pixels
        // when r = 32, at a size of 48.
        heartPath(cr, cx, cy + r * 0.05, r * 1.5);
        setColour(cr, pal::white);
        cairo_fill(cr);
    } else { // confetti: a small rounded paper strip
        // Any word not matched above ends here without an error, a misspelt one included. The
        // strip is inset by 2 on each side, so a 32 by 20 picture gets a 28 by 16 strip; sides of
        // 4 or less would leave nothing to draw.
        roundedRect(cr, 2, 2, p.w - 4, p.h - 4, 3);
        setColour(cr, pal::white);
        cairo_fill(cr);
    }
}

std::vector<Job> particleJobs() {
    std::vector<Job> jobs;
    // The temporary list lives until the loop ends and no longer, which is why the job below
    // captures its emitter by copy. A reference would dangle by the time the job runs.
    for (const Emitter& e : emitters()) {
        jobs.push_back({e.file,
                        [e] {
                            // The bytes are the characters alone, with no terminating zero. The
                            // product is marked as not a picture, so its preview stays empty.
                            const std::string text = plist(e);
                            return Product{std::vector<uint8_t>(text.begin(), text.end()), false, {}};
                        },
                        true, 1});
    }
    return jobs;
}

} // namespace contentgen
