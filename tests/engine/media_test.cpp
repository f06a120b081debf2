// Pictures, the texture cache, fonts and the audio backends.
#include <gtest/gtest.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "base/Log.h"
#include "media/Audio.h"
#include "media/Downscale.h"
#include "media/Font.h"
#include "media/Texture.h"
#include "scene/Label.h"

namespace fs = std::filesystem;
using namespace stage;

using enginetest::LogCapture;
using testsupport::TempDir;

namespace {

Image gradient(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[size_t(y * w + x) * 4];
            p[0] = uint8_t(x * 7), p[1] = uint8_t(y * 13), p[2] = uint8_t(x + y), p[3] = uint8_t(255 - x);
        }
    return img;
}

} // namespace

TEST(Png, WriteDecodeRoundTripAndHeaderSize) {
    TempDir dir;
    Image img = gradient(37, 21);
    ASSERT_TRUE(writePng(dir.file("a.png"), img));
    int w = 0, h = 0;
    ASSERT_TRUE(readPngSize(dir.file("a.png"), &w, &h));
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 21);
    Image back;
    ASSERT_TRUE(decodePng(dir.file("a.png"), &back));
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 21);
    EXPECT_TRUE(back.rgba == img.rgba);
}

// Decoding into a caller's rows (a renderer's texture) gives the same pixels, leaves the bytes between
// rows alone, and refuses a size other than the file's.
TEST(Png, DecodesIntoRowsOfTheCallers) {
    TempDir dir;
    Image img = gradient(37, 21);
    ASSERT_TRUE(writePng(dir.file("a.png"), img));
    const size_t pitch = 37 * 4 + 12;
    std::vector<uint8_t> rows(pitch * 21, 0xab);
    ASSERT_TRUE(decodePngInto(dir.file("a.png"), 37, 21, rows.data(), pitch));
    for (int y = 0; y < 21; ++y) {
        const uint8_t* row = rows.data() + size_t(y) * pitch;
        EXPECT_TRUE(std::equal(row, row + 37 * 4, img.rgba.data() + size_t(y) * 37 * 4)) << y;
        EXPECT_TRUE(std::all_of(row + 37 * 4, row + pitch, [](uint8_t b) { return b == 0xab; })) << y;
    }
    struct Case { int w, h; size_t pitch; const char* file; };
    for (const Case& c : {Case{36, 21, pitch, "a.png"}, Case{37, 22, pitch, "a.png"}, Case{37, 21, 37 * 4 - 1, "a.png"},
                          Case{37, 21, pitch, "none.png"}})
        EXPECT_FALSE(decodePngInto(dir.file(c.file), c.w, c.h, rows.data(), c.pitch)) << c.w << "x" << c.h;
}

// The size comes from the header alone: a file whose pixel data is garbage still reports it, and only
// decoding fails (to the placeholder).
TEST(Png, HeaderSizeNeedsNoPixelsAndBadFilesAreRefused) {
    TempDir dir;
    ASSERT_TRUE(writePng(dir.file("a.png"), gradient(300, 200)));
    {
        std::string bytes;
        std::ifstream in(dir.file("a.png"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        bytes.resize(40); // header and IHDR only, no image data
        bytes.append(500, 'x');
        std::ofstream(dir.file("cut.png"), std::ios::binary) << bytes;
    }
    int w = 0, h = 0;
    EXPECT_TRUE(readPngSize(dir.file("cut.png"), &w, &h));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
    Image img;
    EXPECT_FALSE(decodePng(dir.file("cut.png"), &img));

    std::ofstream(dir.file("text.png")) << "not a picture at all, just some words";
    std::ofstream(dir.file("short.png"), std::ios::binary) << "\x89PNG";
    for (const char* bad : {"text.png", "short.png", "absent.png"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(readPngSize(dir.file(bad), &w, &h));
        EXPECT_FALSE(decodePng(dir.file(bad), &img));
    }
}

namespace {
std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
} // namespace

// Every colour type and depth comes out as the RGBA8 pixels beside it (palettes and grey expanded, a
// transparent colour or index made alpha, 16 bits cut to their high byte, interlacing undone), read from
// a file or from memory alike.
TEST(Png, EveryColourTypeDecodesToItsRgba) {
    const std::string dir = ENGINE_TEST_FIXTURES "/pictures/";
    for (const char* name : {"rgba8", "rgba8_interlaced", "rgba16", "rgb8", "rgb16", "rgb8_transparent_colour",
                             "palette", "palette_transparent_index", "gray1", "gray8", "gray16",
                             "gray8_transparent_grey", "gray_alpha8"}) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> want = fileBytes(dir + name + ".rgba");
        ASSERT_EQ(want.size(), 6u * 4 * 4);
        Image fromFile, fromMemory;
        ASSERT_TRUE(decodePng(dir + name + ".png", &fromFile));
        EXPECT_EQ(fromFile.width, 6);
        EXPECT_EQ(fromFile.height, 4);
        EXPECT_TRUE(fromFile.rgba == want);
        ASSERT_TRUE(decodePngData(fileBytes(dir + name + ".png"), &fromMemory));
        EXPECT_TRUE(fromMemory.rgba == want);
    }
}

// Damage after the pixels (the end marker's checksum) loses nothing; damage in them, or a cut, refuses.
TEST(Png, DamageDecidesByWhereItIs) {
    const std::string dir = ENGINE_TEST_FIXTURES "/pictures/";
    const std::vector<uint8_t> good = fileBytes(dir + "rgba8.png");
    Image img;
    std::vector<uint8_t> tail = good;
    tail[tail.size() - 1] ^= 0xff;
    ASSERT_TRUE(decodePngData(tail, &img));
    EXPECT_TRUE(img.rgba == fileBytes(dir + "rgba8.rgba"));
    std::vector<uint8_t> cut(good.begin(), good.begin() + long(good.size() / 2));
    EXPECT_FALSE(decodePngData(cut, &img));
    TempDir temp;
    std::ofstream(temp.file("cut.png"), std::ios::binary).write(reinterpret_cast<const char*>(cut.data()),
                                                                  std::streamsize(cut.size()));
    EXPECT_FALSE(decodePng(temp.file("cut.png"), &img));
}

// A card kept in a database is checked whole before it is shown or exported: one byte changed anywhere,
// a byte missing or one too many is found without decoding.
TEST(Png, CheckedWholeOneChangedByteAnywhereFails) {
    std::vector<uint8_t> good;
    ASSERT_TRUE(encodePng(gradient(5, 4), &good));
    std::string why;
    ASSERT_TRUE(checkPngData(good, &why)) << why;
    for (size_t i = 0; i < good.size(); ++i) {
        std::vector<uint8_t> bad = good;
        bad[i] ^= 0x10;
        EXPECT_FALSE(checkPngData(bad, &why)) << "byte " << i << " of " << good.size();
    }
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(checkPngData(longer, &why));
    EXPECT_EQ(why, "there are bytes after its end");
    EXPECT_FALSE(checkPngData(std::vector<uint8_t>(good.begin(), good.end() - 1), &why));
    EXPECT_EQ(why, "it is cut short");
    EXPECT_FALSE(checkPngData({}, &why));
    EXPECT_EQ(why, "it is not a PNG");
}

TEST(Placeholder, IsAMagentaAndBlackChecker) {
    Image p = placeholderImage();
    ASSERT_EQ(p.width, 64);
    ASSERT_EQ(p.height, 64);
    auto at = [&](int x, int y) { return &p.rgba[size_t(y * 64 + x) * 4]; };
    EXPECT_EQ(at(0, 0)[0], 255);
    EXPECT_EQ(at(0, 0)[2], 255);
    EXPECT_EQ(at(8, 0)[0], 0);
    EXPECT_EQ(at(8, 0)[3], 255);
    EXPECT_EQ(at(8, 8)[0], 255);
}

// Only bytes that are all zero are a border: a transparent pixel that keeps a colour counts.
TEST(Picture, NonZeroBoxIsWhereAnyByteIsSet) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 3>> set;  // x, y, byte of the pixel
        PixelBox box;
    } cases[] = {
        {"all zero", {}, {0, 0, 0, 0}},
        {"one alpha byte", {{3, 4, 3}}, {3, 4, 1, 1}},
        {"a transparent pixel with a colour", {{5, 1, 0}}, {5, 1, 1, 1}},
        {"two corners", {{1, 6, 2}, {8, 2, 3}}, {1, 2, 8, 5}},
        {"the first byte", {{0, 0, 0}}, {0, 0, 1, 1}},
        {"the last byte", {{9, 6, 3}}, {9, 6, 1, 1}},
        {"a row and a column", {{2, 3, 1}, {7, 3, 1}, {4, 0, 2}, {4, 5, 2}}, {2, 0, 6, 6}},
    };
    for (const Case& c : cases) {
        Image img;
        img.width = 10;
        img.height = 7;
        img.rgba.assign(10 * 7 * 4, 0);
        for (auto [x, y, byte] : c.set) img.rgba[size_t(y * 10 + x) * 4 + size_t(byte)] = 9;
        const PixelBox box = nonZeroBox(img);
        EXPECT_EQ(box.empty(), c.box.empty()) << c.what;
        if (!c.box.empty()) {
            EXPECT_TRUE(box.x == c.box.x && box.y == c.box.y && box.w == c.box.w && box.h == c.box.h)
                << c.what << ": " << box.x << " " << box.y << " " << box.w << " " << box.h;
        }
    }
    EXPECT_TRUE(nonZeroBox(Image{}).empty());
}

// The zero pages inside a block go back to the system and still read as zero; pages that hold anything,
// and the partial pages at the block's ends, stay as they were.
TEST(Picture, ZeroPagesGoBackAndReadTheSame) {
#if defined(__linux__)
    const size_t page = size_t(sysconf(_SC_PAGESIZE)), pages = 16;
    auto* block = static_cast<uint8_t*>(mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(block, MAP_FAILED);
    std::fill(block, block + pages * page, uint8_t(0));  // every page resident
    block[100] = 1;                                      // page 0, outside the part handed over
    block[3 * page + page / 2] = 2;
    block[10 * page + page - 1] = 3;
    std::vector<uint8_t> before(block, block + pages * page);
    // From inside page 0 to inside page 15: pages 1 to 14 are whole, of which 3 and 10 hold something.
    EXPECT_EQ(returnZeroPages(block + 50, pages * page - 100), 12 * page);
    std::vector<unsigned char> resident(pages);
    ASSERT_EQ(mincore(block, pages * page, resident.data()), 0);
    for (size_t i = 0; i < pages; ++i) {
        const bool kept = i == 0 || i == 3 || i == 10 || i == 15;
        EXPECT_EQ(resident[i] & 1, kept ? 1 : 0) << "page " << i;
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), block));
    // Written again, a page given back holds what is written.
    block[5 * page] = 7;
    EXPECT_EQ(block[5 * page], 7);
    EXPECT_EQ(block[5 * page + 1], 0);
    munmap(block, pages * page);

    // A heap block reads the same afterwards, whatever its alignment.
    std::vector<uint8_t> heap(40 * page + 123, 0);
    for (size_t i = 0; i < heap.size(); i += 7 * page + 5) heap[i] = uint8_t(i);
    const std::vector<uint8_t> copy = heap;
    EXPECT_GT(returnZeroPages(heap.data() + 1, heap.size() - 1), 0u);
    EXPECT_TRUE(heap == copy);
    EXPECT_EQ(returnZeroPages(nullptr, 1 << 20), 0u);

    // A decoded picture, whole or halved as it is decoded, keeps no zero page: a 1024 x 1024 picture
    // with one coloured row holds a few pages of its 4 MB.
    TempDir dir;
    Image dot;
    dot.width = dot.height = 1024;
    dot.rgba.assign(size_t(1024) * 1024 * 4, 0);
    for (int x = 0; x < 1024; ++x) dot.rgba[(size_t(500) * 1024 + x) * 4 + 1] = 200;
    ASSERT_TRUE(writePng(dir.file("dot.png"), dot));
    auto residentPages = [page](const Image& img) {
        const uintptr_t from = uintptr_t(img.rgba.data()) & ~uintptr_t(page - 1);
        const size_t n = (uintptr_t(img.rgba.data()) + img.rgba.size() - from + page - 1) / page;
        std::vector<unsigned char> in(n);
        if (mincore(reinterpret_cast<void*>(from), n * page, in.data()) != 0) return n;
        return size_t(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
    };
    Image whole, halved;
    ASSERT_TRUE(decodePng(dir.file("dot.png"), &whole));
    EXPECT_LT(residentPages(whole), 16u);
    EXPECT_TRUE(whole.rgba == dot.rgba);
    ASSERT_TRUE(decodePngFitting(dir.file("dot.png"), 300, &halved));
    EXPECT_EQ(halved.width, 512);
    EXPECT_LT(residentPages(halved), 16u);
    EXPECT_TRUE(halved.rgba == halve(dot).rgba);
#else
    GTEST_SKIP() << "no page advice on this system";
#endif
}

TEST(TextureCache, ResolveStaysInsideTheContentFolders) {
    TempDir dir;
    fs::create_directories(fs::path(dir.path()) / "content/sub");
    fs::create_directories(fs::path(dir.path()) / "extra");
    writePng(dir.file("content/a.png"), gradient(2, 2));
    writePng(dir.file("content/sub/b.png"), gradient(2, 2));
    writePng(dir.file("extra/c.png"), gradient(2, 2));
    writePng(dir.file("secret.png"), gradient(2, 2));
    TextureCache cache;
    cache.setSearchPath({dir.file("content"), dir.file("extra")});
    EXPECT_EQ(cache.resolve("a.png"), dir.file("content/a.png"));
    EXPECT_EQ(cache.resolve("sub/b.png"), dir.file("content/sub/b.png"));
    EXPECT_EQ(cache.resolve("c.png"), dir.file("extra/c.png"));
    const std::string bads[] = {
        "../secret.png", "sub/../../secret.png", "..", dir.file("secret.png"), "sub\\..\\..\\secret.png", "",
        "sub",           "missing.png"};
    for (const std::string& bad : bads) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(cache.resolve(bad), "");
    }
    // A name may contain dots, just not a ".." component.
    writePng(dir.file("content/..a.png"), gradient(2, 2));
    EXPECT_NE(cache.resolve("..a.png"), "");
}

TEST(TextureCache, SizeFromHeaderPixelsOnFirstUse) {
    TempDir dir;
    writePng(dir.file("pic.png"), gradient(40, 30));
    TextureCache cache;
    cache.setSearchPath({dir.path()});
    auto t = cache.get("pic.png");
    EXPECT_EQ(t->size(), Size(40, 30));
    EXPECT_FALSE(t->isMissing());
    EXPECT_FALSE(t->isDecoded());
    EXPECT_EQ(cache.get("pic.png"), t);
    EXPECT_EQ(t->pixels().width, 40);
    EXPECT_TRUE(t->isDecoded());
    EXPECT_TRUE(t->pixels().rgba == gradient(40, 30).rgba);
}

TEST(TextureCache, MissingPictureIsAPlaceholderLoggedOnce) {
    TempDir dir;
    std::ofstream(dir.file("broken.png")) << "garbage";
    TextureCache cache;
    cache.setSearchPath({dir.path()});
    LogCapture logs;
    for (int round = 0; round < 3; ++round) {
        auto t = cache.get("nowhere.png");
        auto b = cache.get("broken.png");
        EXPECT_TRUE(t->isMissing());
        EXPECT_EQ(t->size(), Size(64, 64));
        EXPECT_EQ(t->pixels().width, 64);
        EXPECT_EQ(t->pixels().rgba, placeholderImage().rgba);
        EXPECT_TRUE(b->isMissing());
        cache.purgeAll(); // asking again after a purge does not log again
    }
    ASSERT_EQ(logs.lines.size(), 2u);
    EXPECT_NE(logs.lines[0].find("nowhere.png"), std::string::npos);
    EXPECT_NE(logs.lines[1].find("broken.png"), std::string::npos);
    EXPECT_EQ(cache.missingNames(), (std::vector<std::string>{"nowhere.png", "broken.png"}));
}

// Where a picture was found is remembered across purges, but a new search path looks again, and a
// name missing once is found once it appears (after a purge drops its placeholder).
TEST(TextureCache, FoundPicturesAreRememberedPerSearchPath) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    writePng(dir.file("a/pic.png"), gradient(8, 8));
    writePng(dir.file("b/pic.png"), gradient(4, 2));
    TextureCache cache;
    cache.setSearchPath({dir.file("a"), dir.file("b")});
    EXPECT_EQ(cache.get("pic.png")->size(), Size(8, 8));
    cache.purgeAll();
    auto again = cache.get("pic.png");
    EXPECT_EQ(again->size(), Size(8, 8));
    EXPECT_EQ(again->pixels().width, 8);  // decoded anew from where it was found
    cache.setSearchPath({dir.file("b")});
    cache.purgeAll();
    EXPECT_EQ(cache.get("pic.png")->size(), Size(4, 2));

    LogCapture logs;
    EXPECT_TRUE(cache.get("late.png")->isMissing());
    writePng(dir.file("b/late.png"), gradient(6, 6));
    EXPECT_TRUE(cache.get("late.png")->isMissing());  // the table still holds the placeholder
    cache.purgeAll();
    auto late = cache.get("late.png");
    EXPECT_FALSE(late->isMissing());
    EXPECT_EQ(late->size(), Size(6, 6));
    EXPECT_EQ(logs.lines.size(), 1u);
}

TEST(TextureCache, PurgesKeepWhatNodesHold) {
    TempDir dir;
    writePng(dir.file("held.png"), gradient(8, 8));
    writePng(dir.file("loose.png"), gradient(4, 4));
    TextureCache cache;
    cache.setSearchPath({dir.path()});
    std::shared_ptr<Texture> held = cache.get("held.png");
    held->pixels();
    cache.get("loose.png");
    ASSERT_EQ(cache.size(), 2u);

    cache.purgeUnused();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.get("held.png"), held);

    // After a purge of everything the holder keeps its pixels; the next request loads anew.
    cache.purgeAll();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_TRUE(held->isDecoded());
    EXPECT_EQ(held->pixels().width, 8);
    auto again = cache.get("held.png");
    EXPECT_NE(again, held);
    EXPECT_FALSE(again->isDecoded());
    EXPECT_EQ(again->size(), Size(8, 8));
}

// Decoding ahead changes when pixels are decoded, never what they are: taken in bounded slices, at the
// first use if that comes first, and missing names are left for the game to report when it asks.
TEST(TextureCache, DecodingAheadGivesThePixelsADrawWould) {
    TempDir dir;
    for (int i = 0; i < 4; ++i) writePng(dir.file("p" + std::to_string(i) + ".png"), gradient(40 + i, 30));
    std::ofstream(dir.file("broken.png")) << "garbage";
    TextureCache cache;
    cache.setSearchPath({dir.path()});
    LogCapture logs;
    cache.prefetch({"p0.png"});  // off by default: nothing happens
    EXPECT_EQ(cache.aheadPending(), 0u);
    EXPECT_FALSE(cache.get("p0.png")->isDecoded());

    cache.setDecodeAhead(true);
    cache.prefetch({"p0.png", "p1.png", "nowhere.png", "broken.png", "p2.png", "p3.png", "p1.png"});
    EXPECT_EQ(cache.aheadPending(), 4u);
    EXPECT_TRUE(logs.lines.empty());
    EXPECT_TRUE(cache.missingNames().empty());
    // Drawn before the slices reach it: decoded there, the same as ever.
    auto p3 = cache.get("p3.png");
    EXPECT_TRUE(p3->pixels().rgba == gradient(43, 30).rgba);
    std::vector<std::string> taken;
    for (int tries = 0; tries < 2000 && cache.aheadPending() > 0; ++tries) {
        // A budget below one picture still takes one per call.
        for (auto& t : cache.takeReady(1)) taken.push_back(t->name());
        if (cache.aheadPending() > 0) usleep(1000);
    }
    std::sort(taken.begin(), taken.end());  // workers finish in any order
    EXPECT_EQ(taken, (std::vector<std::string>{"p0.png", "p1.png", "p2.png"}));
    for (int i = 0; i < 3; ++i) {
        auto t = cache.get("p" + std::to_string(i) + ".png");
        EXPECT_TRUE(t->isDecoded());
        EXPECT_TRUE(t->pixels().rgba == gradient(40 + i, 30).rgba);
    }
    // A purge drops what was asked for; what nodes still hold keeps its pixels.
    cache.prefetch({"p0.png"});
    EXPECT_EQ(cache.aheadPending(), 0u);
    cache.purgeAll();
    cache.prefetch({"p2.png"});
    cache.purgeAll();
    EXPECT_TRUE(cache.takeReady(1 << 20).empty() || cache.aheadPending() == 0);
    EXPECT_TRUE(logs.lines.empty());
}

TEST(Texture, GeneratedPixelsAndReplacement) {
    Texture t("label:1", gradient(5, 3));
    EXPECT_EQ(t.size(), Size(5, 3));
    EXPECT_TRUE(t.isDecoded());
    uint64_t gen = t.generation();
    t.replacePixels(gradient(9, 4));
    EXPECT_EQ(t.size(), Size(9, 4));
    EXPECT_GT(t.generation(), gen);
    Texture other("label:2", gradient(1, 1));
    EXPECT_NE(t.id(), other.id());
}

// ---- fonts

namespace {
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu";

std::unique_ptr<FontCache> systemFonts() {
    auto fc = std::make_unique<FontCache>();
    fc->setResolver([](const std::string& f) {
        fs::path p = fs::path(kDejaVu) / f;
        return isSafeContentName(f) && fs::exists(p) ? p.string() : std::string();
    });
    return fc;
}

int coveredPixels(const Image& img) {
    int n = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        n += img.rgba[i] > 0;
    return n;
}
} // namespace

TEST(Fonts, MeasureWithARealFont) {
    if (!STAGE_SDL) GTEST_SKIP() << "a core build has no font rasteriser";
    if (!fs::exists(std::string(kDejaVu) + "/DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu fonts";
    auto fc = systemFonts();
    LabelStyle st;
    st.font = "DejaVuSans.ttf";
    st.size = 40;
    Size one = fc->measure("W", st);
    Size three = fc->measure("WWW", st);
    EXPECT_GT(one.width, 20);
    EXPECT_LT(one.width, 60);
    EXPECT_NEAR(three.width, 3 * one.width, 3);
    EXPECT_GT(one.height, 40);
    EXPECT_LT(one.height, 60);
    Size two = fc->measure("W\nW", st);
    EXPECT_NEAR(two.width, one.width, 1);
    EXPECT_GT(two.height, 1.8f * one.height);

    LabelStyle outlined = st;
    outlined.outlineWidth = 3;
    Size o = fc->measure("WWW", outlined);
    EXPECT_FLOAT_EQ(o.width, three.width + 6);
    EXPECT_FLOAT_EQ(o.height, one.height + 6);

    LabelStyle bold = st;
    bold.bold = true;
    EXPECT_GT(fc->measure("WWW", bold).width, three.width);
    EXPECT_EQ(fc->measure("", st).width, 0);
}

TEST(Fonts, RenderMatchesMeasureAndDrawsEachLayer) {
    if (!STAGE_SDL) GTEST_SKIP() << "a core build has no font rasteriser";
    if (!fs::exists(std::string(kDejaVu) + "/DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu fonts";
    auto fc = systemFonts();
    LabelStyle st;
    st.font = "DejaVuSans.ttf";
    st.size = 30;
    st.textColor = {255, 0, 0, 255};
    Size m = fc->measure("Hi", st);
    Image plain = fc->render("Hi", st);
    EXPECT_EQ(plain.width, int(m.width));
    EXPECT_EQ(plain.height, int(m.height));
    int covered = coveredPixels(plain);
    EXPECT_GT(covered, 50);
    // Text colour is baked in: a fully covered pixel is pure red.
    bool sawRed = false;
    for (size_t i = 0; i < plain.rgba.size(); i += 4)
        if (plain.rgba[i + 3] == 255) sawRed = sawRed || (plain.rgba[i] == 255 && plain.rgba[i + 1] == 0);
    EXPECT_TRUE(sawRed);

    st.outlineWidth = 2;
    st.outlineColor = {0, 0, 255, 255};
    Image outlined = fc->render("Hi", st);
    EXPECT_EQ(outlined.width, int(fc->measure("Hi", st).width));
    EXPECT_GT(coveredPixels(outlined), covered);

    st.shadow = true;
    st.shadowOffset = {4, -4};
    st.shadowBlur = 2;
    auto pad = FontCache::padding(st);
    EXPECT_FLOAT_EQ(pad.right, 6);
    EXPECT_FLOAT_EQ(pad.bottom, 6);
    EXPECT_FLOAT_EQ(pad.left, 2);
    Image shadowed = fc->render("Hi", st);
    EXPECT_EQ(shadowed.width, outlined.width + 8);
    EXPECT_EQ(shadowed.height, outlined.height + 8);
    EXPECT_GT(coveredPixels(shadowed), coveredPixels(outlined));

    // A finer raster for big windows keeps the measure.
    fc->setRasterScale(2);
    st.shadow = false;
    Image fine = fc->render("Hi", st);
    EXPECT_NEAR(fine.width, 2 * fc->measure("Hi", st).width, 2);
}

TEST(Fonts, MissingFontFallsBackWithOneLogLine) {
    auto fc = systemFonts();
    LabelStyle st;
    st.font = "BRITANIC.TTF"; // not a system font
    st.size = 24;
    LogCapture logs;
    Size a = fc->measure("Play", st);
    Size b = fc->measure("Play", st);
    Image img = fc->render("Play", st);
    EXPECT_EQ(a, b);
    EXPECT_GT(a.width, 0);
    EXPECT_GT(a.height, 0);
    EXPECT_FALSE(img.empty());
    ASSERT_EQ(logs.lines.size(), 1u);
    // A core build has no rasteriser at all: its one line says that text is estimated.
    EXPECT_NE(logs.lines[0].find(STAGE_SDL ? "BRITANIC.TTF" : "measured by estimate"), std::string::npos);
    // Names that try to leave the folder are simply not found.
    st.font = "../../etc/passwd";
    EXPECT_GT(fc->measure("x", st).width, 0);
}

TEST(Fonts, WithoutAnyFontTextIsEstimatedAndBlank) {
    FontCache fc;
    fc.setResolver([](const std::string&) { return std::string(); });
    fc.setFallbackFont("/nonexistent/NoSuch.ttf");
    LabelStyle st;
    st.font = "ARCO for OSX.otf";
    st.size = 20;
    st.outlineWidth = 2;
    LogCapture logs;
    Size one = fc.measure("ab", st);
    Size two = fc.measure("abab", st);
    EXPECT_GT(one.width, 0);
    EXPECT_GT(two.width, one.width);
    EXPECT_GT(one.height, 20);
    Image img = fc.render("ab", st);
    EXPECT_EQ(img.width, int(std::ceil(one.width)));
    EXPECT_EQ(coveredPixels(img), 0);
    EXPECT_EQ(logs.lines.size(), 1u);
}

namespace {
// Faces whose glyphs are solid boxes (6 x 10 pixels each, outline growing them on every side), so that
// where each layer lands can be read off the raster.
class BoxFaces : public FontRasteriser {
public:
    struct Face : FontFace {
        int outline;
        explicit Face(int o) : outline(o) {}
        int height() const override { return 10 + 2 * outline; }
        int lineSkip() const override { return 12; }
        int width(const std::string& line) const override { return 6 * int(line.size()) + 2 * outline; }
        Image render(const std::string& line, Color4B c) const override {
            Image img;
            img.width = width(line);
            img.height = height();
            for (int i = 0; i < img.width * img.height; ++i)
                img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, 255});
            return img;
        }
    };
    bool start(std::string* why) override {
        *why = "no display";
        return startable;
    }
    std::unique_ptr<FontFace> open(const std::string& path, int, bool, int outline) override {
        opened.push_back(path);
        return path == "box.ttf" ? std::make_unique<Face>(outline) : nullptr;
    }
    bool startable = true;
    std::vector<std::string> opened;
};

Color4B pixel(const Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
} // namespace

TEST(Fonts, LayersComeFromTheRasterisersFaces) {
    auto faces = std::make_shared<BoxFaces>();
    FontCache fc;
    fc.setRasteriser(faces);
    fc.setResolver([](const std::string& f) { return f; });
    LabelStyle st;
    st.font = "box.ttf";
    st.size = 10;
    // Two lines: the wider one's width, one line's height plus one line skip.
    EXPECT_EQ(fc.measure("ab\ncde", st), Size(18, 22));

    // Text in a colour of half alpha over an outline, and a shadow below and to the right.
    st.textColor = {255, 0, 0, 128};
    st.outlineWidth = 1;
    st.outlineColor = {0, 0, 255, 255};
    st.shadow = true;
    st.shadowOffset = {3, -3};
    st.shadowColor = {0, 255, 0, 255};
    Image img = fc.render("ab", st);
    ASSERT_EQ(img.width, 14 + 3);  // 2 glyphs and the outline, then room for the shadow
    ASSERT_EQ(img.height, 12 + 3);
    EXPECT_EQ(pixel(img, 0, 0), Color4B(0, 0, 255, 255));     // outline only
    EXPECT_EQ(pixel(img, 16, 14), Color4B(0, 255, 0, 255));   // shadow only
    Color4B inner = pixel(img, 5, 5);                          // half-alpha red over the blue outline
    EXPECT_EQ(inner.a, 255);
    EXPECT_NEAR(inner.r, 128, 1);
    EXPECT_NEAR(inner.b, 127, 1);

    // A file that does not open falls back to the given font, with one line.
    LogCapture logs;
    st.font = "missing.ttf";
    fc.setFallbackFont("box.ttf");
    EXPECT_EQ(fc.measure("ab", st).height, 12);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("missing.ttf"), std::string::npos);

    // A rasteriser that cannot start leaves text estimated, said once.
    faces->startable = false;
    fc.setRasteriser(faces);
    faces->opened.clear();
    Size est = fc.measure("ab", st);
    EXPECT_EQ(est, fc.measure("ab", st));
    EXPECT_TRUE(faces->opened.empty());
    ASSERT_EQ(logs.lines.size(), 2u);
    EXPECT_NE(logs.lines[1].find("no display"), std::string::npos);
}

// ---- audio

TEST(Audio, RecordingKeepsCallsAndState) {
    RecordingAudio a;
    a.playBackgroundMusic("BGMusic.mp3", true);
    a.setBackgroundMusicVolume(0.3f);
    unsigned tap = a.playEffect("TapSFX2.mp3", false, 1, 0, 1);
    unsigned bell = a.playEffect("BellSfx.mp3", true, 1.5f, -0.5f, 0.8f);
    unsigned tick = a.playEffect("TimeCountDownSFX.mp3", true, 1, 0, 1);
    EXPECT_NE(tap, 0u);
    EXPECT_NE(bell, tap);
    EXPECT_EQ(a.activeLoops().size(), 2u);
    a.stopEffect(bell);
    EXPECT_EQ(a.activeLoops(),
              (std::vector<std::pair<unsigned, std::string>>{{tick, "TimeCountDownSFX.mp3"}}));
    a.setEffectsVolume(0.5f);
    a.stopAllEffects();
    EXPECT_TRUE(a.activeLoops().empty());
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    EXPECT_EQ(a.musicFile(), "BGMusic.mp3");
    EXPECT_FLOAT_EQ(a.backgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(a.effectsVolume(), 0.5f);
    a.stopBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());

    auto calls = a.take();
    EXPECT_TRUE(a.calls().empty());
    std::vector<std::string> ops;
    for (auto& c : calls)
        ops.push_back(c.op);
    EXPECT_EQ(ops,
              (std::vector<std::string>{"playMusic", "musicVolume", "playEffect", "playEffect", "playEffect",
                                        "stopEffect", "effectsVolume", "stopAll", "stopMusic"}));
    EXPECT_TRUE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[1].value, 0.3f);
    EXPECT_EQ(calls[3].file, "BellSfx.mp3");
    EXPECT_FLOAT_EQ(calls[3].pitch, 1.5f);
    EXPECT_FLOAT_EQ(calls[3].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[3].gain, 0.8f);
    EXPECT_EQ(calls[5].id, bell);
    EXPECT_EQ(calls[5].file, "BellSfx.mp3");
}

TEST(Audio, SilentEngineReportsStateAndFreshIds) {
    SilentAudio a;
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.playBackgroundMusic("x.mp3", true);
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    unsigned first = a.playEffect("a.mp3", false, 1, 0, 1);
    EXPECT_GE(first, 1u);
    EXPECT_EQ(a.playEffect("a.mp3", false, 1, 0, 1), first + 1);
}

// Halving for an output: the count for each picture and output size, and the pixels the same whether
// halved at once or step by step from a partly halved copy.
TEST(Downscale, HalvesUntilTheLongerSideFitsTheOutput) {
    struct Case {
        int w, h, longest, halvings;
    } cases[] = {
        {1600, 2700, 0, 0},    {1600, 2700, 2340, 0}, {1600, 2700, 1350, 1}, {1600, 2700, 972, 1},
        {1648, 4494, 972, 2},  {1648, 4494, 2340, 0}, {1648, 4494, 2247, 1}, {3, 4000, 100, 5},
        {64, 64, 32, 1},       {64, 64, 33, 0},       {1, 1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(halvingsToFit(c.w, c.h, c.longest), c.halvings) << c.w << "x" << c.h << " in " << c.longest;
    const Image thin = halve(gradient(3, 1));  // never below one pixel
    EXPECT_EQ(thin.width, 1);
    EXPECT_EQ(thin.height, 1);
    const Image src = gradient(83, 41);
    const Image twice = fitWithin(src, 20);  // 83 -> 41 -> 20
    EXPECT_EQ(twice.width, 20);
    EXPECT_EQ(twice.height, 10);
    EXPECT_TRUE(twice.rgba == halve(halve(src)).rgba);
    EXPECT_TRUE(fitWithin(halve(src), 20).rgba == twice.rgba);
    EXPECT_TRUE(fitWithin(src, 0).rgba == src.rgba);
}

// Halving while the rows are decoded gives the pixels of halving the decoded picture, for odd sizes, a
// picture one pixel high or wide, an interlaced file and no halving at all; a broken file is refused.
TEST(Downscale, HalvingWhileDecodingGivesTheSamePixels) {
    TempDir dir;
    struct Case {
        int w, h, longest;
    } cases[] = {{83, 41, 20}, {84, 42, 21}, {7, 300, 9}, {300, 1, 40}, {1, 97, 10}, {64, 64, 0}, {33, 65, 1}};
    for (const Case& c : cases) {
        const std::string file = dir.file("g.png");
        ASSERT_TRUE(writePng(file, gradient(c.w, c.h)));
        Image full, fitted;
        ASSERT_TRUE(decodePng(file, &full));
        int w = 0, h = 0;
        ASSERT_TRUE(decodePngFitting(file, c.longest, &fitted, &w, &h)) << c.w << "x" << c.h;
        const Image expected = fitWithin(full, c.longest);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(fitted.width, expected.width) << c.w << "x" << c.h << " in " << c.longest;
        EXPECT_EQ(fitted.height, expected.height) << c.w << "x" << c.h << " in " << c.longest;
        EXPECT_TRUE(fitted.rgba == expected.rgba) << c.w << "x" << c.h << " in " << c.longest;
    }
    const std::string interlaced = std::string(ENGINE_TEST_FIXTURES) + "/pictures/rgba8_interlaced.png";
    Image full, fitted;
    ASSERT_TRUE(decodePng(interlaced, &full));
    ASSERT_TRUE(decodePngFitting(interlaced, std::max(full.width, full.height) / 2, &fitted));
    EXPECT_TRUE(fitted.rgba == fitWithin(full, std::max(full.width, full.height) / 2).rgba);

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encodePng(gradient(120, 90), &bytes));
    bytes.resize(bytes.size() / 2);
    { std::ofstream(dir.file("cut.png"), std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size()); }
    EXPECT_FALSE(decodePngFitting(dir.file("cut.png"), 30, &fitted));
    EXPECT_FALSE(decodePngFitting(dir.file("none.png"), 30, &fitted));

    // A texture decodes straight at the halved size only while nothing is decoded, and keeps nothing.
    ASSERT_TRUE(writePng(dir.file("t.png"), gradient(83, 41)));
    TextureCache cache;
    cache.setSearchPath({dir.path()});
    auto t = cache.get("t.png");
    Image out;
    EXPECT_FALSE(t->decodeFitting(200, &out)) << "no halving needed";
    ASSERT_TRUE(t->decodeFitting(20, &out));
    EXPECT_FALSE(t->isDecoded());
    Image reduced;
    EXPECT_TRUE(out.rgba == t->pixelsFor(20, &reduced).rgba);
    EXPECT_FALSE(t->decodeFitting(20, &out)) << "decoded already";
}

// A picture can give up its decoded pixels (a renderer holding its own copy) and decode them again;
// pixels that cannot be decoded again are kept. Pixels decoded ahead already halved serve an output of
// that size as they are and are decoded again in full for a larger one.
TEST(Texture, ReleasedPixelsAreDecodedAgainAndHalvedAheadOnlyWhereTheyFit) {
    TempDir dir;
    const Image big = gradient(160, 90);
    ASSERT_TRUE(writePng(dir.file("big.png"), big));
    std::ofstream(dir.file("bad.png"), std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10", 24);
    TextureCache cache;
    cache.setSearchPath({dir.path()});
    LogCapture logs;

    auto t = cache.get("big.png");
    EXPECT_TRUE(t->pixels().rgba == big.rgba);
    t->releasePixels();
    EXPECT_FALSE(t->isDecoded());
    EXPECT_TRUE(t->pixels().rgba == big.rgba);
    Image reduced;
    EXPECT_TRUE(t->pixelsFor(50, &reduced).rgba == fitWithin(big, 50).rgba);
    EXPECT_TRUE(t->pixels().rgba == big.rgba);  // halving for an output leaves the picture whole

    // Kept: generated, replaced and undecodable pixels, and a missing picture's placeholder.
    Texture generated("label:1", gradient(5, 3));
    generated.releasePixels();
    EXPECT_TRUE(generated.isDecoded());
    auto replaced = cache.get("big.png");
    replaced->replacePixels(gradient(7, 7));
    replaced->releasePixels();
    EXPECT_TRUE(replaced->pixels().rgba == gradient(7, 7).rgba);
    auto bad = cache.get("bad.png");
    EXPECT_EQ(bad->pixels().width, 64);
    bad->releasePixels();
    EXPECT_TRUE(bad->isDecoded());
    EXPECT_EQ(logs.lines.size(), 1u);  // the one failed decode, not one per use

    // Decoded ahead for an output of 50: the halved pixels serve that output, and a larger one (or the
    // whole picture) decodes again.
    cache.purgeAll();
    cache.setDecodeAhead(true);
    cache.setAheadFit(50);
    for (int longest : {50, 90, 0}) {
        cache.purgeAll();
        cache.prefetch({"big.png"});
        std::shared_ptr<Texture> ahead;
        for (int tries = 0; tries < 2000 && !ahead; ++tries) {
            auto ready = cache.takeReady(1 << 20);
            if (!ready.empty())
                ahead = ready.front();
            else
                usleep(1000);
        }
        ASSERT_TRUE(ahead);
        ASSERT_TRUE(ahead->isDecoded());
        Image out;
        EXPECT_TRUE(ahead->pixelsFor(longest, &out).rgba == fitWithin(big, longest).rgba) << longest;
    }
}

// The slices taken per frame: whole pictures, never more than the budget together unless a single one
// is larger than it.
TEST(TextureCache, SlicesTakenAheadKeepToTheirBudget) {
    TempDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back("s" + std::to_string(i) + ".png");
        writePng(dir.file(names.back()), gradient(32, 32));  // 4 KB each decoded
    }
    writePng(dir.file("large.png"), gradient(100, 100));  // 40 KB
    names.push_back("large.png");
    TextureCache cache;
    cache.setSearchPath({dir.path()});
    cache.setDecodeAhead(true);
    cache.prefetch(names);
    size_t slices = 0, taken = 0;
    for (int tries = 0; tries < 4000 && cache.aheadPending() > 0; ++tries) {
        auto ready = cache.takeReady(10000);
        size_t bytes = 0;
        for (auto& t : ready) bytes += t->pixels().rgba.size();
        if (ready.size() > 1) {
            EXPECT_LE(bytes, 10000u);
        }
        slices += !ready.empty();
        taken += ready.size();
        if (cache.aheadPending() > 0) usleep(500);
    }
    EXPECT_EQ(taken, names.size());
    EXPECT_GE(slices, 4u);  // at most two of the small ones a slice, the large one alone
}
