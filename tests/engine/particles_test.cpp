// Particle definitions and emitters: parsing property lists (and refusing bad ones), the two emitter
// models, and a finite burst that grows, finishes and removes itself while the director runs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/Log.h"
#include "base/Random.h"
#include "media/Texture.h"
#include "render/DrawList.h"
#include "run/Director.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace stage;

namespace {

// Wraps the entries in the XML header, the document type and a single dict, so a test spells out
// only the keys it is about. The body is inserted as it is, which lets the malformed cases pass
// broken entries through.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n" +
           body + "\n</dict></plist>\n";
}

// std::to_string writes six decimals and no exponent: 1e9 becomes 1000000000.000000, and anything
// finer than a millionth is lost.
std::string real(const char* key, double v) {
    return std::string("<key>") + key + "</key><real>" + std::to_string(v) + "</real>";
}

// A full definition that also mixes value types on purpose: integers, reals, a number held in a
// string (speedVariance), a boolean and an array. The last two sit under keys that no check reads,
// so they show that such entries do not make the parse fail. The timing used by the burst tests
// follows from it: 40 particles over a life of 0.5 s is 80 per second, for 0.25 s.
const std::string kStarBurst = plist(
    "<key>maxParticles</key><integer>40</integer>"
    "<key>duration</key><real>0.25</real>"
    "<key>emitterType</key><real>0</real>"
    "<key>angle</key><real>90</real><key>angleVariance</key><real>30</real>"
    "<key>speed</key><real>120</real><key>speedVariance</key><string>20</string>"
    "<key>gravityx</key><real>0</real><key>gravityy</key><real>-50</real>"
    "<key>radialAcceleration</key><real>0</real><key>radialAccelVariance</key><real>0</real>"
    "<key>tangentialAcceleration</key><real>10</real><key>tangentialAccelVariance</key><real>0</real>"
    "<key>particleLifespan</key><real>0.5</real><key>particleLifespanVariance</key><real>0.1</real>"
    "<key>startParticleSize</key><real>32</real><key>startParticleSizeVariance</key><real>4</real>"
    "<key>finishParticleSize</key><real>8</real><key>finishParticleSizeVariance</key><real>0</real>"
    "<key>rotationStart</key><real>0</real><key>rotationStartVariance</key><real>0</real>"
    "<key>rotationEnd</key><real>180</real><key>rotationEndVariance</key><real>0</real>"
    "<key>sourcePositionx</key><real>160</real><key>sourcePositiony</key><real>240</real>"
    "<key>sourcePositionVariancex</key><real>5</real><key>sourcePositionVariancey</key><real>5</real>"
    "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>"
    "<key>startColorBlue</key><real>0.2</real><key>startColorAlpha</key><real>1</real>"
    "<key>startColorVarianceRed</key><real>0</real><key>startColorVarianceGreen</key><real>0</real>"
    "<key>startColorVarianceBlue</key><real>0</real><key>startColorVarianceAlpha</key><real>0</real>"
    "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>"
    "<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>0</real>"
    "<key>finishColorVarianceRed</key><real>0</real><key>finishColorVarianceGreen</key><real>0</real>"
    "<key>finishColorVarianceBlue</key><real>0</real><key>finishColorVarianceAlpha</key><real>0</real>"
    "<key>maxRadius</key><real>0</real><key>maxRadiusVariance</key><real>0</real>"
    "<key>minRadius</key><real>0</real><key>minRadiusVariance</key><real>0</real>"
    "<key>rotatePerSecond</key><real>0</real><key>rotatePerSecondVariance</key><real>0</real>"
    "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>"
    "<key>textureFileName</key><string>star.png</string>"
    "<key>textureImageData</key><string>H4sIAAAAAAAAA+3BAQ0AAADCoPdPbQ43oAAA</string>"
    "<key>configName</key><string>burst</string>"
    "<key>someFlag</key><true/>"
    "<key>someArray</key><array><real>1</real></array>");

// Gives each test its own folder with one picture, one good definition and one broken one, and
// installs it as the director's search path. The director is shared by the whole process, so both
// ends of a test reset it.
class Particles : public ::testing::Test {
  protected:
    testsupport::TempDir temp{"particles-test"};
    // Must stay declared after temp, because members are initialised in declaration order and this
    // one reads temp's path.
    fs::path dir{temp.path()};
    void SetUp() override {
        Image dot;
        dot.width = dot.height = 8;
        // Four bytes per pixel, all 255: an opaque white square.
        dot.rgba.assign(8 * 8 * 4, 255);
        writePng((dir / "star.png").string(), dot);
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything reads it.
        std::ofstream(dir / "burst.plist") << kStarBurst;
        std::ofstream(dir / "broken.plist") << "<plist><dict><key>maxParticles</key>";
        Director::get().reset();
        Director::get().textures().setSearchPath({dir.string()});
        // The variances draw on the random generator. A fixed seed makes each test see the same
        // particles whichever tests ran before it.
        seedRandom(42);
    }
    void TearDown() override {
        Director::get().reset();
        // Without this, later tests in the process would still search this fixture's folder.
        Director::get().textures().setSearchPath({});
    }
};

} // namespace

TEST(ParticleConfig, ParsesAPropertyList) {
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(ParticleConfig::parse(kStarBurst, &c, &error)) << error;
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.duration, 0.25f);
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_FLOAT_EQ(c.angleVar, 30);
    EXPECT_FLOAT_EQ(c.speedVar, 20); // numbers may come as strings
    EXPECT_EQ(c.gravity, Vec2(0, -50));
    EXPECT_FLOAT_EQ(c.tangentialAccel, 10);
    EXPECT_FLOAT_EQ(c.life, 0.5f);
    EXPECT_FLOAT_EQ(c.lifeVar, 0.1f);
    EXPECT_FLOAT_EQ(c.startSize, 32);
    EXPECT_FLOAT_EQ(c.endSize, 8);
    EXPECT_FLOAT_EQ(c.endSpin, 180);
    EXPECT_EQ(c.sourcePosition, Vec2(160, 240));
    EXPECT_EQ(c.posVar, Vec2(5, 5));
    EXPECT_FLOAT_EQ(c.startColor.g, 0.8f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0);
    EXPECT_EQ(c.blendSrc, 770);
    EXPECT_EQ(c.blendDst, 1);
    EXPECT_EQ(c.textureFile, "star.png");
    // No emission rate given: the pool refills once per life span.
    EXPECT_FLOAT_EQ(c.emissionRate, 40 / 0.5f);

    // Parsed into the same c, which still holds the star burst. The empty textureFile below shows
    // that a successful parse replaces the whole definition instead of merging into it. The error
    // argument is left out here, so it is optional.
    ASSERT_TRUE(ParticleConfig::parse(plist(real("emitterType", 1) + real("maxRadius", 100) +
                                            real("minRadius", 10) + real("rotatePerSecond", 90) +
                                            real("emissionRate", 25) + real("maxParticles", 1e9)),
                                      &c));
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Radius);
    EXPECT_FLOAT_EQ(c.maxRadius, 100);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 90);
    EXPECT_FLOAT_EQ(c.emissionRate, 25);
    EXPECT_EQ(c.maxParticles, 10000); // files are outside input: the pool is bounded
    EXPECT_EQ(c.textureFile, "");
}

// Rows cover broken XML, a broken key and value order, unusable numbers and texture paths that
// leave the content folder. The infinite row matters because common number parsers accept "inf",
// so a check for finite values is needed too. The nested path a/../../b.png goes down one folder
// and up two, so looking only at how a path begins would miss it.
TEST(ParticleConfig, RefusesMalformedDefinitions) {
    const std::pair<const char*, std::string> cases[] = {
        {"not XML", "this is not a property list"},
        {"unclosed", "<plist><dict><key>angle</key><real>3</real>"},
        {"no dict", "<plist version=\"1.0\"><array/></plist>"},
        {"key without value", plist("<key>angle</key>")},
        {"two keys", plist("<key>angle</key><key>speed</key><real>1</real>")},
        {"value without key", plist("<real>1</real>")},
        {"not a number", plist("<key>speed</key><real>fast</real>")},
        {"number as words", plist("<key>speed</key><string>fast</string>")},
        {"infinite", plist("<key>speed</key><real>inf</real>")},
        {"unknown emitter", plist(real("emitterType", 2))},
        {"texture outside", plist("<key>textureFileName</key><string>../../secret.png</string>")},
        {"texture absolute", plist("<key>textureFileName</key><string>/etc/passwd</string>")},
        {"texture nested escape", plist("<key>textureFileName</key><string>a/../../b.png</string>")},
    };
    for (const auto& [name, xml] : cases) {
        SCOPED_TRACE(name);
        ParticleConfig c;
        // A marker that differs from what any row sets, to show below that a refused definition
        // writes nothing into the caller's config.
        c.maxParticles = 7;
        std::string error;
        EXPECT_FALSE(ParticleConfig::parse(xml, &c, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(c.maxParticles, 7); // left untouched
    }
}

// The burst emits for 0.25 s and a particle lives at most 0.5 + 0.1 s, so the last one is gone by
// about 0.85 s, near frame 51. The limit of 120 frames, two seconds, only keeps a burst that fails
// to end from looping forever.
TEST_F(Particles, FiniteBurstGrowsFinishesAndRemovesItself) {
    Director& d = Director::get();
    auto scene = Scene::create();
    Scene* sc = scene.get();
    d.runWithScene(std::move(scene));
    auto owned = ParticleSystem::create("burst.plist");
    // The definition's source position becomes the node's position, and the call after it shows
    // that a caller may still move the emitter.
    EXPECT_EQ(owned->position(), Vec2(160, 240));
    owned->setPosition(100, 100);
    owned->setAutoRemoveOnFinish(true);
    // The scene now owns the emitter, and ps is a plain pointer that is good only until the burst
    // removes itself.
    ParticleSystem* ps = sc->add(std::move(owned));
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->picture(), "star.png");

    size_t peak = 0;
    int framesToPeak = 0;
    bool removed = false;
    for (int frame = 0; frame < 120 && !removed; ++frame) {
        d.step(1.0f / 60);
        removed = sc->childCount() == 0;
        // Leave before the checks below, since ps points to a removed node from here on.
        if (removed) break;
        EXPECT_LE(ps->particleCount(), 40u);
        // The strict comparison records the first frame that reached the peak, not the last one
        // that held it.
        if (ps->particleCount() > peak) peak = ps->particleCount(), framesToPeak = frame;
        // Frame 30 ends after 31 steps, about 0.52 s. Emission has ended by then, but the youngest
        // particles, born near 0.25 s with at least 0.4 s to live, still keep the emitter in the
        // scene.
        if (frame == 30) {
            EXPECT_FALSE(ps->isActive()); // 0.25 s of emission is over
        }
    }
    // 80 per second for 0.25 s, capped by the pool.
    EXPECT_GE(peak, 15u);
    EXPECT_LE(framesToPeak, 20);
    EXPECT_TRUE(removed) << "the finished burst should have removed itself";
}

TEST_F(Particles, StoppedEmitterRestartsAndStopsBeingUpdatedWhenDone) {
    Director& d = Director::get();
    auto scene = Scene::create();
    Scene* sc = scene.get();
    d.runWithScene(std::move(scene));
    ParticleSystem* ps = sc->add(ParticleSystem::create("burst.plist"));
    // Stopped before the first step, so nothing has been emitted yet and the count must stay at
    // zero.
    ps->stopSystem();
    for (int i = 0; i < 10; ++i)
        d.step(1.0f / 60);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_EQ(sc->childCount(), 1u); // not auto-removing: it waits to be restarted

    ps->resetSystem();
    for (int i = 0; i < 10; ++i)
        d.step(1.0f / 60);
    // Ten steps are 1/6 s, or about 13 particles at 80 per second.
    EXPECT_GT(ps->particleCount(), 5u);
    size_t alive = ps->particleCount();

    // Each particle is one textured quad, additive for blendFuncDestination 1.
    DrawList dl;
    ps->emit(dl, Affine::identity(), 255);
    // All particles share a texture and a blend mode, so they go into a single draw command.
    ASSERT_EQ(dl.commands().size(), 1u);
    EXPECT_EQ(dl.commands()[0].blend, Blend::Additive);
    EXPECT_EQ(dl.commands()[0].texture->name(), "star.png");
    EXPECT_EQ(dl.triangleCount(), 2 * alive);

    // One more second outlasts the 0.08 s of emission left plus the longest life of 0.6 s.
    for (int i = 0; i < 60; ++i)
        d.step(1.0f / 60);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isActive());
}

TEST_F(Particles, GravityModeMovesAlongTheAngle) {
    ParticleConfig c;
    c.maxParticles = 1;
    // At 1000 per second the first update already has more than 16 births due, so the single slot
    // fills at once. The life of 10 s then keeps that same particle for the whole test.
    c.emissionRate = 1000;
    c.life = 10;
    c.angle = 90;
    c.speed = 100;
    c.startSize = 10;
    auto ps = ParticleSystem::create(c);
    ps->setPosition(0, 0);
    for (int i = 0; i < 30; ++i)
        ps->update(1.0f / 60); // half a second
    DrawList dl;
    ps->emit(dl, Affine::identity(), 255);
    ASSERT_EQ(dl.triangleCount(), 2u);
    Vec2 centre;
    // A quad is two triangles, six vertices. The two corners on the shared diagonal are counted
    // twice, but they lie opposite each other, so the mean is still the centre.
    for (auto& v : dl.commands()[0].vertices)
        centre += v.pos * (1.0f / 6);
    EXPECT_NEAR(centre.x, 0, 0.01);
    // Straight up at 100 units per second for 0.5 s gives 50. The tolerance of 2 covers a birth
    // partway through the first frame, which is worth at most 100 / 60 = 1.67 units.
    EXPECT_NEAR(centre.y, 50, 2);
    EXPECT_EQ(dl.commands()[0].blend, Blend::Alpha);
}

TEST_F(Particles, RadiusModeCirclesTheSourceWhileTheRadiusShrinks) {
    ParticleConfig c;
    c.mode = ParticleConfig::Mode::Radius;
    c.maxParticles = 1;
    c.emissionRate = 1000;
    c.life = 1;
    c.maxRadius = 100;
    c.minRadius = 0;
    c.rotatePerSecond = 90;
    c.startSize = 4;
    auto ps = ParticleSystem::create(c);
    ps->setPosition(0, 0);
    // Continues the same emitter on each call, so the frames add up: 1, then 1 + 29 = 30.
    auto centreAfter = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            ps->update(1.0f / 60);
        DrawList dl;
        ps->emit(dl, Affine::identity(), 255);
        Vec2 centre;
        for (auto& v : dl.commands().at(0).vertices)
            centre += v.pos * (1.0f / 6);
        return centre;
    };
    Vec2 a = centreAfter(1);
    Vec2 b = centreAfter(29);
    // The radius falls from 100 to 0 over a life of 1 s: about 98 after one frame and 50 after
    // thirty. Only the distance from the source is checked, not the angle.
    EXPECT_NEAR(a.length(), 100, 3);
    EXPECT_NEAR(b.length(), 50, 3);
}

TEST_F(Particles, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    ParticleConfig c;
    c.maxParticles = 1;
    c.emissionRate = 1000;
    c.life = 10;
    c.startSize = 2;
    auto ps = ParticleSystem::create(c);
    ps->setPosition(10, 10);
    ps->update(1.0f / 60);
    // The emitter moves 100 to the right after the birth. Drawn through its new transform, the
    // particle must still come out at (10, 10), so its place relative to the emitter has to shift
    // by -100.
    ps->setPosition(110, 10);
    DrawList dl;
    ps->emit(dl, ps->nodeToParentTransform(), 255);
    Vec2 centre;
    for (auto& v : dl.commands()[0].vertices)
        centre += v.pos * (1.0f / 6);
    EXPECT_NEAR(centre.x, 10, 0.01);
    EXPECT_NEAR(centre.y, 10, 0.01);
}

TEST_F(Particles, SameSeedSameParticles) {
    auto run = [] {
        // Seeds inside the run, overriding the fixture's seed, so both runs start from the same
        // generator state. The positions can then be compared exactly, without a tolerance.
        seedRandom(7);
        auto ps = ParticleSystem::create("burst.plist");
        for (int i = 0; i < 10; ++i)
            ps->update(1.0f / 60);
        DrawList dl;
        ps->emit(dl, Affine::identity(), 255);
        return dl.commands().at(0).vertices;
    };
    auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].pos, b[i].pos);
}

// Emitters of one file share its parsed definition, but a file changed on disk is read again.
TEST_F(Particles, AFileIsParsedOnceUntilItChanges) {
    auto first = ParticleSystem::create("burst.plist");
    auto second = ParticleSystem::create("burst.plist");
    EXPECT_EQ(second->config().maxParticles, first->config().maxParticles);
    EXPECT_EQ(second->picture(), "star.png");
    std::ofstream(dir / "burst.plist") << "<plist><dict><key>maxParticles</key><real>3</real>"
                                          "<key>particleLifespan</key><real>2</real></dict></plist>";
    auto changed = ParticleSystem::create("burst.plist");
    EXPECT_EQ(changed->config().maxParticles, 3);
    // The file was usable a moment ago. The result must be an empty emitter with maxParticles 0,
    // not the earlier definition with 3.
    std::ofstream(dir / "burst.plist") << "<plist><dict>";
    std::vector<std::string> lines;
    auto previous = setLogSink([&](const std::string& l) { lines.push_back(l); });
    auto broken = ParticleSystem::create("burst.plist");
    // The sink writes into the local lines, so the previous one has to be back before that vector
    // goes away.
    setLogSink(previous);
    EXPECT_EQ(broken->config().maxParticles, 0);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(Particles, UnusableFilesGiveAnEmptyEmitterAndOneLogLine) {
    // A file that does not exist, one that does not parse and a path that climbs out of the search
    // folder must all end the same way.
    for (const char* file : {"missing.plist", "broken.plist", "../burst.plist"}) {
        SCOPED_TRACE(file);
        std::vector<std::string> lines;
        auto previous = setLogSink([&](const std::string& l) { lines.push_back(l); });
        auto ps = ParticleSystem::create(file);
        for (int i = 0; i < 10; ++i)
            ps->update(1.0f / 60);
        // Restarting must neither revive the empty emitter nor log again: the one expected line
        // covers creation, the updates and this reset together.
        ps->resetSystem();
        ps->update(0.5f);
        setLogSink(previous);
        EXPECT_EQ(ps->particleCount(), 0u);
        EXPECT_FALSE(ps->isActive());
        EXPECT_EQ(lines.size(), 1u);
    }
}
