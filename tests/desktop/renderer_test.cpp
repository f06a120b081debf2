// The SDL renderer through the software canvas: what lands on which pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>

#include <unistd.h>
#if defined(__has_include)
#if __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#endif
#endif

#include "support/desktop_support.h"
#include "support/program.h"
#include "support/temp_dir.h"
#include "render/sdl/SdlRenderer.h"

using fixtures::image;
using fixtures::pixel;
using stage::Color4B;
using stage::DrawCommand;
using stage::DrawList;
using stage::Rect;
using stage::Vec2;

namespace {

// A quad as two triangles, world rectangle r, full uv.
DrawCommand quad(std::shared_ptr<stage::Texture> tex, Rect r, Color4B c, stage::Blend blend = stage::Blend::Alpha) {
    DrawCommand cmd;
    cmd.texture = std::move(tex);
    cmd.blend = blend;
    stage::Vertex bl{{r.minX(), r.minY()}, {0, 1}, c}, br{{r.maxX(), r.minY()}, {1, 1}, c},
        tr{{r.maxX(), r.maxY()}, {1, 0}, c}, tl{{r.minX(), r.maxY()}, {0, 0}, c};
    cmd.vertices = {bl, br, tr, bl, tr, tl};
    return cmd;
}

DrawCommand bracket(DrawCommand::Kind k) {
    DrawCommand c;
    c.kind = k;
    return c;
}

DrawCommand clip(Rect r) {
    DrawCommand c = bracket(DrawCommand::Kind::ClipBegin);
    c.clip = r;
    return c;
}

std::shared_ptr<stage::Texture> texture(const std::string& name, stage::Image img) {
    return std::make_shared<stage::Texture>(name, std::move(img));
}

// Renders a world of 50 x 100 units onto 100 x 200 pixels (2 pixels per unit).
stage::Image draw(const DrawList& list, int w = 100, int h = 200, stage::Size world = {50, 100}) {
    stage::SoftwareCanvas canvas(w, h);
    EXPECT_TRUE(canvas.ok());
    canvas.draw(list, world);
    return canvas.capture();
}

bool near(Color4B a, Color4B b, int tol = 6) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

#define EXPECT_COLOR(img, x, y, expected)                                                                      \
    do {                                                                                                       \
        Color4B got_ = pixel(img, x, y);                                                                       \
        EXPECT_TRUE(near(got_, expected)) << "at (" << (x) << ", " << (y) << "): " << int(got_.r) << " "       \
                                          << int(got_.g) << " " << int(got_.b);                              \
    } while (0)

const Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

} // namespace

TEST(SdlRenderer, WorldYPointsUpAndMapsOntoThePixels) {
    DrawList list;
    list.push(quad(nullptr, {0, 0, 50, 10}, kRed));      // the bottom tenth of the world
    list.push(quad(nullptr, {40, 90, 10, 10}, kGreen));  // the top right corner
    stage::Image img = draw(list);
    EXPECT_COLOR(img, 50, 199, kRed);
    EXPECT_COLOR(img, 50, 181, kRed);
    EXPECT_COLOR(img, 50, 178, kBlack);
    EXPECT_COLOR(img, 95, 5, kGreen);
    EXPECT_COLOR(img, 75, 5, kBlack);
    EXPECT_COLOR(img, 5, 5, kBlack);
}

TEST(SdlRenderer, VertexColourTintsAndFadesTextures) {
    auto white = texture("white", image(4, 4, [](int, int) { return Color4B{255, 255, 255, 255}; }));
    auto halfRed = texture("half", image(4, 4, [](int, int) { return Color4B{255, 0, 0, 128}; }));
    DrawList list;
    list.push(quad(white, {0, 0, 25, 100}, {0, 255, 0, 128}));    // tinted green at half opacity
    list.push(quad(halfRed, {25, 0, 25, 100}, {255, 255, 255, 255}));  // the texture's own alpha
    stage::Image img = draw(list);
    EXPECT_COLOR(img, 20, 100, (Color4B{0, 128, 0, 255}));
    EXPECT_COLOR(img, 80, 100, (Color4B{128, 0, 0, 255}));
}

TEST(SdlRenderer, AdditiveBlendAddsLight) {
    DrawList list;
    list.push(quad(nullptr, {0, 0, 50, 100}, kBlue));
    list.push(quad(nullptr, {0, 0, 25, 100}, kRed, stage::Blend::Additive));
    list.push(quad(nullptr, {25, 0, 25, 100}, kRed));
    stage::Image img = draw(list);
    EXPECT_COLOR(img, 20, 100, (Color4B{255, 0, 255, 255}));
    EXPECT_COLOR(img, 80, 100, kRed);
}

TEST(SdlRenderer, ClipRectsNestByIntersectionAndUnwind) {
    DrawList list;
    list.push(clip({0, 0, 30, 100}));
    list.push(clip({20, 0, 30, 100}));
    list.push(quad(nullptr, {0, 0, 50, 100}, kRed));
    list.push(bracket(DrawCommand::Kind::ClipEnd));
    list.push(quad(nullptr, {0, 50, 50, 50}, kGreen));  // inside the outer clip only
    list.push(bracket(DrawCommand::Kind::ClipEnd));
    list.push(quad(nullptr, {45, 0, 5, 10}, kBlue));  // no clip left
    stage::Image img = draw(list);
    EXPECT_COLOR(img, 35, 150, kBlack);
    EXPECT_COLOR(img, 50, 150, kRed);
    EXPECT_COLOR(img, 70, 150, kBlack);
    EXPECT_COLOR(img, 10, 50, kGreen);
    EXPECT_COLOR(img, 70, 50, kBlack);
    EXPECT_COLOR(img, 95, 195, kBlue);
}

// The avatar window: an inverted stencil with threshold 0 shows the content only through the
// stencil's transparent hole (and beyond the stencil's picture), never on its opaque part.
TEST(SdlRenderer, InvertedStencilShowsContentOnlyThroughTheHole) {
    auto ring = texture("ring", image(40, 40, [](int x, int y) {
                            float d = std::hypot(x - 19.5f, y - 19.5f);
                            return Color4B{255, 255, 255, (uint8_t)(d < 10 ? 0 : 255)};
                        }));
    DrawList list;
    list.push(quad(nullptr, {0, 0, 50, 100}, kBlue));
    DrawCommand begin = bracket(DrawCommand::Kind::StencilBegin);
    begin.inverted = true;
    begin.alphaThreshold = 0;
    list.push(begin);
    list.push(quad(ring, {5, 30, 40, 40}, {255, 255, 255, 255}));  // the mask, never drawn itself
    list.push(bracket(DrawCommand::Kind::StencilContent));
    list.push(quad(nullptr, {0, 20, 50, 60}, kGreen));  // the reel, larger than the hole
    list.push(bracket(DrawCommand::Kind::StencilEnd));
    stage::Image img = draw(list);
    // World (25, 50) is the hole's centre: pixel (50, 100).
    EXPECT_COLOR(img, 50, 100, kGreen);
    EXPECT_COLOR(img, 50, 100 - 16, kGreen);
    // On the ring: the background, not the content, and not the mask's white.
    EXPECT_COLOR(img, 50, 100 - 30, kBlue);
    EXPECT_COLOR(img, 20, 100, kBlue);
    // Outside the mask's picture the inverted stencil lets the content through.
    EXPECT_COLOR(img, 5, 100, kGreen);
    // Outside the content: untouched.
    EXPECT_COLOR(img, 50, 190, kBlue);
}

TEST(SdlRenderer, StencilThresholdCutsTheMaskByAlpha) {
    // Alpha rises from left to right; with threshold 0.5 only the right half counts.
    auto ramp = texture("ramp", image(50, 10, [](int x, int) { return Color4B{0, 0, 0, (uint8_t)(x * 255 / 49)}; }));
    DrawList list;
    DrawCommand begin = bracket(DrawCommand::Kind::StencilBegin);
    begin.alphaThreshold = 0.5f;
    list.push(begin);
    list.push(quad(ramp, {0, 0, 50, 100}, {255, 255, 255, 255}));
    list.push(bracket(DrawCommand::Kind::StencilContent));
    list.push(quad(nullptr, {0, 0, 50, 100}, kRed));
    list.push(bracket(DrawCommand::Kind::StencilEnd));
    stage::Image img = draw(list);
    EXPECT_COLOR(img, 30, 100, kBlack);
    EXPECT_COLOR(img, 70, 100, kRed);
    EXPECT_COLOR(img, 99, 100, kRed);
}

TEST(SdlRenderer, NothingSpillsOutsideTheOutputRectangle) {
    stage::SoftwareCanvas canvas(200, 200);
    ASSERT_TRUE(canvas.ok());
    canvas.backend().setOutputRect({50, 0, 100, 200});
    DrawList list;
    list.push(quad(nullptr, {-50, -50, 150, 200}, kRed));  // far larger than the world
    list.push(clip({-10, 0, 20, 100}));                    // a clip reaching past the frame's edge
    list.push(quad(nullptr, {-50, 0, 150, 50}, kGreen));
    list.push(bracket(DrawCommand::Kind::ClipEnd));
    canvas.draw(list, {50, 100});
    stage::Image img = canvas.capture();
    EXPECT_COLOR(img, 49, 50, kBlack);
    EXPECT_COLOR(img, 50, 50, kRed);
    EXPECT_COLOR(img, 149, 50, kRed);
    EXPECT_COLOR(img, 150, 50, kBlack);
    EXPECT_COLOR(img, 60, 150, kGreen);
    EXPECT_COLOR(img, 80, 150, kRed);
}

// Triangles of one texture go to SDL together; upright quads, on the software renderer, are copies.
TEST(SdlRenderer, BatchesByTextureAndUploadsAgainWhenPixelsChange) {
    auto a = texture("a", image(2, 2, [](int, int) { return kRed; }));
    auto b = texture("b", image(2, 2, [](int, int) { return kGreen; }));
    auto tri = [](std::shared_ptr<stage::Texture> t, Rect r) {
        DrawCommand c = quad(std::move(t), r, {255, 255, 255, 255});
        c.vertices.resize(3);  // one triangle: not a quad, so always geometry
        return c;
    };
    stage::SoftwareCanvas canvas(100, 200);
    DrawList list;
    list.push(tri(a, {0, 0, 10, 10}));
    list.push(tri(a, {10, 0, 10, 10}));
    list.push(tri(b, {20, 0, 10, 10}));
    list.push(tri(a, {30, 0, 10, 10}));
    list.push(quad(b, {0, 50, 50, 50}, {255, 255, 255, 255}));
    canvas.draw(list, {50, 100});
    const auto& f = canvas.backend().lastFrame();
    EXPECT_EQ(f.batches, 3u);
    EXPECT_EQ(f.copies, 1u);
    EXPECT_EQ(f.uploads, 2u);
    EXPECT_EQ(f.triangles, 6u);
    EXPECT_COLOR(canvas.capture(), 50, 50, kGreen);
    EXPECT_COLOR(canvas.capture(), 15, 198, kRed);

    // Same frame again: nothing uploaded; new pixels: uploaded once more.
    canvas.draw(list, {50, 100});
    EXPECT_EQ(canvas.backend().lastFrame().uploads, 0u);
    a->replacePixels(image(2, 2, [](int, int) { return kBlue; }));
    canvas.draw(list, {50, 100});
    EXPECT_EQ(canvas.backend().lastFrame().uploads, 1u);
    EXPECT_COLOR(canvas.capture(), 15, 198, kBlue);
}

// Upright quads drawn as copies keep what geometry would show: flips, part of a picture, tint.
TEST(SdlRenderer, CopiedQuadsKeepFlipsSubRectanglesAndTint) {
    auto four = texture("four", image(2, 2, [](int x, int y) { return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : Color4B{255, 255, 255, 255}); }));
    DrawList list;
    list.quad(four, stage::Affine::identity(), {0, 50, 25, 50}, {0, 0, 1, 1}, {255, 255, 255, 255});
    stage::Affine mirror{-1, 0, 0, 1, 50, 0};  // flipped left to right about x = 25
    list.quad(four, mirror, {0, 50, 25, 50}, {0, 0, 1, 1}, {255, 255, 255, 255});
    list.quad(four, stage::Affine::identity(), {0, 0, 25, 50}, {0.5f, 0.5f, 0.5f, 0.5f}, {255, 0, 0, 255});  // white, tinted
    stage::Image img = draw(list);
    EXPECT_COLOR(img, 10, 10, kRed);    // top left of the picture at the top left
    EXPECT_COLOR(img, 40, 10, kGreen);
    EXPECT_COLOR(img, 90, 10, kRed);    // mirrored: red at the right
    EXPECT_COLOR(img, 60, 10, kGreen);
    EXPECT_COLOR(img, 25, 150, kRed);   // the white texel tinted red
}

TEST(SdlRenderer, MissingPicturesDrawThePlaceholder) {
    auto missing = std::make_shared<stage::Texture>("nothing.png", "", stage::Size{64, 64}, true);
    DrawList list;
    list.push(quad(missing, {0, 0, 50, 100}, {255, 255, 255, 255}));
    stage::Image img = draw(list);
    // The checker has both of its colours somewhere.
    bool magenta = false, dark = false;
    for (int y = 0; y < img.height; y += 3)
        for (int x = 0; x < img.width; x += 3) {
            Color4B c = pixel(img, x, y);
            magenta |= c.r > 200 && c.b > 200 && c.g < 60;
            dark |= c.r < 60 && c.g < 60 && c.b < 60;
        }
    EXPECT_TRUE(magenta && dark);
}

// A big picture on a big quad (the dressing room's character): SDL's software rasteriser alone maps
// one half of such a quad wrongly.
TEST(SdlRenderer, LargePicturesMapCorrectlyOnLargeQuads) {
    auto big = texture("big", image(1600, 2700, [](int x, int y) {
                           return x < 800 ? (y < 1350 ? kRed : kBlue) : (y < 1350 ? kGreen : Color4B{255, 255, 0, 255});
                       }));
    DrawList list;
    list.push(quad(big, {-114, 137.33f, 608, 1026}, {255, 255, 255, 255}));
    stage::Image img = draw(list, 540, 1170, {640, 1386.67f});
    auto px = [](float wx, float wy) { return std::pair<int, int>{(int)(wx * 540 / 640), (int)(1170 - wy * 1170 / 1386.67f)}; };
    struct Probe {
        float u, v;  // in the picture, 0..1 from its top left
        Color4B expected;
    } probes[] = {{0.6f, 0.9f, {255, 255, 0, 255}}, {0.9f, 0.6f, {255, 255, 0, 255}}, {0.95f, 0.3f, kGreen},
                  {0.6f, 0.1f, kGreen},           {0.3f, 0.9f, kBlue},              {0.3f, 0.1f, kRed}};
    for (auto& p : probes) {
        auto [x, y] = px(-114 + 608 * p.u, 137.33f + 1026 * (1 - p.v));
        EXPECT_COLOR(img, x, y, p.expected);
    }
}

// One untinted quad of a picture.
static std::unique_ptr<DrawList> oneQuad(std::shared_ptr<stage::Texture> t, Rect r) {
    auto list = std::make_unique<DrawList>();
    list->push(quad(t, r, {255, 255, 255, 255}));
    return list;
}

// A renderer that keeps its uploads holds the only copy of a picture: the decoded pixels go once it has
// uploaded them, and what it draws is the same as a canvas that keeps them, whether the picture was
// decoded at the draw, decoded again after a purge, or decoded (and halved) ahead on the workers for
// this output or a smaller one.
TEST(SdlRenderer, HoldsTheOnlyCopyAndDrawsTheSameWhereverThePixelsCameFrom) {
    testsupport::TempDir dir;
    // 400 x 300 with alpha at the edges: halved once for a 100 x 200 canvas.
    stage::Image picture = image(400, 300, [](int x, int y) {
        return Color4B{uint8_t(x * 5), uint8_t(y * 3), uint8_t(x ^ y), uint8_t(x < 40 ? x * 6 : 255)};
    });
    ASSERT_TRUE(stage::writePng(dir.file("big.png"), picture));
    stage::TextureCache cache;
    cache.setSearchPath({dir.path()});
    auto listOf = [](std::shared_ptr<stage::Texture> t) { return oneQuad(std::move(t), {5, 10, 40, 30}); };
    auto keeping = cache.get("big.png");
    const stage::Image expected = draw(*listOf(keeping));
    EXPECT_TRUE(keeping->isDecoded());  // a canvas keeps what it decoded for the next one
    cache.purgeAll();

    stage::SoftwareCanvas canvas(100, 200);
    canvas.backend().setReleasesPixels(true);
    auto drawn = [&](const std::shared_ptr<stage::Texture>& t) {
        canvas.draw(*listOf(t), {50, 100});
        return canvas.capture().rgba == expected.rgba;
    };
    auto t = cache.get("big.png");
    EXPECT_TRUE(drawn(t));
    EXPECT_FALSE(t->isDecoded());
    canvas.backend().purge();
    EXPECT_TRUE(drawn(t));
    EXPECT_EQ(canvas.backend().lastFrame().uploads, 1u);
    EXPECT_FALSE(t->isDecoded());

    cache.setDecodeAhead(true);
    for (int fit : {200, 60}) {
        cache.purgeAll();
        canvas.backend().purge();
        auto ahead = cache.get("big.png");
        cache.setAheadFit(fit);
        cache.prefetch({"big.png"});
        // The canvas's own slices (which tell the cache its size, 200) or, for the smaller output, the
        // cache's slices taken without an upload.
        for (int tries = 0; tries < 2000 && cache.aheadPending() > 0; ++tries) {
            if (fit == 200)
                canvas.backend().uploadAhead(cache, 1 << 20);
            else
                cache.takeReady(1 << 20);
            if (cache.aheadPending() > 0) usleep(1000);
        }
        EXPECT_EQ(ahead->isDecoded(), fit != 200) << "uploaded ahead and released, fit " << fit;
        EXPECT_TRUE(drawn(ahead)) << fit;
        // Halved ahead for this canvas: uploaded before the draw; for a smaller output: decoded again at
        // the draw.
        EXPECT_EQ(canvas.backend().lastFrame().uploads, fit == 200 ? 0u : 1u) << fit;
    }
}

// A picture shown at its full size is decoded straight into the renderer's texture: it draws as one a
// canvas decodes and keeps, and the texture keeps nothing. A file that fails after its header falls back
// to the usual decode and so to the placeholder, as it does anywhere else.
TEST(SdlRenderer, DecodesWholePicturesStraightIntoItsTextures) {
    testsupport::TempDir dir;
    stage::Image picture = image(90, 70, [](int x, int y) {
        return Color4B{uint8_t(x * 3), uint8_t(y * 5), uint8_t(x ^ y), uint8_t(y < 20 ? y * 12 : 255)};
    });
    ASSERT_TRUE(stage::writePng(dir.file("whole.png"), picture));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(stage::encodePng(picture, &bytes));
    bytes.resize(bytes.size() / 2);
    { std::ofstream(dir.file("cut.png"), std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size()); }
    for (const char* name : {"whole.png", "cut.png"}) {
        stage::TextureCache cache;
        cache.setSearchPath({dir.path()});
        auto listOf = [](std::shared_ptr<stage::Texture> t) { return oneQuad(std::move(t), {5, 10, 45, 35}); };
        const stage::Image expected = draw(*listOf(cache.get(name)));
        cache.purgeAll();
        stage::SoftwareCanvas canvas(100, 200);
        canvas.backend().setReleasesPixels(true);
        auto t = cache.get(name);
        canvas.draw(*listOf(t), {50, 100});
        EXPECT_TRUE(canvas.capture().rgba == expected.rgba) << name;
        EXPECT_EQ(canvas.backend().lastFrame().uploads, 1u) << name;
        // The placeholder of a broken file is kept, like every picture that failed to decode.
        EXPECT_EQ(t->isDecoded(), std::string(name) == "cut.png") << name;
    }
}

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOOKBOOK_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LOOKBOOK_LSAN 1
#endif
#if defined(LOOKBOOK_LSAN)
void lsanDisable() { __lsan_disable(); }
void lsanEnable() { __lsan_enable(); }
#else
void lsanDisable() {}
void lsanEnable() {}
#endif

// A picture with a wide transparent border and, inside, soft edges; one pixel of the border is transparent
// but keeps a colour, so it counts (only zero bytes are left out).
stage::Image bordered() {
    return image(160, 200, [](int x, int y) {
        if (x == 20 && y == 30) return Color4B{90, 40, 10, 0};
        if (x < 60 || x >= 110 || y < 70 || y >= 150) return Color4B{0, 0, 0, 0};
        const int edge = std::min({x - 60, 109 - x, y - 70, 149 - y});
        return Color4B{uint8_t(x * 2), uint8_t(y), uint8_t(x ^ y), uint8_t(std::min(255, 40 + edge * 30))};
    });
}

// The picture drawn turned (so that every renderer rasterises it the same way, cropped or not), through
// a frame that cuts the kept part, and through one that lies in the border, tinted.
std::unique_ptr<DrawList> borderedList(const std::shared_ptr<stage::Texture>& t) {
    auto turned = [](float degrees, Vec2 at) {
        const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
        return stage::Affine{c, s, -s, c, at.x, at.y};
    };
    auto list = std::make_unique<DrawList>();
    list->quad(t, turned(30, {25, 20}), {-16, -20, 32, 40}, {0, 0, 1, 1}, {255, 255, 255, 255});
    list->quad(t, turned(-12, {12, 70}), {0, 0, 20, 24}, {0.3f, 0.4f, 0.45f, 0.4f}, {200, 255, 120, 230});
    list->quad(t, turned(7, {30, 75}), {0, 0, 18, 18}, {0.75f, 0.8f, 0.2f, 0.15f}, {255, 255, 255, 255});
    return list;
}

int largestDifference(const stage::Image& a, const stage::Image& b) {
    if (a.rgba.size() != b.rgba.size()) return 256;
    int most = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return most;
}

} // namespace

// Cropping leaves a picture's zero border out of its texture and cuts the triangles to the part kept. On
// the software renderer (which keeps whole pictures unless told) its rasteriser samples the nearest
// pixel, so a cut triangle may take a neighbour at the edges of flat colours: four blocks of colour show
// that the part kept lands where the whole picture did.
TEST(SdlRenderer, CroppedPicturesDrawAsWholeOnes) {
    auto t = texture("blocks", image(160, 200, [](int x, int y) {
        if (x == 20 && y == 30) return Color4B{90, 40, 10, 0};
        if (x < 60 || x >= 110 || y < 70 || y >= 150) return Color4B{0, 0, 0, 0};
        return x < 85 ? (y < 110 ? kRed : kGreen) : (y < 110 ? kBlue : Color4B{255, 255, 255, 255});
    }));
    auto drawn = [&](bool crops, size_t* bytes) {
        stage::SoftwareCanvas canvas(100, 200);
        canvas.backend().setCropsPictures(crops);
        canvas.draw(*borderedList(t), {50, 100});
        *bytes = canvas.backend().textureBytes();
        return canvas.capture();
    };
    size_t wholeBytes = 0, croppedBytes = 0;
    const stage::Image whole = drawn(false, &wholeBytes), cropped = drawn(true, &croppedBytes);
    EXPECT_EQ(wholeBytes, 160u * 200 * 4);
    // From the coloured border pixel (20, 30) to the blocks' far corner, one zero pixel around.
    EXPECT_EQ(croppedBytes, 92u * 122 * 4);
    int lit = 0, differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x) {
            lit += !(pixel(whole, x, y) == kBlack);
            differ += !(pixel(whole, x, y) == pixel(cropped, x, y));
        }
    EXPECT_GT(lit, 1500);
    EXPECT_LT(differ, lit / 10) << differ << " of " << lit;

    // A picture with nothing but zeros draws nothing, from one pixel.
    auto empty = texture("empty", image(64, 64, [](int, int) { return Color4B{0, 0, 0, 0}; }));
    stage::SoftwareCanvas canvas(100, 200);
    canvas.backend().setCropsPictures(true);
    canvas.draw(*borderedList(empty), {50, 100}, {10, 20, 30, 255});
    EXPECT_EQ(canvas.backend().textureBytes(), 4u);
    const stage::Image shown = canvas.capture();
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 100; x += 7) EXPECT_TRUE(pixel(shown, x, y) == (Color4B{10, 20, 30, 255}));
}

namespace {

// A hidden window's accelerated renderer under Xvfb, drawing into a target of 100 x 200 pixels that is
// read back. The system's GL driver keeps a few small blocks it never frees, from a library SDL unloads
// (so they cannot be matched by name): not ours to check. The renderer's own code is checked by the
// software renderer's tests.
struct WindowRenderer {
    program::XServer x{"400x400x24"};
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* target = nullptr;
    std::string skip;  // why there is no window renderer, when there is none
    WindowRenderer() {
        lsanDisable();
        if (!x.up()) {
            skip = "no X server";
            return;
        }
        setenv("DISPLAY", x.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            skip = SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("renderer test", 0, 0, 100, 200, SDL_WINDOW_HIDDEN);
        if (window) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (sdl) target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 100, 200);
        if (!target) skip = std::string("no accelerated renderer: ") + SDL_GetError();
    }
    ~WindowRenderer() {
        if (target) SDL_DestroyTexture(target);
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        lsanEnable();
    }
    // Clears the target to black, lets `render` draw with a renderer of its own, and reads the target.
    template <class Render>
    stage::Image draw(Render&& render) {
        stage::SdlRenderer renderer(sdl);
        SDL_SetRenderTarget(sdl, target);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        render(renderer);
        stage::Image img;
        img.width = 100;
        img.height = 200;
        img.rgba.resize(100 * 200 * 4);
        EXPECT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), 400), 0) << SDL_GetError();
        return img;
    }
};

} // namespace

// The same on a window's renderer, where cropping is on by default (the software renderer keeps whole
// pictures and gives their zero pages back instead).
TEST(SdlRenderer, CroppedPicturesDrawAsWholeOnesInAWindow) {
    if (!program::haveXvfb()) GTEST_SKIP() << "no Xvfb";
    WindowRenderer w;
    if (!w.skip.empty()) GTEST_SKIP() << w.skip;
    auto t = texture("bordered", bordered());
    auto drawn = [&](std::optional<bool> crops, size_t* bytes) {
        return w.draw([&](stage::SdlRenderer& renderer) {
            if (crops) renderer.setCropsPictures(*crops);
            renderer.render(*borderedList(t), {50, 100});
            *bytes = renderer.textureBytes();
        });
    };
    size_t wholeBytes = 0, croppedBytes = 0;
    const stage::Image whole = drawn(false, &wholeBytes), cropped = drawn(std::nullopt, &croppedBytes);
    EXPECT_EQ(wholeBytes, 160u * 200 * 4);
    EXPECT_EQ(croppedBytes, 92u * 122 * 4);
    EXPECT_LE(largestDifference(whole, cropped), 2);
    EXPECT_NE(pixel(cropped, 50, 160).r, 0) << "the turned picture is drawn";
}

namespace {

// Recoloured pictures: blocks of an outline, a base colour, a shade, a highlight and a half transparent
// edge, 20 x 20 texels each, drawn one texel to a pixel.
stage::Image swatchBlocks() {
    return image(40, 60, [](int x, int y) {
        const int block = (y / 20) * 2 + x / 20;
        const Color4B colours[] = {{20, 14, 18, 255},  {220, 60, 90, 255},  {150, 30, 60, 255},
                                   {250, 246, 248, 255}, {220, 60, 90, 128}, {0, 0, 0, 0}};
        return colours[block];
    });
}

// Three recolours of the blocks, one of them faded and tinted by the vertex colour, and the plain picture.
std::unique_ptr<DrawList> recolouredList(const std::shared_ptr<stage::Texture>& t) {
    auto list = std::make_unique<DrawList>();
    const stage::Affine at = stage::Affine::identity();
    const stage::ColorMatrix blue = stage::ColorMatrix::hueToSwatch({220, 60, 90}, {40, 90, 200});
    const stage::ColorMatrix green = stage::ColorMatrix::hueToSwatch({220, 60, 90}, {60, 170, 70});
    stage::ColorMatrix swap;
    swap.m = {0, 0, 1, 0, 0, 1, 0, 0.1f, 1, 0, 0, 0};
    list->quad(t, at, {0, 70, 20, 30}, {0, 0, 1, 1}, {255, 255, 255, 255}, stage::Blend::Alpha, blue);
    list->quad(t, at, {25, 70, 20, 30}, {0, 0, 1, 1}, {255, 255, 255, 255}, stage::Blend::Alpha, green);
    list->quad(t, at, {0, 35, 20, 30}, {0, 0, 1, 1}, {255, 200, 120, 180}, stage::Blend::Alpha, swap);
    list->quad(t, at, {25, 35, 20, 30}, {0, 0, 1, 1}, {255, 255, 255, 255});
    return list;
}

} // namespace

// The software renderer draws each texel transformed: what the matrix makes of it, blended as ever.
TEST(SdlRenderer, RecolouredPicturesDrawTheirTransformedTexels) {
    auto t = texture("blocks", swatchBlocks());
    stage::SoftwareCanvas canvas(100, 200);
    ASSERT_TRUE(canvas.ok());
    canvas.draw(*recolouredList(t), {50, 100});
    const stage::Image img = canvas.capture();
    const stage::ColorMatrix blue = stage::ColorMatrix::hueToSwatch({220, 60, 90}, {40, 90, 200});
    const stage::Image src = swatchBlocks();
    // The blue quad's top left is pixel (0, 0); the plain one's (50, 70).
    for (int block = 0; block < 5; ++block) {
        const int bx = (block % 2) * 20 + 10, by = (block / 2) * 20 + 10;
        const Color4B texel = pixel(src, bx, by), want = blue.apply(texel);
        const auto over = [](Color4B c) {
            return Color4B{uint8_t(c.r * c.a / 255), uint8_t(c.g * c.a / 255), uint8_t(c.b * c.a / 255), 255};
        };
        SCOPED_TRACE(testing::Message() << "block " << block);
        EXPECT_COLOR(img, bx, by, over(want));
        EXPECT_COLOR(img, 50 + bx, 70 + by, over(texel));
    }
    // The base colour went blue; the outline stayed dark, the highlight light.
    const Color4B base = pixel(img, 30, 10);
    EXPECT_GT(base.b, base.r);
    EXPECT_LT(pixel(img, 10, 10).r, 40);
    EXPECT_GT(pixel(img, 30, 30).g, 220);
    // Drawn again, the recoloured textures are reused; once no longer drawn, they go (the plain one stays).
    canvas.draw(*recolouredList(t), {50, 100});
    EXPECT_EQ(canvas.backend().lastFrame().uploads, 0u);
    EXPECT_EQ(canvas.backend().textureBytes(), 4u * 40 * 60 * 4);
    DrawList plain;
    plain.quad(t, stage::Affine::identity(), {25, 35, 20, 30}, {0, 0, 1, 1}, {255, 255, 255, 255});
    for (int i = 0; i < 250; ++i) canvas.draw(plain, {50, 100});
    EXPECT_EQ(canvas.backend().textureBytes(), 40u * 60 * 4);
}

// Drawn by the software renderer, an item in a swatch shows the swatch itself where the item shows its
// own colour, light swatches and dark, while its outline, shade and highlight keep their order and the
// transparent texels show what is behind; the same picture without a transform draws its own texels.
TEST(SdlRenderer, RecolouredPicturesShowTheSwatchWhereTheItemShowsItsOwnColour) {
    auto t = texture("blocks", swatchBlocks());
    const stage::Image src = swatchBlocks();
    const auto at = [](int block) { return Vec2{float((block % 2) * 20 + 10), float((block / 2) * 20 + 10)}; };
    const auto luma = [](Color4B c) { return 299 * c.r + 587 * c.g + 114 * c.b; };
    DrawList plainList;
    plainList.quad(t, stage::Affine::identity(), {0, 70, 20, 30}, {0, 0, 1, 1}, {255, 255, 255, 255});
    const stage::Image plain = draw(plainList);
    for (int block = 0; block < 4; ++block) {
        const Vec2 p = at(block);
        EXPECT_EQ(pixel(plain, int(p.x), int(p.y)), pixel(src, int(p.x), int(p.y))) << "block " << block;
    }
    const stage::Color3B swatches[] = {{247, 245, 240}, {28, 26, 31}, {255, 228, 92}, {135, 206, 235},
                                       {27, 42, 92},    {212, 175, 55}, {192, 192, 200}};
    for (const stage::Color3B& to : swatches) {
        SCOPED_TRACE(testing::Message() << "swatch " << int(to.r) << "," << int(to.g) << "," << int(to.b));
        DrawList list;
        list.quad(t, stage::Affine::identity(), {0, 70, 20, 30}, {0, 0, 1, 1}, {255, 255, 255, 255},
                  stage::Blend::Alpha, stage::ColorMatrix::hueToSwatch({220, 60, 90}, to));
        const stage::Image img = draw(list);
        const auto px = [&](int block) { return pixel(img, int(at(block).x), int(at(block).y)); };
        EXPECT_TRUE(near(px(1), {to.r, to.g, to.b, 255}, 3)) << int(px(1).r) << " " << int(px(1).g) << " " << int(px(1).b);
        EXPECT_LT(luma(px(0)), luma(px(2))) << "the outline is darker than the shade";
        EXPECT_LT(luma(px(2)), luma(px(1))) << "the shade is darker than the fill";
        EXPECT_GE(luma(px(3)), luma(px(1))) << "the highlight is no darker than the fill";
        EXPECT_EQ(px(5), pixel(plain, int(at(5).x), int(at(5).y))) << "nothing drawn where the picture is clear";
    }
}

// The window's renderer draws recoloured pictures as the software renderer does.
TEST(SdlRenderer, RecolouredPicturesDrawTheSameInAWindow) {
    if (!program::haveXvfb()) GTEST_SKIP() << "no Xvfb";
    WindowRenderer w;
    if (!w.skip.empty()) GTEST_SKIP() << w.skip;
    auto t = texture("blocks", swatchBlocks());
    const stage::Image window = w.draw([&](stage::SdlRenderer& renderer) { renderer.render(*recolouredList(t), {50, 100}); });
    const stage::Image software = draw(*recolouredList(t));
    EXPECT_LE(largestDifference(window, software), 2);
    EXPECT_GT(pixel(window, 30, 10).b, pixel(window, 30, 10).r) << "the recolour is drawn";
}
