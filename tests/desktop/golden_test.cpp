// Golden frames through the software renderer. Regenerate after an intended change with
//     LOOKBOOK_UPDATE_GOLDEN=1 build/bin/desktop_tests --gtest_filter='Golden*'
// and look at the pictures in tests/desktop/golden/ before committing them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "support/desktop_support.h"
#include "frontend/Letterbox.h"
#include "looks/Card.h"
#include "render/sdl/SdlRenderer.h"

using fixtures::image;
using stage::Color4B;

namespace {

// The folder is a macro fixed when the test is built, so an update run writes the very file that a
// later comparison reads.
std::string goldenPath(const std::string& name) { return std::string(LOOKBOOK_GOLDEN_DIR) + "/" + name + ".png"; }

// Small differences (rounding, filtering) pass; a shape moved or a colour lost does not.
void expectMatchesGolden(const stage::Image& got, const std::string& name) {
    std::string path = goldenPath(name);
    const char* update = std::getenv("LOOKBOOK_UPDATE_GOLDEN");
    // Unset, empty and "0" all mean compare. Any other value rewrites the golden and returns
    // before a comparison, so an update run checks only that the PNG could be written.
    if (update && *update && std::string(update) != "0") {
        ASSERT_TRUE(stage::writePng(path, got)) << path;
        std::printf("wrote %s\n", path.c_str());
        return;
    }
    stage::Image want;
    ASSERT_TRUE(stage::decodePng(path, &want)) << "missing golden " << path << " (see the top of this file)";
    // The sizes must agree before the loop below, which walks both pixel buffers with one index
    // taken from the new picture.
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    size_t bad = 0;
    double sum = 0;
    // Four bytes a pixel, of which only red, green and blue are compared; a difference in alpha
    // alone goes unnoticed.
    for (size_t i = 0; i < got.rgba.size(); i += 4) {
        int worst = 0;
        for (int k = 0; k < 3; ++k) {
            int d = std::abs(int(got.rgba[i + k]) - int(want.rgba[i + k]));
            worst = std::max(worst, d);
            sum += d;
        }
        // A pixel counts as bad when its worst channel is off by more than 24 of 255, so a colour
        // change in a single channel is not averaged away by the other two.
        if (worst > 24) ++bad;
    }
    size_t pixels = got.rgba.size() / 4;
    // Two limits work together. At most one pixel in 200 may be bad, which is 585 of the 117000 in
    // a 300 x 390 frame, and this catches local damage. The mean over all channels must stay below
    // 2, which catches a slight shift of the whole picture that makes no single pixel bad.
    EXPECT_LE(bad, pixels / 200) << name << ": " << bad << " of " << pixels << " pixels differ";
    EXPECT_LT(sum / (pixels * 3), 2.0) << name << ": mean difference";
    // HasFailure covers the whole test so far, so an earlier failed expectation also leaves the
    // actual picture in /tmp.
    if (::testing::Test::HasFailure()) stage::writePng(std::string("/tmp/") + name + "-actual.png", got);
}

// A void function of its own because the ASSERT macros return from the function they stand in and
// cannot be used in a constructor, where the pictures are written. A failure ends only this call;
// the constructor goes on.
void writePicture(const std::string& path, const stage::Image& img) { ASSERT_TRUE(stage::writePng(path, img)); }

// Pictures for the scene frame, written into a temporary content folder.
struct Content {
    fixtures::TempDir dir;
    Content() {
        // A vertical gradient that stays within a byte: the last row, 127, gives 181, 185 and 219.
        writePicture(dir.file("sky.png"), image(64, 128, [](int, int y) {
                         return Color4B{(uint8_t)(244 - y / 2), (uint8_t)(143 + y / 3), (uint8_t)(177 + y / 3), 255};
                     }));
        writePicture(dir.file("tile.png"), image(32, 32, [](int x, int y) {
                         bool on = ((x / 8) + (y / 8)) % 2;
                         return on ? Color4B{106, 79, 182, 255} : Color4B{255, 244, 230, 255};
                     }));
        // A band between 20 and 31 pixels from the centre is opaque; both the hole and the corners
        // have alpha 0.
        writePicture(dir.file("ring.png"), image(64, 64, [](int x, int y) {
                         float d = std::hypot(x - 31.5f, y - 31.5f);
                         return Color4B{246, 196, 83, (uint8_t)(d < 20 || d > 31 ? 0 : 255)};
                     }));
        writePicture(dir.file("stripes.png"), image(64, 64, [](int x, int) {
                         return (x / 6) % 2 ? Color4B{128, 203, 196, 255} : Color4B{216, 27, 96, 255};
                     }));
        // Alpha falls in a straight line to 0 at 16 pixels from the centre. The corners lie about
        // 22 pixels out, where the formula goes negative, so max stops it before the cast to an
        // unsigned byte.
        writePicture(dir.file("glow.png"), image(32, 32, [](int x, int y) {
                         float d = std::hypot(x - 15.5f, y - 15.5f) / 16;
                         return Color4B{255, 200, 80, (uint8_t)std::max(0.0f, 255 * (1 - d))};
                     }));
    }
};

} // namespace

// A scene of every kind of node the renderer meets, squeezed for a banner and letterboxed in a window
// wider than the device.
TEST(GoldenFrames, SceneSqueezedAndLetterboxed) {
    Content content;
    auto& d = stage::Director::get();
    d.reset();
    // The temporary folder is the only search path, so the golden does not depend on the content
    // pack's art.
    d.textures().setSearchPath({content.dir.path()});
    auto view = std::make_unique<stage::View>("golden", stage::Size{180, 390});
    // The design height is 320 * 390 / 180, about 693.3, the same shape as the device. ExactFit
    // therefore distorts nothing here, and the squeeze comes only from the scene's own vertical
    // scale further down.
    view->setDesignResolution({320, 320 * 390 / 180.0f}, stage::ResolutionPolicy::ExactFit);
    d.setView(std::move(view));
    stage::Size world = d.visibleSize();

    auto scene = stage::Scene::create();
    auto bg = stage::Sprite::create("sky.png");
    bg->setAnchorPoint({0, 0});
    bg->setScale(world.width / 64, world.height / 128);
    scene->add(std::move(bg));
    auto panel = stage::ColorLayer::create({59, 42, 74, 200}, {240, 120});
    panel->setPosition(40, 60);
    scene->add(std::move(panel));
    auto tile = stage::Sprite::create("tile.png");
    tile->setPosition(90, 120);
    tile->setRotation(20);
    tile->setScale(2);
    tile->setColor({255, 200, 200});
    scene->add(std::move(tile));
    auto timer = stage::ProgressTimer::create("tile.png");
    timer->setType(stage::ProgressTimer::Type::Radial);
    timer->setPercentage(60);
    timer->setPosition(230, 120);
    timer->setScale(2);
    scene->add(std::move(timer));
    auto glow = stage::Sprite::create("glow.png");
    glow->setAdditive(true);
    glow->setPosition(160, 300);
    glow->setScale(4);
    scene->add(std::move(glow));
    // The avatar window: the reel shows only through the ring's hole.
    auto holder = stage::Node::create();
    auto stencil = stage::Sprite::create("ring.png");
    stencil->setPosition(160, 450);
    stencil->setScale(2.5f);
    auto clip = stage::ClippingNode::create(std::move(stencil));
    // Inverted, the clip keeps the reel where the ring is transparent. That holds outside the ring
    // too, but the sizes prevent a leak: the reel's corners reach 64 * 1.6 / 2 * 1.41, about 72
    // units, and the ring's band runs from 50 to 77.5.
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    auto reel = stage::Sprite::create("stripes.png");
    reel->setPosition(160, 450);
    reel->setScale(1.6f);
    clip->add(std::move(reel));
    holder->add(std::move(clip));
    // The same picture at the same place and scale as the stencil, added after the clip so that
    // the band is painted around the hole.
    auto frame = stage::Sprite::create("ring.png");
    frame->setPosition(160, 450);
    frame->setScale(2.5f);
    holder->add(std::move(frame));
    scene->add(std::move(holder));
    // The anchor is the middle of the bottom edge, so the squeeze below pulls the top down and
    // leaves the bottom where it is, as with a banner under the scene.
    scene->setAnchorPoint({0.5f, 0});
    scene->setScaleY(0.9f);
    d.runWithScene(std::move(scene));
    d.step(1.0f / 60);

    stage::DrawList list;
    d.buildDrawList(list);
    stage::SoftwareCanvas canvas(300, 390);
    ASSERT_TRUE(canvas.ok());
    // The device already fills the canvas height at 390, so 120 of the 300 columns are left over
    // for the bars.
    frontend::Letterbox lb = frontend::fitDevice({180, 390}, 300, 390);
    canvas.backend().setOutputRect({lb.x, lb.y, lb.w, lb.h});
    canvas.draw(list, world, {24, 18, 30, 255});
    expectMatchesGolden(canvas.capture(), "scene-squeezed-letterboxed");
    d.reset();
}

// A draw list straight from the renderer's own vocabulary: clip brackets, a non-inverted stencil with
// a soft mask, additive light, vertex colours on untextured triangles.
TEST(GoldenFrames, RawDrawList) {
    auto soft = std::make_shared<stage::Texture>("soft", image(32, 32, [](int x, int y) {
                                                     float d = std::hypot(x - 15.5f, y - 15.5f) / 16;
                                                     return Color4B{255, 255, 255, (uint8_t)std::clamp(255 * (1 - d), 0.0f, 255.0f)};
                                                 }));
    stage::DrawList list;
    // Builds a triangle with no texture, so its texture coordinates can all be zero and the vertex
    // colours alone decide the result.
    auto tri = [](stage::Vec2 a, stage::Vec2 b, stage::Vec2 c, Color4B ca, Color4B cb, Color4B cc) {
        stage::DrawCommand cmd;
        cmd.vertices = {{a, {0, 0}, ca}, {b, {0, 0}, cb}, {c, {0, 0}, cc}};
        return cmd;
    };
    // Two triangles fill the 100 x 100 square. Both have green and blue at the ends of the shared
    // diagonal, so the colours run across it without a seam.
    list.push(tri({0, 0}, {100, 0}, {0, 100}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}));
    list.push(tri({100, 0}, {100, 100}, {0, 100}, {0, 255, 0, 255}, {255, 255, 0, 255}, {0, 0, 255, 255}));
    stage::DrawCommand clip;
    clip.kind = stage::DrawCommand::Kind::ClipBegin;
    clip.clip = {10, 10, 80, 40};
    list.push(clip);
    // What is pushed between StencilBegin and StencilContent forms the mask; what follows up to
    // StencilEnd is drawn through it. The brackets must nest inside the clip's pair.
    stage::DrawCommand begin;
    begin.kind = stage::DrawCommand::Kind::StencilBegin;
    begin.alphaThreshold = 0.3f;
    list.push(begin);
    // Alpha passes 0.3 up to 0.7 of the radius, about 21 units around (50, 30) once 32 pixels are
    // stretched to 60. The circle spans y 9 to 51, so the clip at 10 to 50 just trims it and both
    // limits show in the picture.
    list.quad(soft, stage::Affine::identity(), {20, 0, 60, 60}, {0, 0, 1, 1}, {255, 255, 255, 255});
    stage::DrawCommand content;
    content.kind = stage::DrawCommand::Kind::StencilContent;
    list.push(content);
    // The quad covers the whole square, so its visible shape comes only from the mask and the
    // clip.
    list.quad(nullptr, stage::Affine::identity(), {0, 0, 100, 100}, {0, 0, 1, 1}, {255, 255, 255, 200});
    stage::DrawCommand end;
    end.kind = stage::DrawCommand::Kind::StencilEnd;
    list.push(end);
    stage::DrawCommand clipEnd;
    clipEnd.kind = stage::DrawCommand::Kind::ClipEnd;
    list.push(clipEnd);
    // This light starts at y 50, where the clip rectangle ended, so a clip left open would remove
    // it altogether.
    list.quad(soft, stage::Affine::identity(), {50, 50, 50, 50}, {0, 0, 1, 1}, {255, 120, 40, 255}, stage::Blend::Additive);
    stage::SoftwareCanvas canvas(160, 160);
    ASSERT_TRUE(canvas.ok());
    canvas.draw(list, {100, 100});
    expectMatchesGolden(canvas.capture(), "raw-draw-list");
}

namespace {

// The pictures and fonts a card asks for, drawn small and plain so that the card's own layout is what the
// golden pins (the content pack's art changes on its own schedule).
struct CardContent {
    fixtures::TempDir dir;
    void picture(const std::string& name, int w, int h, const std::function<Color4B(int x, int y)>& fn) {
        writePicture(dir.file(name), image(w, h, fn));
    }
    CardContent() {
        const Color4B clear{0, 0, 0, 0};
        auto none = [clear](int, int) { return clear; };
        for (int m = 1; m <= 10; ++m) picture(stage::format("MakeupItem_%d_0.png", m), 4, 4, none);
        for (int d = 0; d <= 9; ++d) picture(stage::format("DressupItem_%d_0.png", d), 4, 4, none);
        picture("DressupItem_2_1.png", 4, 4, none);
        picture("PlayAreaCharcterEyeBackPart.png", 4, 4, none);
        picture("PlayAreaCharcterHand.png", 4, 4, none);
        picture("PlayAreaBg_7.png", 64, 152, [](int, int y) {
            return Color4B{(uint8_t)(180 - y / 2), (uint8_t)(150 + y / 3), 230, 255};
        });
        // A figure in the character's own 1600 x 2700 frame: a head and a body.
        picture("PlayAreaCharcter.png", 1600, 2700, [clear](int x, int y) {
            // Rows count from the top, so this turns them into height above the bottom edge. The
            // head's lowest point is 2400 - 170 = 2230, exactly where the body stops, and the
            // lowest 300 rows stay empty.
            const int up = 2700 - y;
            if (std::hypot(x - 840, up - 2400) < 170) return Color4B{244, 206, 180, 255};
            if (std::abs(x - 820) < 150 && up > 300 && up < 2230) return Color4B{244, 206, 180, 255};
            return clear;
        });
        picture("DressupItem_2_4.png", 500, 900, [](int x, int y) {
            return (x / 40 + y / 40) % 2 ? Color4B{106, 79, 182, 255} : Color4B{128, 203, 196, 255};
        });
        picture("DressupItem_2_4_2.png", 500, 200, [](int, int) { return Color4B{216, 27, 96, 255}; });
        picture("DressupItem_4_3.png", 420, 300, [](int, int) { return Color4B{120, 70, 40, 255}; });
        picture("MakeupItem_2_2.png", 100, 50, [](int, int) { return Color4B{216, 27, 96, 255}; });
        picture("ScoreStar.png", 44, 44, [clear](int x, int y) {
            return std::hypot(x - 21.5f, y - 21.5f) < 20 ? Color4B{246, 196, 83, 255} : clear;
        });
        // One system font serves under both names. copy_file throws if it is not installed, which
        // fails the test before a card is drawn.
        const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        std::filesystem::copy_file(font, dir.file("BRITANIC.TTF"));
        std::filesystem::copy_file(font, dir.file("ARCO for OSX.otf"));
    }
};

} // namespace

// One card, pinned: the place, the dressed character, the frame, the title, the battle's outcome, the
// date and the score with four stars of five.
TEST(GoldenFrames, LookCard) {
    CardContent content;
    auto& d = stage::Director::get();
    d.reset();
    d.textures().setSearchPath({content.dir.path()});
    looks::Look look;
    // The choices match the coloured pictures written by CardContent: DressupItem_2_4 and
    // DressupItem_4_3, with index 12 for MakeupItem_2_2. A choice without a picture there would
    // need one added.
    look.items[2] = 4;
    look.items[4] = 3;
    look.items[12] = 2;
    look.background = 7;
    look.mode = looks::Mode::Battle;
    look.won = true;
    look.score = 8;
    look.savedMs = 1767268800000;  // 1 January 2026, noon UTC: the same date in every time zone but the farthest
    stage::Image card = looks::drawCard(look);
    ASSERT_EQ(card.width, looks::kCardWidth);
    ASSERT_EQ(card.height, looks::kCardHeight);
    expectMatchesGolden(card, "look-card");
    // The whole figure shows: her picture's box, feet included, stands on the band inside the frame.
    auto root = looks::buildCard(look);
    // Points into the tree that root owns, so root must stay alive until the box has been read.
    // Only direct children are searched; a figure moved deeper into the tree would fail the null
    // check.
    const stage::Node* body = nullptr;
    for (auto& n : root->children())
        if (n->picture() == "PlayAreaCharcter.png") body = n.get();
    ASSERT_NE(body, nullptr);
    const stage::Rect b = body->worldBoundingBox();
    // Y grows upwards here, so the lower edge is held against the top of the band and the upper
    // edge against the frame.
    EXPECT_GE(b.minY(), looks::kCardBandTop);
    EXPECT_LE(b.maxY(), looks::kCardHeight - looks::kCardFrame);
    EXPECT_GE(b.minX(), looks::kCardFrame);
    EXPECT_LE(b.maxX(), looks::kCardWidth - looks::kCardFrame);
    d.reset();
}
