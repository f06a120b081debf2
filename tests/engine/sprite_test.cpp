// Picture nodes: sprites, labels and progress timers, checked through the geometry they emit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "base/Log.h"
#include "media/Font.h"
#include "media/Texture.h"
#include "render/DrawList.h"
#include "run/Director.h"
#include "scene/Label.h"
#include "scene/ProgressTimer.h"
#include "scene/Sprite.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace stage;

namespace {

// Every byte is 200, alpha included, so the picture is a uniform, slightly translucent grey. The
// cast to `size_t` comes first so that the byte count is not computed in `int`.
Image solid(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 200);
    return img;
}

// A content folder with a few pictures, installed as the director's search path.
class PictureNodes : public ::testing::Test {
  protected:
    // Must stay declared before `dir`, which is initialised from it: members are built in
    // declaration order.
    testsupport::TempDir temp{"sprite-test"};
    fs::path dir{temp.path()};
    // The pictures are on disk before the search path names their folder. The second entry is a
    // font folder, since the label tests ask for their font by bare file name.
    void SetUp() override {
        writePng((dir / "bar.png").string(), solid(200, 40));
        writePng((dir / "square.png").string(), solid(100, 100));
        writePng((dir / "small.png").string(), solid(10, 20));
        Director::get().reset();
        Director::get().textures().setSearchPath({dir.string(), "/usr/share/fonts/truetype/dejavu"});
    }
    // The director is shared by the tests in this process, so the path is cleared while the
    // temporary folder still exists; `temp` is destroyed after this returns.
    void TearDown() override {
        Director::get().reset();
        Director::get().textures().setSearchPath({});
    }
};

// Calls `emit` directly with the world transform given, so with the default identity the vertices
// come out in the node's own space, bottom left at (0, 0), whatever its position or scale. The
// draw commands are joined into one list in order, which loses their blend, texture and recolour;
// tests of those fill a DrawList themselves.
std::vector<Vertex> emitted(const Node& n, const Affine& world = Affine::identity(), uint8_t opacity = 255) {
    DrawList dl;
    n.emit(dl, world, opacity);
    std::vector<Vertex> all;
    for (auto& c : dl.commands())
        all.insert(all.end(), c.vertices.begin(), c.vertices.end());
    return all;
}

// Shoelace formula: sums the cross products of neighbouring corners and halves the result. For the
// unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, giving 2 and an area of 1. The
// absolute value makes the winding irrelevant, and an empty list gives 0.
float polygonArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        // The modulo closes the outline by pairing the last corner with the first.
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) * 0.5f;
}

// Each triangle counts as positive, so overlapping ones would be counted twice instead of
// cancelling. The total equals the covered area only while the triangles do not overlap. Leftover
// vertices that make no full triangle are ignored.
float trianglesArea(const std::vector<Vertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        a += polygonArea({v[i].pos, v[i + 1].pos, v[i + 2].pos});
    return a;
}

} // namespace

TEST_F(PictureNodes, SpriteSizeComesFromTheHeaderAndPixelsWait) {
    auto s = Sprite::create("bar.png");
    EXPECT_EQ(s->contentSize(), Size(200, 40));
    EXPECT_EQ(s->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->picture(), "bar.png");
    // Must come before anything that reads the pixels: the size above was known without decoding.
    EXPECT_FALSE(s->texture()->isDecoded());

    s->setPosition(30, 40);
    s->setScale(2);
    s->setPicture("small.png");
    EXPECT_EQ(s->contentSize(), Size(10, 20));
    EXPECT_EQ(s->position(), Vec2(30, 40));
    EXPECT_EQ(s->scale(), 2);
    EXPECT_EQ(s->anchorPoint(), Vec2(0.5f, 0.5f));
    // The 10x20 picture at scale 2 is 20x40, centred on (30, 40) by its anchor, so its corner lies
    // at (30 - 10, 40 - 20). Changing the picture kept the position, scale and anchor and replaced
    // just the size.
    EXPECT_EQ(s->boundingBox(), Rect(20, 20, 20, 40));
}

TEST_F(PictureNodes, SpriteEmitsOneQuadWithColourFlipsAndBlend) {
    auto s = Sprite::create("small.png");
    s->setColor({255, 0, 128});
    // The opacity passed in ends up as the vertex alpha, next to the sprite's own colour.
    auto v = emitted(*s, Affine::identity(), 100);
    // Two triangles. The checks below rely on the vertex order: index 0 is the bottom-left corner
    // and index 2 the top-right.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].color, Color4B(255, 0, 128, 100));
    // Bottom-left corner shows the bottom-left of the picture (v runs down the image).
    EXPECT_EQ(v[0].pos, Vec2(0, 0));
    EXPECT_EQ(v[0].uv, Vec2(0, 1));
    EXPECT_EQ(v[2].pos, Vec2(10, 20));
    EXPECT_EQ(v[2].uv, Vec2(1, 0));

    s->setFlippedX(true);
    s->setFlippedY(true);
    v = emitted(*s);
    // Flipping swaps texture coordinates: with both axes flipped, (0, 1) becomes (1, 0), so each
    // of these corners shows what the opposite one did.
    EXPECT_EQ(v[0].uv, Vec2(1, 0));
    EXPECT_EQ(v[2].uv, Vec2(0, 1));

    DrawList dl;
    s->setAdditive(true);
    s->emit(dl, Affine::identity(), 255);
    ASSERT_EQ(dl.commands().size(), 1u);
    EXPECT_EQ(dl.commands()[0].blend, Blend::Additive);
    EXPECT_EQ(dl.commands()[0].texture, s->texture());
    EXPECT_FALSE(dl.commands()[0].recolour);
    // A fully transparent sprite adds no vertices at all, rather than an invisible quad.
    EXPECT_TRUE(emitted(*s, Affine::identity(), 0).empty());

    // A colour transform travels with the quad; the identity is no transform at all.
    const ColorMatrix m = ColorMatrix::hueToSwatch({200, 40, 60}, {40, 60, 200});
    s->setColorTransform(m);
    // Without this the list would still hold the additive quad, and the count of one below would
    // fail.
    dl.clear();
    s->emit(dl, Affine::identity(), 255);
    ASSERT_EQ(dl.commands().size(), 1u);
    EXPECT_EQ(dl.commands()[0].recolour, m);
    EXPECT_EQ(dl.commands()[0].vertices.size(), 6u);
    s->setColorTransform(ColorMatrix{});
    EXPECT_FALSE(s->colorTransform());
}

TEST_F(PictureNodes, MissingPictureShowsThePlaceholderAndLogsOnce) {
    std::vector<std::string> lines;
    // The sink captures `lines` by reference, so the previous one has to be put back before this
    // test returns. No ASSERT may leave early in between.
    auto previous = setLogSink([&](const std::string& l) { lines.push_back(l); });
    auto a = Sprite::create("DressupItem_9_99.png");
    auto b = Sprite::create("DressupItem_9_99.png");
    // Purging between the second and third request shows that the single log line does not depend
    // on the missing picture staying cached.
    Director::get().textures().purgeAll();
    auto c = Sprite::create("DressupItem_9_99.png");
    setLogSink(previous);
    EXPECT_EQ(a->contentSize(), Size(64, 64));
    EXPECT_TRUE(c->texture()->isMissing());
    EXPECT_EQ(c->texture()->pixels().rgba, placeholderImage().rgba);
    EXPECT_EQ(emitted(*c).size(), 6u); // drawn, visibly
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(PictureNodes, PurgeAllLeavesShownPicturesInPlace) {
    auto s = Sprite::create("square.png");
    // Reading the pixels is what decodes the texture, giving the purges below something they could
    // drop.
    const Image& before = s->texture()->pixels();
    EXPECT_EQ(before.width, 100);
    Director::get().textures().purgeUnused();
    Director::get().textures().purgeAll();
    EXPECT_TRUE(s->texture()->isDecoded());
    EXPECT_EQ(s->texture()->pixels().width, 100);
    // After the purge the cache no longer hands out the sprite's texture, so two textures for one
    // file exist side by side: the decoded one on screen and a new one not yet decoded.
    auto fresh = Sprite::create("square.png");
    EXPECT_NE(fresh->texture(), s->texture());
    EXPECT_FALSE(fresh->texture()->isDecoded());
}

TEST_F(PictureNodes, LabelMeasuresAndCachesItsRaster) {
    auto l = Label::create("Play", "DejaVuSans.ttf", 40);
    EXPECT_EQ(l->anchorPoint(), Vec2(0.5f, 0.5f));
    // A copy taken before the outline is set, so it still measures plain text further down.
    LabelStyle st = l->style();
    EXPECT_EQ(l->contentSize(), Director::get().fonts().measure("Play", st));
    EXPECT_GT(l->contentSize().width, 40);

    auto first = l->raster();
    ASSERT_TRUE(first);
    // `rfind` with position 0 is a prefix test: it can match at the start of the name and nowhere
    // else.
    EXPECT_EQ(first->name().rfind("label:", 0), 0u);
    EXPECT_EQ(l->raster(), first); // same text and style: same raster
    l->setString("Play");
    EXPECT_EQ(l->raster(), first);
    l->setString("Play!");
    EXPECT_NE(l->raster(), first);
    EXPECT_GT(l->contentSize().width, Director::get().fonts().measure("Play", st).width);
    auto second = l->raster();
    l->enableOutline({0, 0, 255, 255}, 3);
    // The text is unchanged here, so the new raster comes from the style alone.
    EXPECT_NE(l->raster(), second);
    EXPECT_EQ(l->contentSize(), Director::get().fonts().measure("Play!", l->style()));

    auto v = emitted(*l);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].pos, Vec2(0, 0));
    EXPECT_EQ(v[2].pos, Vec2(l->contentSize().width, l->contentSize().height));

    l->setString("");
    EXPECT_TRUE(emitted(*l).empty());
}

TEST_F(PictureNodes, BarProgressGeometry) {
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Rect visible; // unit square, y up
    };
    // The rows follow one rule per axis: the extent is the percentage where the rate is 1 and the
    // full side where it is 0, and the start is midpoint * (1 - extent). Growing down at 50 gives
    // height 0.5 starting at 1 * 0.5; from the centre, 0.5 * 0.5 = 0.25. On an axis with rate 0
    // the midpoint has no effect.
    const Case cases[] = {
        // Fills from the left (loading bar, volume bars).
        {{0, 0.5f}, {1, 0}, 0, Rect(0, 0, 0, 1)},
        {{0, 0.5f}, {1, 0}, 50, Rect(0, 0, 0.5f, 1)},
        {{0, 0.5f}, {1, 0}, 100, Rect(0, 0, 1, 1)},
        {{0, 1}, {1, 0}, 50, Rect(0, 0, 0.5f, 1)},
        // Grows down from the top edge (the background wipe, the score light).
        {{0, 1}, {0, 1}, 0, Rect(0, 1, 1, 0)},
        {{0, 1}, {0, 1}, 50, Rect(0, 0.5f, 1, 0.5f)},
        {{0, 1}, {0, 1}, 100, Rect(0, 0, 1, 1)},
        // Grows up from the bottom.
        {{1, 0}, {0, 1}, 50, Rect(0, 0, 1, 0.5f)},
        // From the centre both ways.
        {{0.5f, 0.5f}, {1, 1}, 50, Rect(0.25f, 0.25f, 0.5f, 0.5f)},
        // Out-of-range percentages clamp.
        {{0, 0.5f}, {1, 0}, 150, Rect(0, 0, 1, 1)},
        {{0, 0.5f}, {1, 0}, -5, Rect(0, 0, 0, 1)},
    };
    // One timer serves all the rows, so each row has to set midpoint, rate and percentage afresh.
    auto p = ProgressTimer::create("bar.png");
    p->setType(ProgressTimer::Type::Bar);
    EXPECT_EQ(p->contentSize(), Size(200, 40));
    EXPECT_EQ(p->picture(), "bar.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "midpoint " << c.midpoint.x << "," << c.midpoint.y << " rate "
                                        << c.rate.x << "," << c.rate.y << " at " << c.percent);
        p->setMidpoint(c.midpoint);
        p->setBarChangeRate(c.rate);
        p->setPercentage(c.percent);
        Rect f = p->visibleBarFraction();
        EXPECT_NEAR(f.minX(), c.visible.minX(), 1e-5);
        EXPECT_NEAR(f.minY(), c.visible.minY(), 1e-5);
        EXPECT_NEAR(f.size.width, c.visible.size.width, 1e-5);
        EXPECT_NEAR(f.size.height, c.visible.size.height, 1e-5);
        auto v = emitted(*p);
        // A bar with no width or no height emits nothing, and the vertex checks below would index
        // an empty list.
        if (c.visible.empty()) {
            EXPECT_TRUE(v.empty());
            continue;
        }
        ASSERT_EQ(v.size(), 6u);
        // Corner 0 is the visible part's bottom left, showing the same point of the picture.
        EXPECT_NEAR(v[0].pos.x, c.visible.minX() * 200, 1e-3);
        // Positions scale with the 200x40 picture while texture v runs the other way from y. For
        // the bar growing down at 50, corner 0 has y = 20 and v = 0.5, and corner 2 has y = 40 and
        // v = 0.
        EXPECT_NEAR(v[0].pos.y, c.visible.minY() * 40, 1e-3);
        EXPECT_NEAR(v[0].uv.x, c.visible.minX(), 1e-5);
        EXPECT_NEAR(v[0].uv.y, 1 - c.visible.minY(), 1e-5);
        EXPECT_NEAR(v[2].pos.x, c.visible.maxX() * 200, 1e-3);
        EXPECT_NEAR(v[2].pos.y, c.visible.maxY() * 40, 1e-3);
        EXPECT_NEAR(v[2].uv.y, 1 - c.visible.maxY(), 1e-5);
    }
}

TEST_F(PictureNodes, ReversedBarShowsWhatTheForwardBarHides) {
    auto p = ProgressTimer::create("square.png");
    p->setType(ProgressTimer::Type::Bar);
    p->setMidpoint({0, 0.5f});
    p->setBarChangeRate({1, 0});
    p->setPercentage(30);
    p->setReverseDirection(true);
    // Forward, 30 percent would cover 3000 of the 10000 square units; reversed, the other 7000 are
    // drawn. Comparing areas leaves open how many quads make up the shape.
    EXPECT_NEAR(trianglesArea(emitted(*p)), 0.7f * 100 * 100, 1);
}

TEST_F(PictureNodes, RadialProgressSweepsClockwiseFromTwelve) {
    auto p = ProgressTimer::create("square.png");
    EXPECT_EQ(p->type(), ProgressTimer::Type::Radial);
    p->setMidpoint({0.5f, 0.5f});
    // From the centre of a square, every eighth of a turn uncovers an eighth of the picture.
    for (float pct : {0.0f, 12.5f, 25.0f, 37.5f, 50.0f, 62.5f, 75.0f, 87.5f, 100.0f}) {
        SCOPED_TRACE(pct);
        p->setPercentage(pct);
        auto poly = p->radialPolygon();
        if (pct == 0) {
            EXPECT_TRUE(poly.empty());
            EXPECT_TRUE(emitted(*p).empty());
            continue;
        }
        // The outline starts at the midpoint, then goes to the middle of the top edge, where the
        // sweep begins.
        EXPECT_EQ(poly[0], Vec2(0.5f, 0.5f));
        EXPECT_EQ(poly[1], Vec2(0.5f, 1));
        EXPECT_NEAR(polygonArea(poly), pct / 100, 1e-4);
        auto v = emitted(*p);
        EXPECT_EQ(v.size() % 3, 0u);
        EXPECT_NEAR(trianglesArea(v), pct / 100 * 100 * 100, 0.5);
    }
    // A quarter turn covers the top-right quarter: everything drawn lies there.
    p->setPercentage(25);
    for (const Vertex& v : emitted(*p)) {
        EXPECT_GE(v.pos.x, 50 - 1e-3);
        EXPECT_GE(v.pos.y, 50 - 1e-3);
        // The picture is uncovered in place, not stretched: each vertex samples the point of the
        // picture it lies on.
        EXPECT_NEAR(v.uv.x, v.pos.x / 100, 1e-5);
        EXPECT_NEAR(v.uv.y, 1 - v.pos.y / 100, 1e-5);
    }
    // Reversed it sweeps counter-clockwise: the top-left quarter.
    p->setReverseDirection(true);
    for (const Vertex& v : emitted(*p))
        EXPECT_LE(v.pos.x, 50 + 1e-3);
    // The loop above would also pass with nothing drawn, so the area confirms that a full quarter,
    // 50 * 50, is there.
    EXPECT_NEAR(trianglesArea(emitted(*p)), 2500, 0.5);
}

TEST_F(PictureNodes, ProgressTimerTakesTheSpritesLook) {
    auto sprite = Sprite::create("square.png");
    sprite->setColor({0, 255, 0});
    sprite->setOpacity(128);
    // The sprite is handed over here, so its look has to be set beforehand.
    auto p = ProgressTimer::create(std::move(sprite));
    p->setType(ProgressTimer::Type::Bar);
    p->setMidpoint({0, 0});
    p->setBarChangeRate({1, 1});
    p->setPercentage(100);
    // Full opacity is passed in, so the alpha of 128 can come only from the sprite.
    auto v = emitted(*p, Affine::identity(), 255);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].color, Color4B(0, 255, 0, 128));
}

TEST_F(PictureNodes, LabelShadowDrawsOutsideTheMeasuredBox) {
    auto l = Label::create("Score", "DejaVuSans.ttf", 30);
    Size before = l->contentSize();
    l->enableShadow({0, 0, 0, 128}, {4, -4}, 0);
    EXPECT_EQ(l->contentSize(), before); // the shadow does not change what the label measures
    auto v = emitted(*l);
    ASSERT_EQ(v.size(), 6u);
    // With y up, an offset of (4, -4) pushes the shadow right and down, so the quad grows by 4
    // below the box and 4 past its right edge, while the left and top edges stay.
    EXPECT_EQ(v[0].pos, Vec2(0, -4));
    EXPECT_EQ(v[2].pos, Vec2(before.width + 4, before.height));
    // Whole pixels: estimated text (a core build) measures in fractions.
    EXPECT_EQ(l->raster()->size(), Size(std::ceil(before.width) + 4, std::ceil(before.height) + 4));
}

TEST_F(PictureNodes, FlippedSpriteFlipsTheProgressPicture) {
    auto sprite = Sprite::create("bar.png");
    sprite->setFlippedX(true);
    auto p = ProgressTimer::create(std::move(sprite));
    p->setType(ProgressTimer::Type::Bar);
    p->setMidpoint({0, 0.5f});
    p->setBarChangeRate({1, 0});
    p->setPercentage(25);
    auto v = emitted(*p);
    ASSERT_EQ(v.size(), 6u);
    // The left quarter of the bar shows the right quarter of the mirrored picture.
    EXPECT_NEAR(v[0].pos.x, 0, 1e-4);
    // Mirrored, u is 1 - x: the bar's left edge samples u = 1, and the end of the visible quarter,
    // x = 50 of 200, samples 1 - 0.25 = 0.75.
    EXPECT_NEAR(v[0].uv.x, 1, 1e-5);
    EXPECT_NEAR(v[2].pos.x, 50, 1e-4);
    EXPECT_NEAR(v[2].uv.x, 0.75f, 1e-5);
}
