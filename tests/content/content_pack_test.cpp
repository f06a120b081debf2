// Checks the generated content pack: complete against the names the game asks for, manifest
// true to the files, pictures that decode at the sizes of the size table and put the character's
// layers where they belong, particle files the engine's reader accepts, real MP3 streams of the
// right lengths, and identical bytes from run to run.

#include "Catalogue.h"
#include "model/ItemColours.h"
#include "SizeTable.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <lame/lame.h>
#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace contentgen;

namespace {

std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string readText(const fs::path& p) {
    const auto b = readFile(p);
    return std::string(b.begin(), b.end());
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = pclose(p);
    if (status != 0) out = "FAILED:" + out;
    return out;
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string generatorSum() {
    const std::string s = run("sha256sum " + quoted(CONTENTGEN_BINARY));
    return s.substr(0, s.find(' '));
}

// The pack under test: the one `./run content` made for this very generator, or one made here.
const fs::path& pack() {
    static const fs::path dir = [] {
        const std::string sum = generatorSum();
        const fs::path shared = CONTENT_PACK_DIR;
        auto current = [&](const fs::path& d) {
            return fs::exists(d / "manifest.txt") && fs::exists(d / ".generator") && lines(readText(d / ".generator")).front() == sum;
        };
        if (current(shared)) return shared;
        const fs::path own = fs::path(CONTENT_TEST_DIR) / "pack";
        if (!current(own)) {
            fs::remove_all(own);
            const std::string out = run(quoted(CONTENTGEN_BINARY) + " --out " + quoted(own) + " 2>&1");
            EXPECT_EQ(out.rfind("FAILED", 0), std::string::npos) << out;
            std::ofstream(own / ".generator") << sum << "\n";
        }
        return own;
    }();
    return dir;
}

// The dressing room's catalogue written out again here on purpose: the pack (and the shared header the
// game and the generator read) are checked against these numbers, not against themselves.
struct Category {
    int count;
    Point spot;
};
const Category kOutfit[10] = {{0, {0, 0}},       {20, {779, 1281}}, {21, {779, 1281}}, {21, {779, 1281}}, {20, {822, 2245}},
                              {21, {1145, 1114}}, {20, {784, 220}},  {20, {829, 1559}}, {20, {803, 1533}}, {20, {821, 1801}}};
const Category kMakeup[11] = {{0, {0, 0}},       {28, {842, 2409}}, {22, {838, 2331}}, {21, {844, 2421}},
                              {20, {842, 2421}}, {20, {844, 2419}}, {28, {844, 2298}}, {20, {838, 2143}},
                              {20, {844, 2318}}, {20, {906, 2336}}, {21, {841, 2457}}};
const Point kEyeBackSpot = {839, 2405};
const int kCharacterW = 1600, kCharacterH = 2700;

std::vector<std::string> packNames() { return lines(readText(pack() / "names.txt")); }

std::string fmt(const char* pattern, int a, int b = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// ---- a small PNG reader (8-bit RGB or RGBA, no interlace: what the generator writes) ----

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    uint8_t alpha(int x, int yFromBottom) const { return rgba[(size_t(h - 1 - yFromBottom) * w + x) * 4 + 3]; }
};

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

bool decodePng(const std::vector<uint8_t>& d, Image& img, std::string& why) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (d.size() < 33 || !std::equal(sig, sig + 8, d.begin())) return why = "no PNG signature", false;
    size_t pos = 8;
    int type = -1;
    std::vector<uint8_t> z;
    bool end = false;
    while (pos + 12 <= d.size() && !end) {
        const uint32_t len = be32(&d[pos]);
        const std::string tag(reinterpret_cast<const char*>(&d[pos + 4]), 4);
        if (pos + 12 + len > d.size()) return why = "chunk past the end", false;
        const uint8_t* body = &d[pos + 8];
        if (uint32_t(crc32(crc32(0, &d[pos + 4], 4), body, len)) != be32(body + len)) return why = "bad CRC in " + tag, false;
        if (tag == "IHDR") {
            img.w = int(be32(body));
            img.h = int(be32(body + 4));
            if (body[8] != 8 || body[12] != 0) return why = "unexpected bit depth or interlace", false;
            type = body[9];
        } else if (tag == "IDAT") {
            z.insert(z.end(), body, body + len);
        } else if (tag == "IEND") {
            end = true;
        } else if (tag == "tIME" || tag == "tEXt" || tag == "iTXt" || tag == "zTXt") {
            return why = "chunk " + tag + " makes the file depend on when or where it was made", false;
        }
        pos += 12 + len;
    }
    if (!end || (type != 2 && type != 6)) return why = "missing IEND or unknown colour type", false;
    const int bpp = type == 6 ? 4 : 3;
    const size_t row = size_t(img.w) * bpp;
    std::vector<uint8_t> raw((row + 1) * img.h);
    uLongf rawLen = uLongf(raw.size());
    if (uncompress(raw.data(), &rawLen, z.data(), uLong(z.size())) != Z_OK || rawLen != raw.size()) return why = "image data does not inflate to its size", false;
    std::vector<uint8_t> prev(row, 0), cur(row);
    img.rgba.assign(size_t(img.w) * img.h * 4, 255);
    for (int y = 0; y < img.h; ++y) {
        const uint8_t f = raw[y * (row + 1)];
        const uint8_t* src = &raw[y * (row + 1) + 1];
        for (size_t i = 0; i < row; ++i) {
            const int a = i >= size_t(bpp) ? cur[i - bpp] : 0, b = prev[i], c = i >= size_t(bpp) ? prev[i - bpp] : 0;
            int pred = 0;
            switch (f) {
            case 0: break;
            case 1: pred = a; break;
            case 2: pred = b; break;
            case 3: pred = (a + b) / 2; break;
            case 4: {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default: return why = "bad filter type", false;
            }
            cur[i] = uint8_t(src[i] + pred);
        }
        for (int x = 0; x < img.w; ++x) {
            for (int k = 0; k < bpp; ++k) img.rgba[(size_t(y) * img.w + x) * 4 + k] = cur[size_t(x) * bpp + k];
        }
        std::swap(prev, cur);
    }
    return true;
}

Image load(const std::string& name) {
    Image img;
    std::string why;
    EXPECT_TRUE(decodePng(readFile(pack() / name), img, why)) << name << ": " << why;
    return img;
}

bool allTransparent(const Image& img) {
    for (size_t i = 3; i < img.rgba.size(); i += 4) {
        if (img.rgba[i] != 0) return false;
    }
    return true;
}

// ---- MP3 frames ----

// Counts MPEG-1 Layer III frames; returns the duration in seconds, or -1 when the stream is broken.
double mp3Seconds(const std::vector<uint8_t>& d, int& sampleRate) {
    static const int kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int rates[4] = {44100, 48000, 32000, 0};
    size_t pos = 0;
    if (d.size() > 10 && d[0] == 'I' && d[1] == 'D' && d[2] == '3') {
        pos = 10 + (size_t(d[6] & 127) << 21 | size_t(d[7] & 127) << 14 | size_t(d[8] & 127) << 7 | size_t(d[9] & 127));
    }
    long frames = 0;
    while (pos + 4 <= d.size()) {
        if (d[pos] != 0xFF || (d[pos + 1] & 0xFE) != 0xFA) return -1; // MPEG-1 Layer III sync
        const int br = kbps[d[pos + 2] >> 4], sr = rates[(d[pos + 2] >> 2) & 3], pad = (d[pos + 2] >> 1) & 1;
        if (!br || !sr) return -1;
        sampleRate = sr;
        pos += size_t(144 * br * 1000 / sr + pad);
        ++frames;
    }
    return frames * 1152.0 / sampleRate;
}

// Decodes a whole MP3 into mono samples in [-1, 1].
std::vector<float> decodeMp3(std::vector<uint8_t> bytes) {
    hip_t hip = hip_decode_init();
    std::vector<float> out;
    std::vector<short> left(1152 * 64), right(left.size());
    for (size_t pos = 0; pos < bytes.size(); pos += 1024) {
        const size_t len = std::min<size_t>(1024, bytes.size() - pos);
        const int n = hip_decode(hip, bytes.data() + pos, len, left.data(), right.data());
        for (int i = 0; i < n; ++i) out.push_back(left[size_t(i)] / 32768.0f);
    }
    for (int n; (n = hip_decode(hip, bytes.data(), 0, left.data(), right.data())) > 0;) {
        for (int i = 0; i < n; ++i) out.push_back(left[size_t(i)] / 32768.0f);
    }
    hip_decode_exit(hip);
    return out;
}

const std::set<std::string> plistKeys = {
    "maxParticles", "duration", "emitterType", "angle", "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
    "radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance", "particleLifespan",
    "particleLifespanVariance", "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
    "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance", "sourcePositionx", "sourcePositiony",
    "sourcePositionVariancex", "sourcePositionVariancey", "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha", "finishColorRed",
    "finishColorGreen", "finishColorBlue", "finishColorAlpha", "finishColorVarianceRed", "finishColorVarianceGreen",
    "finishColorVarianceBlue", "finishColorVarianceAlpha", "maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance",
    "rotatePerSecond", "rotatePerSecondVariance", "blendFuncSource", "blendFuncDestination", "textureFileName"};

} // namespace

TEST(ContentPack, NamesCoverEveryPictureSoundParticleAndFontTheGameAsksFor) {
    const auto names = packNames();
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "duplicate names";
    for (const std::string& n : names) EXPECT_TRUE(fs::is_regular_file(pack() / n)) << n << " is listed but missing";

    // Expansions of the formats, with the item counts of the test's own copy of the catalogue.
    std::set<std::string> expected = {"BRITANIC.TTF", "ARCO for OSX.otf", "PlayAreaCharcter.png", "PlayAreaCharcterHand.png",
                                      "PlayAreaCharcterNotSkin.png", "PlayAreaCharcterEyeBackPart.png", "PlayAreaSubPenalThumb_0_0.png",
                                      "Tool Entry & Exit 1.mp3", "pop up Window open.mp3", "BG.mp3", "BGMusic.mp3", "LS_Level_Popup.png", "Transprant_Image.png"};
    for (int d = 1; d <= 9; ++d) {
        for (int l = 0; l <= kOutfit[d].count; ++l) expected.insert(fmt("DressupItem_%d_%d.png", d, l));
        for (int l = 1; l <= kOutfit[d].count; ++l) expected.insert(fmt("PlayAreaSubPenalThumb_%d_%d.png", d, l));
    }
    for (int m = 1; m <= 10; ++m) {
        for (int l = 0; l <= kMakeup[m].count; ++l) expected.insert(fmt("MakeupItem_%d_%d.png", m, l));
        for (int l = 1; l <= kMakeup[m].count; ++l) expected.insert(fmt("PlayAreaSubPenalThumb_%d_%d.png", 10 + m, l));
    }
    for (int l : {1, 3, 11}) expected.insert(fmt("DressupItem_1_%d_2.png", l));
    for (int l = 1; l <= 21; ++l) expected.insert(fmt("DressupItem_2_%d_2.png", l));
    for (int l : {7, 13, 14, 16, 17, 20, 21}) expected.insert(fmt("DressupItem_3_%d_2.png", l));
    for (int i = 1; i <= 10; ++i) {
        for (int s = 1; s <= 2; ++s) {
            expected.insert(fmt("DressupPenalThumb_%d_%d.png", i, s));
            expected.insert(fmt("MakeupPenalThumb_%d_%d.png", i, s));
        }
    }
    for (int i = 1; i <= 15; ++i) expected.insert(fmt("Avatar_%d.png", i));
    for (int i = 1; i <= 12; ++i) expected.insert(fmt("Avatar_P_%d.png", i));
    for (int i = 0; i <= 13; ++i) expected.insert(fmt("Profile_Tag_%d.png", i));
    for (int i = 1; i <= 27; ++i) expected.insert(fmt("PlayAreaBg_%d.png", i));
    for (int i = 1; i <= 5; ++i) expected.insert(fmt("Winner_Word_%d.png", i));
    for (int i = 1; i <= 3; ++i) expected.insert(fmt("Bettle_CompareBtn_%d.png", i));
    for (int i = 1; i <= 4; ++i) {
        expected.insert(fmt("Loading_Img_%d.png", i));
        expected.insert(fmt("Loading_Ads_Img_%d.png", i));
        expected.insert(fmt("loading_%02d_lumivo.png", i));
    }
    for (int i : {1, 4, 5, 6, 7, 8, 9, 10}) expected.insert(fmt("DressupPartical_%d.plist", i));
    for (int i : {1, 2}) {
        expected.insert(fmt("Makeup_Paritcal_%d.plist", i));
        expected.insert(fmt("TimeUPPopupBtnAnm_%d.png", i));
        expected.insert(fmt("QuitPopupBtn_%d.png", i));
        expected.insert(fmt("Connect_Progress_%d.png", i));
    }
    const std::set<std::string> listed(names.begin(), names.end());
    for (const std::string& n : expected) EXPECT_TRUE(listed.count(n)) << n << " is not in names.txt";
    // Licence texts travel beside the fonts but are not names the game asks for.
    for (const char* font : {"BRITANIC.TTF", "ARCO for OSX.otf"}) {
        EXPECT_TRUE(fs::is_regular_file(pack() / (std::string(font) + ".LICENSE.txt"))) << font;
        EXPECT_FALSE(listed.count(std::string(font) + ".LICENSE.txt"));
        const auto bytes = readFile(pack() / font);
        ASSERT_GE(bytes.size(), 4u);
        const uint32_t tag = be32(bytes.data());
        EXPECT_TRUE(tag == 0x00010000u || tag == 0x4F54544Fu) << font << " is not a TrueType or OpenType font";
    }
}

TEST(ContentPack, SharedCatalogueAgreesWithTheTestsOwnCopy) {
    for (int d = 1; d <= 9; ++d) {
        EXPECT_EQ(catalogue::kItemCount[d], kOutfit[d].count) << "outfit " << d;
        EXPECT_EQ(catalogue::kOutfitSpots[d].x, kOutfit[d].spot.x) << "outfit " << d;
        EXPECT_EQ(catalogue::kOutfitSpots[d].y, kOutfit[d].spot.y) << "outfit " << d;
    }
    for (int m = 1; m <= 10; ++m) {
        EXPECT_EQ(catalogue::kItemCount[10 + m], kMakeup[m].count) << "makeup " << m;
        EXPECT_EQ(catalogue::kMakeupSpots[m].x, kMakeup[m].spot.x) << "makeup " << m;
        EXPECT_EQ(catalogue::kMakeupSpots[m].y, kMakeup[m].spot.y) << "makeup " << m;
    }
    EXPECT_EQ(catalogue::kEyeBackSpot.x, kEyeBackSpot.x);
    EXPECT_EQ(catalogue::kEyeBackSpot.y, kEyeBackSpot.y);
    EXPECT_EQ(catalogue::kCharacterWidth, kCharacterW);
    EXPECT_EQ(catalogue::kCharacterHeight, kCharacterH);
    // Prices and locks: free up to item 5, then 50 coins a step from 100; odd items open by video.
    const int prices[][2] = {{0, 0}, {5, 0}, {6, 100}, {7, 150}, {20, 800}, {28, 1200}, {29, 1250}};
    for (const auto& [item, price] : prices) EXPECT_EQ(catalogue::itemPriceOf(item), price) << item;
    EXPECT_EQ(catalogue::lockOf(0), catalogue::Lock::None);
    EXPECT_EQ(catalogue::lockOf(1), catalogue::Lock::Video);
    EXPECT_EQ(catalogue::lockOf(2), catalogue::Lock::Coins);
    EXPECT_EQ(catalogue::lockOf(21), catalogue::Lock::Video);
}

TEST(ContentPack, ManifestListsEveryFileWithItsSizeAndChecksum) {
    std::set<std::string> inManifest;
    for (const std::string& line : lines(readText(pack() / "manifest.txt"))) {
        const size_t a = line.find('\t'), b = line.find('\t', a + 1);
        ASSERT_NE(b, std::string::npos) << line;
        const std::string name = line.substr(0, a);
        inManifest.insert(name);
        const auto bytes = readFile(pack() / name);
        EXPECT_EQ(std::to_string(bytes.size()), line.substr(a + 1, b - a - 1)) << name;
        char crc[16];
        std::snprintf(crc, sizeof crc, "%08x", unsigned(crc32(0, bytes.data(), uInt(bytes.size()))));
        EXPECT_EQ(crc, line.substr(b + 1)) << name;
    }
    for (const auto& e : fs::directory_iterator(pack())) {
        const std::string n = e.path().filename().string();
        if (n == "manifest.txt" || n == ".generator") continue;
        EXPECT_TRUE(inManifest.count(n)) << n << " is in the pack but not in the manifest";
    }
}

TEST(ContentPack, PicturesDecodeAtTheSizesOfTheSizeTable) {
    const auto names = packNames();
    const std::set<std::string> listed(names.begin(), names.end());
    size_t count = 0;
    for (const Picture& p : pictures()) {
        EXPECT_TRUE(listed.count(p.name)) << p.name;
        const Image img = load(p.name);
        EXPECT_EQ(img.w, p.w) << p.name;
        EXPECT_EQ(img.h, p.h) << p.name;
        ++count;
    }
    for (const std::string& n : names) {
        if (n.size() > 4 && n.substr(n.size() - 4) == ".png") {
            EXPECT_NE(findPicture(n), nullptr) << n << " has no row in the size table";
        }
    }
    EXPECT_GT(count, 1000u);
    // Parents are big enough for their children's places.
    EXPECT_GE(findPicture("PlayareaUpPenal.png")->w, 527 + findPicture("Coin_Panle.png")->w / 2 - 20);
    EXPECT_GE(findPicture("PlayMainIconPenal.png")->h, 775 + findPicture("PlayThumb_1.png")->h / 2);
    EXPECT_EQ(findPicture("LS_Level_Popup.png")->w, 640);
    EXPECT_EQ(findPicture("LS_Level_Popup.png")->h, 1136);
    EXPECT_EQ(findPicture("PlayAreaCharcter.png")->w, kCharacterW);
    EXPECT_EQ(findPicture("PlayAreaCharcter.png")->h, kCharacterH);
}

TEST(ContentPack, FullScreenPicturesCoverTallScreensWherePlaced) {
    // Where the game places each full-screen picture, in design units: on the content layer (which sits
    // centred on the visible area) or on the root layer, whose design width is 640 and whose height
    // grows with the device. Every one must reach all four edges of the visible area, for the design
    // frame itself and for phones up to 1080 x 2400, and be opaque along them unless it is an overlay.
    enum Layer { Content, Root, RootCentred }; // RootCentred: at viewPoint(320, 568), the visible centre
    struct Placement {
        std::string name;
        Layer layer;
        double x, y, scale;
        bool opaque;
    };
    std::vector<Placement> table = {
        {"bg_lumivo.png", Root, 320, 568, 1.5, true}, // layoutPoint(384, 512), scaled 1.5
        {"MS_BG.png", Content, 320, 568, 1, true},
        {"lodingscreen.png", RootCentred, 320, 568, 1, true},
        {"LS_BG.png", Content, 320, 568, 1, true}, // level screen and profile
        {"Preview_BG.png", Content, 320, 568, 1, true},
        {"Preview_BGLight.png", Content, 320, 568, 1, false},
        {"BettleVSBg.png", Content, 320, 568, 1, true},
        {"Cunncting_Bg.png", Content, 320, 568, 1, true}, // and its copy around the avatar window
        {"Transprant_Image.png", Content, 320, 568, 1, false}, // popup shades and the dressing room's blocker
    };
    for (int i = 1; i <= 27; ++i) table.push_back({fmt("PlayAreaBg_%d.png", i), Content, 320, 568, 1, true});

    for (const auto& [deviceW, deviceH] : {std::pair{640, 1136}, {1080, 2340}, {1080, 2400}}) {
        const double visibleH = 640.0 * deviceH / deviceW, offset = (visibleH - 1136) / 2, centre = visibleH / 2;
        // A 50-point bottom banner (a phone is 360 points wide) squeezes the scene about its centre.
        const double bannerSqueeze = 1 - (50.0 * deviceW / 360) / deviceH;
        for (const double squeeze : {1.0, bannerSqueeze}) {
            for (const Placement& p : table) {
                SCOPED_TRACE(p.name + " on " + std::to_string(deviceW) + " x " + std::to_string(deviceH) + " squeezed to " +
                             std::to_string(squeeze));
                const Picture* pic = findPicture(p.name);
                ASSERT_NE(pic, nullptr);
                double cy = p.y;
                if (p.layer == Content) cy += offset;
                if (p.layer == RootCentred) cy = p.y * visibleH / 1136;
                const double halfW = pic->w * p.scale / 2, halfH = pic->h * p.scale / 2;
                EXPECT_LE(p.x - halfW, 0.0);
                EXPECT_GE(p.x + halfW, 640.0);
                EXPECT_LE(centre + (cy - halfH - centre) * squeeze, 0.0);
                EXPECT_GE(centre + (cy + halfH - centre) * squeeze, visibleH);
            }
        }
    }
    for (const Placement& p : table) {
        if (!p.opaque) continue;
        const Image img = load(p.name);
        ASSERT_GT(img.h, 0) << p.name;
        for (int x = 0; x < img.w; x += 7) {
            EXPECT_EQ(img.alpha(x, 0), 255) << p.name << " bottom row at x " << x;
            EXPECT_EQ(img.alpha(x, img.h - 1), 255) << p.name << " top row at x " << x;
        }
    }
    // Pictures whose box is a hit area keep the design frame.
    EXPECT_EQ(findPicture("LS_Level_Popup.png")->h, 1136);
}

TEST(ContentPack, ChildrenFitInsideTheirParents) {
    // Positions the game gives children in their parent picture's own coordinates (origin bottom left),
    // with the child picture (or none for labels): the child must fit inside its parent.
    struct Child {
        const char* parent;
        double x, y;
        const char* child;
    };
    const Child children[] = {
        {"PlayareaUpPenal.png", 35, 30, "BackBtn.png"},          {"PlayareaUpPenal.png", 90, 30, "InfoBtn.png"},
        {"PlayareaUpPenal.png", 90, 30, "LS_SettingBtn.png"},    {"PlayareaUpPenal.png", 200, 30, "Preview_Button.png"},
        {"PlayareaUpPenal.png", 230, 30, "LS_Profile.png"},      {"PlayareaUpPenal.png", 354, 30, "Timing_Panle.png"},
        {"PlayareaUpPenal.png", 527, 30, "Coin_Panle.png"},      {"Coin_Panle.png", 100, 26, nullptr},
        {"Coin_Panle.png", 165, 26, "Coin_PanleAddBtn.png"},     {"Timing_Panle.png", 27, 26, "Clock_Green.png"},
        {"Timing_Panle.png", 87, 26, nullptr},                   {"PlayareaDownPenal.png", 100, 33, "DownBackBtn.png"},
        {"PlayareaDownPenal.png", 490, 27, "SubmitLookBtn.png"}, {"PlayMainIconPenal.png", 75, 775, "PlayThumb_1.png"},
        {"PlayMainIconPenal.png", 70, 700, "DressupPenalThumb_1_1.png"}, {"PlayMainIconPenal.png", 70, 70, "DressupPenalThumb_10_1.png"},
        {"LS_Level_Popup.png", 354, 700, "LS_Level_1.png"},      {"LS_Level_Popup.png", 354, 300, "LS_Level_2.png"},
        {"TimeUPPopupWatchVideoBtn.png", 177, 64, "TimeUPPopupBtnAnm_1.png"}, {"ScoreStar_Panel_1.png", 160, 43, nullptr},
        {"ScoreStar_Panel_1.png", 37, 55, nullptr},              {"ScoreStar_Panel_2.png", 114, 42, nullptr},
        {"ScoreStar_Panel_2.png", 235, 55, nullptr},             {"Point_Box_1.png", 47, 41, nullptr},
        {"preview_Score_Panel.png", 462, 270, nullptr},          {"preview_Score_Panel.png", 364, 157, "preview_Score_PanelCoin.png"},
        {"preview_Score_Panel.png", 285, 155, nullptr},          {"UserIdSprite.png", 100, 25, nullptr},
        {"ConnectingPenal.png", 290, 18, nullptr},               {"MD_Side_Panel.png", 100, 85 + 738 / 2.0, nullptr},
    };
    for (const Child& c : children) {
        const Picture* parent = findPicture(c.parent);
        ASSERT_NE(parent, nullptr) << c.parent;
        const Picture* child = c.child ? findPicture(c.child) : nullptr;
        const double hw = child ? child->w / 2.0 - 4 : 0, hh = child ? child->h / 2.0 - 4 : 0;
        EXPECT_TRUE(c.x - hw >= 0 && c.x + hw <= parent->w && c.y - hh >= 0 && c.y + hh <= parent->h)
            << (c.child ? c.child : "label") << " at " << c.x << "," << c.y << " does not fit in " << c.parent;
    }
    // The item strip stacks its thumbnails readably inside the sub panel, several at a time.
    const Picture* sub = findPicture("PlayAreaSubPenal.png");
    const Picture* thumb = findPicture("PlayAreaSubPenalThumb_1_1.png");
    EXPECT_LE(thumb->w, sub->w);
    EXPECT_GE((sub->h - 15 - 40) / (thumb->h + 25), 5);
}

TEST(ContentPack, CharacterLayersSitWhereTheBodyExpectsThem) {
    const Image body = load("PlayAreaCharcter.png");
    const Image hand = load("PlayAreaCharcterHand.png");
    ASSERT_EQ(body.w, kCharacterW);
    // The eyes are openings (the eye layers show through from behind); the face around them is solid.
    for (int x : {790, 890}) EXPECT_EQ(body.alpha(x, 2410), 0) << "eye at x " << x;
    for (auto [x, y] : std::vector<std::pair<int, int>>{{840, 2400 - 60}, {838, 2140}, {840, 1800}, {840, 1550}, {1150, 1200}, {712, 220}}) {
        EXPECT_EQ(body.alpha(x, y), 255) << "body at " << x << "," << y;
    }
    EXPECT_EQ(hand.alpha(1150, 1200), 255);
    EXPECT_EQ(hand.alpha(840, 1800), 0) << "the hand picture holds only hands and forearms";

    // A layer's centre is its spot: check that each layer covers the body part it belongs to.
    struct Case {
        const char* picture;
        Point spot;
        Point part; // a point of the body the item must cover, in the character's coordinates
    };
    const Case cases[] = {
        {"PlayAreaCharcterEyeBackPart.png", kEyeBackSpot, {790, 2410}},
        {"MakeupItem_1_0.png", kMakeup[1].spot, {890, 2408}},
        {"MakeupItem_2_5.png", kMakeup[2].spot, {840, 2322}},
        {"MakeupItem_7_3.png", kMakeup[7].spot, {840, 1905}},
        {"DressupItem_1_5.png", kOutfit[1].spot, {840, 1600}},
        {"DressupItem_3_2.png", kOutfit[3].spot, {840, 600}},
        {"DressupItem_4_0.png", kOutfit[4].spot, {840, 2590}},
        {"DressupItem_5_1.png", kOutfit[5].spot, {1150, 1050}},
        {"DressupItem_6_1.png", kOutfit[6].spot, {712, 200}},
        {"DressupItem_7_1.png", kOutfit[7].spot, {760, 1556}},
        {"DressupItem_8_1.png", kOutfit[8].spot, {1000, 1800}},
    };
    for (const Case& c : cases) {
        const Image img = load(c.picture);
        const int x = int(c.part.x - (c.spot.x - img.w / 2.0)), y = int(c.part.y - (c.spot.y - img.h / 2.0));
        ASSERT_TRUE(x >= 0 && x < img.w && y >= 0 && y < img.h) << c.picture;
        EXPECT_GT(img.alpha(x, y), 200) << c.picture << " does not cover " << c.part.x << "," << c.part.y;
    }
    // Bare looks: nothing, except the plain default hair and eye colour.
    for (int d : {1, 2, 3, 5, 6, 7, 8, 9}) EXPECT_TRUE(allTransparent(load(fmt("DressupItem_%d_%d.png", d, 0)))) << d;
    for (int m = 2; m <= 10; ++m) EXPECT_TRUE(allTransparent(load(fmt("MakeupItem_%d_%d.png", m, 0)))) << m;
    EXPECT_FALSE(allTransparent(load("DressupItem_4_0.png")));
    EXPECT_FALSE(allTransparent(load("MakeupItem_1_0.png")));
    // Overlays hold only what shows above the hands: the sleeve over the forearm, not the skirt.
    const Image over = load("DressupItem_2_1_2.png");
    const Point sp = kOutfit[2].spot;
    auto at = [&](double x, double y) { return over.alpha(int(x - (sp.x - over.w / 2.0)), int(y - (sp.y - over.h / 2.0))); };
    EXPECT_GT(at(1128, 1430), 200);
    EXPECT_EQ(at(840, 1200), 0);
}

TEST(ContentPack, HairstylesLeaveTheFaceFree) {
    // From the eyes down to the lips and from cheek to cheek, no hairstyle may draw anything: the
    // battle shows the rival small, where even a stray lock or its filtered edge would cover her face.
    // The margin keeps edges a few pixels away, so shrinking the picture does not smear them in.
    const Point spot = kOutfit[4].spot;
    for (int l = 0; l <= kOutfit[4].count; ++l) {
        const std::string name = fmt("DressupItem_4_%d.png", l);
        const Image img = load(name);
        ASSERT_GT(img.w, 0) << name;
        const int left = int(spot.x - img.w / 2.0), bottom = int(spot.y - img.h / 2.0);
        int covered = 0;
        for (int y = 2250; y <= 2450; y += 2)
            for (int x = 730; x <= 950; x += 2) covered += img.alpha(x - left, y - bottom) > 0;
        EXPECT_EQ(covered, 0) << name << " covers the face";
    }
}

TEST(ContentPack, LayerPicturesCropNothing) {
    // Layers are cut to the part of the body their items cover; an item reaching the edge was cut off.
    for (const Picture& p : pictures()) {
        if (p.name.rfind("DressupItem_", 0) != 0 && p.name.rfind("MakeupItem_", 0) != 0 && p.name != "PlayAreaCharcterEyeBackPart.png") continue;
        const Image img = load(p.name);
        bool clear = true;
        for (int x = 0; x < img.w && clear; ++x) clear = img.alpha(x, 0) == 0 && img.alpha(x, img.h - 1) == 0;
        for (int y = 0; y < img.h && clear; ++y) clear = img.alpha(0, y) == 0 && img.alpha(img.w - 1, y) == 0;
        EXPECT_TRUE(clear) << p.name << " touches the edge of its picture";
    }
}

TEST(ContentPack, ItemsOfACategoryAllLookDifferent) {
    for (int c = 1; c <= 20; ++c) {
        if (c == 10) continue;
        const int count = c < 10 ? kOutfit[c].count : kMakeup[c - 10].count;
        std::map<std::string, int> seen;
        for (int l = 1; l <= count; ++l) {
            const std::string layer = c < 10 ? fmt("DressupItem_%d_%d.png", c, l) : fmt("MakeupItem_%d_%d.png", c - 10, l);
            const std::string bytes = readText(pack() / layer);
            EXPECT_FALSE(allTransparent(load(layer))) << layer << " shows nothing";
            auto [it, fresh] = seen.emplace(bytes, l);
            EXPECT_TRUE(fresh) << layer << " is identical to item " << it->second;
        }
    }
}

TEST(ContentPack, ParticleFilesHaveTheReadersKeysAndTheirTextures) {
    int files = 0;
    for (const std::string& n : packNames()) {
        if (n.size() < 6 || n.substr(n.size() - 6) != ".plist") continue;
        ++files;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((pack() / n).c_str())) << n;
        const pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << n;
        std::map<std::string, pugi::xml_node> values;
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) values[k.text().get()] = k.next_sibling();
        std::set<std::string> keys;
        for (auto& [k, v] : values) keys.insert(k);
        EXPECT_EQ(keys, plistKeys) << n;
        for (auto& [k, v] : values) {
            const std::string type = v.name();
            if (k == "textureFileName") EXPECT_EQ(type, "string") << n;
            else EXPECT_TRUE(type == "real" || type == "integer") << n << " " << k;
        }
        const std::string texture = values["textureFileName"].text().get();
        EXPECT_TRUE(fs::is_regular_file(pack() / texture)) << n << " names missing texture " << texture;
        EXPECT_NE(findPicture(texture), nullptr) << texture;
        const double duration = values["duration"].text().as_double();
        EXPECT_TRUE(duration == -1 || duration > 0) << n;
        EXPECT_GT(values["maxParticles"].text().as_int(), 0) << n;
        EXPECT_EQ(values["blendFuncSource"].text().as_int(), 770) << n;
        const int dst = values["blendFuncDestination"].text().as_int();
        EXPECT_TRUE(dst == 1 || dst == 771) << n;
    }
    EXPECT_EQ(files, 20);
}

TEST(ContentPack, SoundsAreMp3StreamsOfFittingLengths) {
    int files = 0;
    for (const std::string& n : packNames()) {
        if (n.size() < 4 || n.substr(n.size() - 4) != ".mp3") continue;
        ++files;
        const auto bytes = readFile(pack() / n);
        ASSERT_GT(bytes.size(), 400u) << n;
        int rate = 0;
        const double secs = mp3Seconds(bytes, rate);
        ASSERT_GT(secs, 0) << n << " is not a clean MPEG-1 Layer III stream";
        EXPECT_EQ(rate, 44100) << n;
        if (n == "BG.mp3" || n == "BGMusic.mp3") {
            EXPECT_GE(secs, 20) << n;
            EXPECT_LE(secs, 41) << n;
        } else {
            EXPECT_LE(secs, 3.5) << n << " is long for an effect";
        }
        const std::vector<float> pcm = decodeMp3(bytes);
        ASSERT_GT(pcm.size(), 1000u) << n;
        float peak = 0;
        for (float v : pcm) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 0.891f) << n << " peaks above -1 dBFS";
        EXPECT_GT(peak, 0.3f) << n << " is nearly silent";
        // Loops must meet themselves without a click: both ends of the stream stay quiet.
        static const std::set<std::string> loops = {"BG.mp3", "BGMusic.mp3", "BellSfx.mp3", "TimeCountDownSFX.mp3", "SpineSFX.mp3", "CoinAdSFX.mp3"};
        if (loops.count(n)) {
            float edge = 0;
            for (size_t i = 0; i < 44; ++i) edge = std::max({edge, std::fabs(pcm[i]), std::fabs(pcm[pcm.size() - 1 - i])});
            EXPECT_LT(edge, 0.05f) << n << " starts or ends loud";
        }
    }
    EXPECT_EQ(files, 39);
}

TEST(ContentPack, GeneratorGivesIdenticalBytesOnEveryRun) {
    const fs::path base = fs::path(CONTENT_TEST_DIR) / "determinism";
    fs::remove_all(base);
    for (const char* pattern : {"*_1_1*.png", "Bell*", "TapCardFlip.mp3", "WinnerStar*.plist"}) {
        std::map<std::string, std::string> first;
        for (int runNo = 0; runNo < 2; ++runNo) {
            const fs::path out = base / std::to_string(runNo);
            fs::remove_all(out);
            const std::string log = run(quoted(CONTENTGEN_BINARY) + " --jobs 2 --only '" + pattern + "' --out " + quoted(out) + " 2>&1");
            ASSERT_EQ(log.rfind("FAILED", 0), std::string::npos) << log;
            std::map<std::string, std::string> files;
            for (const auto& e : fs::directory_iterator(out)) files[e.path().filename().string()] = readText(e.path());
            files.erase("manifest.txt");
            ASSERT_FALSE(files.empty()) << pattern;
            if (runNo == 0) first = files;
            else EXPECT_EQ(files, first) << pattern;
        }
        // A partial run writes the very bytes of the full pack.
        for (auto& [name, bytes] : first) EXPECT_EQ(bytes, readText(pack() / name)) << name;
    }
    fs::remove_all(base);
}

// ---- the generator itself, in every build (the sanitizer build runs these alone: see tests/content)

TEST(ContentGenerator, RefusesBadArgumentsAndWritesOnlyWhatIsAsked) {
    const std::string gen = quoted(CONTENTGEN_BINARY);
    for (const char* args : {"", "--out", "--jobs 0 --out /nonexistent/x", "--jobs two --out x", "--frobnicate --out x"}) {
        const std::string out = run(gen + " " + args + " 2>&1");
        EXPECT_EQ(out.rfind("FAILED:", 0), 0u) << "accepted: " << args;
        EXPECT_NE(out.find("usage: contentgen --out DIR"), std::string::npos) << args;
    }
    const fs::path dir = fs::path(CONTENT_TEST_DIR) / "only";
    fs::remove_all(dir);
    ASSERT_EQ(run(gen + " --only 'no such file' --out " + quoted(dir) + " 2>&1").rfind("FAILED", 0), std::string::npos);
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(dir)) written.push_back(e.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"manifest.txt"});
    EXPECT_TRUE(readText(dir / "manifest.txt").empty());
    fs::remove_all(dir);
}

TEST(ContentGenerator, MakesASampleOfEveryKindOfFile) {
    // Every painter's first item of each category, the pictures named without a number, some sounds, the
    // particle files, the fonts and the icons: every part of the generator on a tenth of the pack.
    const fs::path dir = fs::path(CONTENT_TEST_DIR) / "sample";
    for (const char* pattern : {"*_1.png", "*[a-z].png", "T*.mp3", "*.plist", "*.[ot]tf", "lookbook-icon*"}) {
        fs::remove_all(dir);
        const std::string log = run(quoted(CONTENTGEN_BINARY) + " --jobs 2 --only '" + pattern + "' --out " + quoted(dir) + " 2>&1");
        ASSERT_EQ(log.rfind("FAILED", 0), std::string::npos) << pattern << ": " << log;
        const auto manifest = lines(readText(dir / "manifest.txt"));
        EXPECT_FALSE(manifest.empty()) << pattern;
        for (const std::string& line : manifest) {
            const std::string name = line.substr(0, line.find('\t'));
            const std::string ext = fs::path(name).extension().string();
            if (ext == ".png") {
                Image img;
                std::string why;
                ASSERT_TRUE(decodePng(readFile(dir / name), img, why)) << name << ": " << why;
                if (const Picture* p = findPicture(name)) {
                    EXPECT_TRUE(img.w == p->w && img.h == p->h) << name;
                }
            } else if (ext == ".mp3") {
                int rate = 0;
                EXPECT_GT(mp3Seconds(readFile(dir / name), rate), 0) << name;
            } else {
                EXPECT_GT(fs::file_size(dir / name), 0u) << name;
            }
        }
    }
    fs::remove_all(dir);
}

// ---- how the items fit the body ----

namespace {

// A layer picture placed as the dressing room places it: its centre on its spot.
struct Placed {
    Image img;
    Point spot;
    uint8_t alphaAt(int x, int y) const {
        const int px = x - int(spot.x - img.w / 2.0), py = y - int(spot.y - img.h / 2.0);
        return px >= 0 && px < img.w && py >= 0 && py < img.h ? img.alpha(px, py) : 0;
    }
};

Placed outfitLayer(int d, int l, bool overlay = false) {
    return {load(overlay ? fmt("DressupItem_%d_%d_2.png", d, l) : fmt("DressupItem_%d_%d.png", d, l)), kOutfit[d].spot};
}

// Points of the character (her coordinates) where a picture of the whole character is opaque, on a grid.
std::vector<std::pair<int, int>> opaquePoints(const Image& whole, int x0, int y0, int x1, int y1, int step = 3) {
    std::vector<std::pair<int, int>> out;
    for (int y = y0; y <= y1; y += step)
        for (int x = x0; x <= x1; x += step)
            if (whole.alpha(x, y) == 255) out.push_back({x, y});
    return out;
}

} // namespace

TEST(ContentPack, HandsStayInFrontOfEveryGarment) {
    // The hands are drawn above the dresses, tops and gowns; what the dressing room draws above the hands
    // (the "_2" sleeves, belts, jackets, scarves, hair) must leave the hands below the wrists bare.
    const auto hands = opaquePoints(load("PlayAreaCharcterHand.png"), 400, 1000, 1300, 1262);
    ASSERT_GT(hands.size(), 500u);
    std::vector<std::pair<std::string, Placed>> above;
    for (int d = 1; d <= 3; ++d)
        for (int l = 1; l <= kOutfit[d].count; ++l)
            if (catalogue::outfitHasOverlay(d, l)) above.push_back({fmt("DressupItem_%d_%d_2.png", d, l), outfitLayer(d, l, true)});
    for (int d : {4, 7, 8, 9})
        for (int l = 0; l <= kOutfit[d].count; ++l) above.push_back({fmt("DressupItem_%d_%d.png", d, l), outfitLayer(d, l)});
    for (const auto& [name, layer] : above) {
        int covered = 0;
        for (auto [x, y] : hands) covered += layer.alphaAt(x, y) > 24;
        EXPECT_EQ(covered, 0) << name << " covers a hand";
    }
}

TEST(ContentPack, EarringsHangFromEarsThatEveryHairstyleLeavesVisible) {
    const Image body = load("PlayAreaCharcter.png");
    // Each ear: the skin beside the head at the height of the eyes and below, out to the lobe.
    struct Ear {
        int x0, x1;
    };
    const Ear ears[2] = {{660, 704}, {976, 1020}};
    std::vector<std::pair<int, int>> earSkin;
    for (const Ear& e : ears) {
        const auto pts = opaquePoints(body, e.x0, 2310, e.x1, 2420, 2);
        ASSERT_GT(pts.size(), 100u) << "no ear beside x " << e.x0;
        earSkin.insert(earSkin.end(), pts.begin(), pts.end());
    }
    std::vector<std::pair<int, int>> jewellery; // every point any earring draws on
    for (int l = 1; l <= kMakeup[9].count; ++l) {
        const Placed ring{load(fmt("MakeupItem_9_%d.png", l)), kMakeup[9].spot};
        for (const Ear& e : ears) {
            int onEar = 0;
            for (auto [x, y] : earSkin)
                if (x >= e.x0 && x <= e.x1) onEar += ring.alphaAt(x, y) > 128;
            EXPECT_GT(onEar, 3) << "earring " << l << " does not touch the ear beside x " << e.x0;
        }
        for (int y = 2150; y <= 2420; y += 3)
            for (int x = 600; x <= 1080; x += 3)
                if (ring.alphaAt(x, y) > 24) jewellery.push_back({x, y});
    }
    std::vector<std::pair<int, int>> mustShow = earSkin;
    mustShow.insert(mustShow.end(), jewellery.begin(), jewellery.end());
    for (int l = 0; l <= kOutfit[4].count; ++l) {
        const Placed hair = outfitLayer(4, l);
        int covered = 0;
        std::string where;
        for (auto [x, y] : mustShow)
            if (hair.alphaAt(x, y) > 24 && ++covered <= 3) where += " " + std::to_string(x) + "," + std::to_string(y);
        EXPECT_EQ(covered, 0) << "hairstyle " << l << " covers an ear or an earring at" << where;
    }
}

TEST(ContentPack, ShoesSitInsideTheFootBoxAndCoverTheFeet) {
    const Image body = load("PlayAreaCharcter.png");
    // The feet: the body below the ankles. The foot box: the feet and the lower legs up to the knees
    // (boots), a little wider than the legs.
    const auto feet = opaquePoints(body, 600, 100, 980, 290, 2);
    ASSERT_GT(feet.size(), 1500u);
    const Region box{612, 90, 968, 760};
    for (int l = 1; l <= kOutfit[6].count; ++l) {
        const Placed shoe = outfitLayer(6, l);
        int covered = 0;
        for (auto [x, y] : feet) covered += shoe.alphaAt(x, y) > 200;
        EXPECT_GT(covered, int(feet.size() * 0.6)) << "shoe " << l << " covers " << covered << " of " << feet.size() << " foot points";
        int outside = 0;
        for (int y = 0; y < shoe.img.h; y += 2)
            for (int x = 0; x < shoe.img.w; x += 2) {
                if (shoe.img.alpha(x, y) == 0) continue;
                const double cx = shoe.spot.x - shoe.img.w / 2.0 + x, cy = shoe.spot.y - shoe.img.h / 2.0 + y;
                outside += cx < box.x0 || cx > box.x1 || cy < box.y0 || cy > box.y1;
            }
        EXPECT_EQ(outside, 0) << "shoe " << l << " reaches outside the foot box";
        // Toes never bare: the lowest part of each foot is covered.
        for (int x : {712, 866}) EXPECT_GT(shoe.alphaAt(x + (x < 800 ? -6 : 6), 140), 200) << "shoe " << l << " toes at " << x;
    }
}

// ---- words the game writes on the pack's pictures ----

namespace {

// The width in pixels of a line of text in a font of the pack at a pixel size, as the label renderer
// lays it out (advances and kerning); bold adds the emboldening of each glyph.
double textWidth(const std::string& font, const std::string& text, int px, bool bold) {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return -1;
    if (FT_New_Face(lib, (pack() / font).c_str(), 0, &face) != 0) {
        FT_Done_FreeType(lib);
        return -1;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(px));
    double w = 0;
    FT_UInt previous = 0;
    for (unsigned char ch : text) {
        const FT_UInt glyph = FT_Get_Char_Index(face, ch);
        if (previous && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &k);
            w += k.x / 64.0;
        }
        FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT);
        w += face->glyph->advance.x / 64.0 + (bold ? px / 24.0 : 0);
        previous = glyph;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return w;
}

} // namespace

TEST(ContentPack, FittedTextsStayInsideTheirPicturesWithTheRealFont) {
    // Labels the game puts on pictures: the picture, the label's centre in its coordinates, the longest
    // text it can show, the size, bold, how far it pulses, and the span of the picture it must keep to
    // (between the coin and the add button, inside the dark band, ...).
    struct Fit {
        const char* picture;
        double x, y;
        const char* text;
        int size;
        bool bold;
        double pulse;
        double from, to;
    };
    const Fit fits[] = {
        {"preview_Score_Panel.png", 285, 155, "You Have Earned Reward: 9999999", 40, false, 1, 10, 590},
        {"preview_Score_Panel.png", 285, 155, "99999", 40, false, 1, 10, 336},
        {"Coin_Panle.png", 100, 26, "9999999", 25, true, 1, 44, 144},
        {"UserIdSprite.png", 100, 25, "3000000", 25, false, 1, 8, 192},
        {"ConnectingPenal.png", 290, 18, "Connecting...", 25, false, 1.2, 8, 572},
        {"BettleStart_Panle.png", 200, 50, "START IN 3", 50, false, 1, 8, 392},
    };
    for (const Fit& f : fits) {
        const Picture* pic = findPicture(f.picture);
        ASSERT_NE(pic, nullptr) << f.picture;
        const double half = textWidth("BRITANIC.TTF", f.text, f.size, f.bold) * f.pulse / 2;
        ASSERT_GT(half, 0) << "cannot measure " << f.text;
        EXPECT_GE(f.x - half, f.from) << "\"" << f.text << "\" starts outside its place on " << f.picture;
        EXPECT_LE(f.x + half, f.to) << "\"" << f.text << "\" runs past its place on " << f.picture;
        EXPECT_LE(f.to, pic->w) << f.picture;
        const double halfH = f.size * 0.5 * f.pulse;
        EXPECT_TRUE(f.y - halfH >= -2 && f.y + halfH <= pic->h + 2) << "\"" << f.text << "\" is taller than " << f.picture;
    }
    // White words on the score board need the dark band under them, across the whole line.
    const Image board = load("preview_Score_Panel.png");
    for (int x = 14; x <= 586; x += 4) {
        const size_t i = (size_t(board.h - 1 - 155) * board.w + x) * 4;
        const double luma = 0.3 * board.rgba[i] + 0.59 * board.rgba[i + 1] + 0.11 * board.rgba[i + 2];
        EXPECT_LT(luma, 140) << "light under the reward line at x " << x;
    }
}

TEST(ContentPack, PanelsAreCentredAndHoldWhatTheGamePutsOnThem) {
    // The level screen's frame, a full design frame in size: centred on the screen, and wide enough for
    // the mode cards at x 354 at the top of their pulse (1.1 times).
    const Image popup = load("LS_Level_Popup.png");
    for (int y : {300, 568, 700}) {
        int left = -1, right = -1;
        for (int x = 0; x < popup.w; ++x)
            if (popup.alpha(x, y) > 200) {
                if (left < 0) left = x;
                right = x;
            }
        ASSERT_GE(left, 0) << "no frame at y " << y;
        EXPECT_NEAR((left + right) / 2.0, 320, 3) << "frame off centre at y " << y;
        const double card = findPicture("LS_Level_1.png")->w * 1.1 / 2;
        EXPECT_LE(left + 6, 354 - card) << "card pulses past the frame's left border at y " << y;
        EXPECT_GE(right - 6, 354 + card) << "card pulses past the frame's right border at y " << y;
    }
    // The settings knob (centred at design x 235 at zero, popup centred at 320) clears the row's word.
    const Image settings = load("SettingPopup.png");
    const double knobLeft = 235 - findPicture("SoundProgressBtn.png")->w / 2.0 - (320 - settings.w / 2.0);
    for (int row : {768, 674}) {
        const int y = row - (593 - settings.h / 2);
        int inkRight = 0; // the rightmost dark word pixel left of the groove
        for (int x = 0; x < int(knobLeft) + 30 && x < settings.w; ++x) {
            const size_t i = (size_t(settings.h - 1 - y) * settings.w + x) * 4;
            const bool word = settings.rgba[i + 3] > 200 && settings.rgba[i] + settings.rgba[i + 1] + settings.rgba[i + 2] < 300;
            if (word && x > 50) inkRight = x;
        }
        EXPECT_LT(inkRight, knobLeft - 2) << "the word of the row at " << row << " runs under the knob";
    }
}

TEST(ContentPack, EveryBackgroundHasASubject) {
    // A place, not a blank wash: a share of each background differs clearly from its dominant colour.
    for (int i = 1; i <= 27; ++i) {
        const std::string name = fmt("PlayAreaBg_%d.png", i);
        const Image img = load(name);
        std::map<int, int> bins;
        for (size_t p = 0; p < img.rgba.size(); p += 4 * 7) bins[(img.rgba[p] >> 4) << 8 | (img.rgba[p + 1] >> 4) << 4 | (img.rgba[p + 2] >> 4)]++;
        int total = 0, top = 0, topKey = 0;
        for (auto [k, n] : bins) {
            total += n;
            if (n > top) top = n, topKey = k;
        }
        const int r = ((topKey >> 8) & 15) * 16 + 8, g = ((topKey >> 4) & 15) * 16 + 8, b = (topKey & 15) * 16 + 8;
        int away = 0;
        for (size_t p = 0; p < img.rgba.size(); p += 4 * 7)
            away += std::abs(img.rgba[p] - r) + std::abs(img.rgba[p + 1] - g) + std::abs(img.rgba[p + 2] - b) > 60;
        // The plainest places measured about 0.2 (a studio, a candy shop), the richest 0.7; blank washes
        // were below 0.05.
        EXPECT_GT(double(away) / total, 0.15) << name << " is mostly one colour";
    }
}

TEST(ContentPack, HowToPlayNamesTheButtonsInTheOrderTheDressingRoomShowsThem) {
    // PREVIEW shows once an outfit is on; SUBMIT is on the bar the preview brings up.
    const std::string steps = findPicture("InfoPopup.png")->words;
    const size_t preview = steps.find(findPicture("Preview_Button.png")->words), submit = steps.find(findPicture("SubmitLookBtn.png")->words);
    ASSERT_NE(preview, std::string::npos) << steps;
    ASSERT_NE(submit, std::string::npos) << steps;
    EXPECT_LT(preview, submit) << steps;
}

// ---- what the generated pictures show. Their pixels are the same in every build, so these run once,
// in the optimised build (the sanitizer build leaves this suite out).

TEST(ContentPackPictures, EveryItemThumbnailShowsItsItem) {
    // The card's own fill, taken where the empty choice's sign leaves it bare (left of its middle).
    const Image none = load("PlayAreaSubPenalThumb_0_0.png");
    ASSERT_TRUE(none.w == 96 && none.h == 96);
    const uint8_t* fill = &none.rgba[(size_t(48) * 96 + 14) * 4];
    // The inside of a card: within its rim, clear of its rounded corners.
    const int x0 = 10, y0 = 10, x1 = 85, y1 = 84, inside = (x1 - x0) * (y1 - y0);
    auto differ = [](const uint8_t* a, const uint8_t* b, int by) {
        return std::abs(a[0] - b[0]) > by || std::abs(a[1] - b[1]) > by || std::abs(a[2] - b[2]) > by;
    };
    for (int c = 1; c <= 20; ++c) {
        if (c == 10) continue;
        const int count = c < 10 ? kOutfit[c].count : kMakeup[c - 10].count;
        std::vector<Image> thumbs;
        for (int l = 1; l <= count; ++l) {
            thumbs.push_back(load(fmt("PlayAreaSubPenalThumb_%d_%d.png", c, l)));
            ASSERT_TRUE(thumbs.back().w == 96 && thumbs.back().h == 96) << c << " " << l;
        }
        for (int i = 0; i < count; ++i) {
            const Image& a = thumbs[size_t(i)];
            const std::string name = fmt("PlayAreaSubPenalThumb_%d_%d.png", c, i + 1);
            int ink = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) ink += differ(&a.rgba[(size_t(y) * 96 + x) * 4], fill, 24);
            // The slimmest items (a long gown seen whole) ink about 19 % of the card, the ones shown on
            // her body far more; the empty card none.
            EXPECT_GT(double(ink) / inside, 0.10) << name << " is an empty card or nearly";
            for (int j = i + 1; j < count; ++j) {
                const Image& b = thumbs[size_t(j)];
                int apart = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        const size_t k = (size_t(y) * 96 + x) * 4;
                        apart += differ(&a.rgba[k], &b.rgba[k], 4);
                    }
                // The closest pair, a scarf and its richer twin with a gem, differs in 0.4 % of the card.
                EXPECT_GT(double(apart) / inside, 0.002) << name << " shows the same as item " << j + 1;
            }
        }
    }
}

namespace {

// The colour at a point of an image (y from the bottom, like alpha()).
const uint8_t* colourAt(const Image& img, int x, int yFromBottom) { return &img.rgba[(size_t(img.h - 1 - yFromBottom) * img.w + x) * 4]; }

bool near(const uint8_t* c, int r, int g, int b, int by) {
    return std::abs(c[0] - r) <= by && std::abs(c[1] - g) <= by && std::abs(c[2] - b) <= by;
}

} // namespace

TEST(ContentPackPictures, EveryHairstyleGrowsFromTheScalp) {
    const Image body = load("PlayAreaCharcter.png");
    // The scalp: the head above the ears, where the hair grows from.
    const auto scalp = opaquePoints(body, 690, 2440, 990, 2600, 2);
    ASSERT_GT(scalp.size(), 3000u);
    constexpr int step = 2, x0 = 400, y0 = 1700, x1 = 1280, y1 = 2700, cols = (x1 - x0) / step + 1, rows = (y1 - y0) / step + 1;
    for (int l = 0; l <= kOutfit[4].count; ++l) {
        const Placed hair = outfitLayer(4, l);
        // The top of the head is covered, not left bare under a cap floating above it (beside a parting).
        int bare = 0;
        for (auto [x, y] : scalp) {
            if (y > 2560 && std::abs(x - 840) > 40) bare += hair.alphaAt(x, y) < 200;
        }
        EXPECT_EQ(bare, 0) << "hairstyle " << l << " leaves the crown bare";
        // Every piece of hair (what is connected once the ears are cut out of it) reaches the scalp:
        // no lock, braid or tail hangs in the air beside the head.
        std::vector<int> piece(size_t(cols * rows), -1);
        auto solid = [&](int i, int j) { return hair.alphaAt(x0 + i * step, y0 + j * step) > 128; };
        int pieces = 0;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                if (piece[size_t(j * cols + i)] >= 0 || !solid(i, j)) continue;
                bool onScalp = false;
                std::vector<std::pair<int, int>> todo{{i, j}};
                piece[size_t(j * cols + i)] = pieces;
                int size = 0, px = 0, py = 0;
                while (!todo.empty()) {
                    auto [a, b] = todo.back();
                    todo.pop_back();
                    ++size;
                    px = x0 + a * step;
                    py = y0 + b * step;
                    onScalp = onScalp || (py >= 2440 && body.alpha(px, py) == 255);
                    for (auto [da, db] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        const int na = a + da, nb = b + db;
                        if (na < 0 || nb < 0 || na >= cols || nb >= rows || piece[size_t(nb * cols + na)] >= 0 || !solid(na, nb)) continue;
                        piece[size_t(nb * cols + na)] = pieces;
                        todo.push_back({na, nb});
                    }
                }
                ++pieces;
                // Specks of an antialiased edge are not pieces of hair.
                if (size > 6) {
                    EXPECT_TRUE(onScalp) << "hairstyle " << l << " has a piece off the head near " << px << "," << py;
                }
            }
    }
}

namespace {

// Where the pieces are that a predicate marks in a box (4-neighbour connected), ignoring specks of at most
// `speck` pixels: one point of each.
std::vector<std::pair<int, int>> pieces(int x0, int y0, int x1, int y1, const std::function<bool(int, int)>& in, int speck) {
    const int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> seen(size_t(w) * size_t(h), 0);
    std::vector<std::pair<int, int>> found;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (seen[size_t(j) * size_t(w) + size_t(i)] || !in(x0 + i, y0 + j)) continue;
            std::vector<std::pair<int, int>> todo{{i, j}};
            seen[size_t(j) * size_t(w) + size_t(i)] = 1;
            int size = 0;
            while (!todo.empty()) {
                auto [a, b] = todo.back();
                todo.pop_back();
                ++size;
                for (auto [da, db] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int na = a + da, nb = b + db;
                    if (na < 0 || nb < 0 || na >= w || nb >= h || seen[size_t(nb) * size_t(w) + size_t(na)] || !in(x0 + na, y0 + nb)) continue;
                    seen[size_t(nb) * size_t(w) + size_t(na)] = 1;
                    todo.push_back({na, nb});
                }
            }
            if (size > speck) found.push_back({x0 + i, y0 + j});
        }
    return found;
}

std::string listed(const std::vector<std::pair<int, int>>& points) {
    std::string s;
    for (auto [x, y] : points) s += " " + std::to_string(x) + "," + std::to_string(y);
    return s;
}

} // namespace

TEST(ContentPackPictures, TheBareFigureIsOneShapeWithLegsApartAndFingers) {
    const Image body = load("PlayAreaCharcter.png");
    const Image hand = load("PlayAreaCharcterHand.png");
    // One body: everything she is made of hangs together in one silhouette.
    const auto solid = pieces(0, 0, body.w, body.h, [&](int x, int y) { return body.alpha(x, y) > 128; }, 6);
    EXPECT_EQ(solid.size(), 1u) << "pieces at" << listed(solid);
    // Her outline (the darkest tone of the skin, drawn round the silhouette) runs along its edge only: no
    // stray contour inside her, such as a hip's loop below the briefs or a seam at the temples (the fingers'
    // contours inside the hands are theirs; the notch of an armpit lies within 16 pixels of the edge).
    const uint8_t* line = nullptr;
    for (int x = 0; x < body.w && !line; ++x) // the outline's colour: the first solid pixel met beside her at the waist
        if (body.alpha(x, 1550) == 255) line = colourAt(body, x + 1, 1550);
    ASSERT_NE(line, nullptr);
    const int lr = line[0], lg = line[1], lb = line[2];
    auto isLine = [&](int x, int y) { return body.alpha(x, y) == 255 && near(colourAt(body, x, y), lr, lg, lb, 10); };
    auto nearEdge = [&](int x, int y) {
        for (int dy = -16; dy <= 16; dy += 2)
            for (int dx = -16; dx <= 16; dx += 2)
                if (body.alpha(std::clamp(x + dx, 0, body.w - 1), std::clamp(y + dy, 0, body.h - 1)) < 128) return true;
        return false;
    };
    std::vector<std::pair<int, int>> stray;
    for (int y = 0; y < body.h; y += 2)
        for (int x = 0; x < body.w; x += 2)
            if (isLine(x, y) && isLine(x + 1, y) && isLine(x, y + 1) && !nearEdge(x, y) && !(y < 1272 && std::min(std::abs(x - 530), std::abs(x - 1150)) < 80))
                stray.push_back({x, y});
    EXPECT_TRUE(stray.size() <= 2) << stray.size() << " points of outline inside her, at" << listed({stray.begin(), stray.begin() + std::min<size_t>(stray.size(), 5)});
    // Legs apart from below the hips to the knees: two separate pieces across every row.
    for (int y = 1150; y >= 760; y -= 10) {
        int runs = 0, gap = 0, widest = 0;
        for (int x = 620; x <= 1060; ++x) {
            const bool solid = body.alpha(x, y) > 128;
            if (solid && (x == 620 || body.alpha(x - 1, y) <= 128)) ++runs, widest = std::max(widest, gap);
            gap = solid ? 0 : gap + 1;
        }
        EXPECT_EQ(runs, 2) << "legs at y " << y;
        EXPECT_GE(widest, 6) << "legs at y " << y << " barely apart";
    }
    // Hands with fingers: somewhere across the hand, five pieces of skin side by side, parted by the outline
    // (four fingers and the thumb).
    for (int centre : {530, 1150}) {
        int most = 0;
        for (int y = 1120; y <= 1210; y += 2) {
            int runs = 0, run = 0;
            for (int x = centre - 70; x <= centre + 70; ++x) {
                const bool skin = hand.alpha(x, y) == 255 && !near(colourAt(hand, x, y), lr, lg, lb, 40);
                run = skin ? run + 1 : 0;
                runs += run == 3; // a piece at least 3 pixels wide
            }
            most = std::max(most, runs);
        }
        EXPECT_GE(most, 5) << "the hand at x " << centre << " shows " << most << " fingers";
    }
}

TEST(ContentPackPictures, StyledBrowsLieOverTheBareOnes) {
    // The bare brows: the body's pixels above the eyes that are clearly darker than the skin a little above
    // and below them (the skin's own shading changes slowly; a brow is a thin dark line).
    const Image body = load("PlayAreaCharcter.png");
    auto luma = [&](int x, int y) {
        const uint8_t* c = colourAt(body, x, y);
        return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
    };
    std::vector<std::pair<int, int>> bare;
    for (int y = 2450; y <= 2486; ++y)
        for (int x = 722; x <= 958; ++x)
            if (body.alpha(x, y) == 255 && body.alpha(x, y + 14) == 255 &&
                luma(x, y) < std::min(luma(x, y + 14), luma(x, y - 14)) - 12)
                bare.push_back({x, y});
    ASSERT_GT(bare.size(), 600u);
    for (int l = 1; l <= kMakeup[10].count; ++l) {
        const Placed brows{load(fmt("MakeupItem_10_%d.png", l)), kMakeup[10].spot};
        int showing = 0;
        std::string where;
        for (auto [x, y] : bare)
            if (brows.alphaAt(x, y) < 250 && ++showing <= 3) where += " " + std::to_string(x) + "," + std::to_string(y);
        EXPECT_EQ(showing, 0) << "brows " << l << " leave the bare brow showing beside them at" << where;
    }
}

TEST(ContentPackPictures, LashesLinerAndShadowSitOnTheLidsNotInTheEyes) {
    const Image body = load("PlayAreaCharcter.png");
    // Inside the eyes: the openings of the face, a couple of pixels in from their edge.
    std::vector<std::pair<int, int>> inside, lid;
    for (int y = 2380; y <= 2450; ++y)
        for (int x = 745; x <= 935; ++x) {
            bool open = true;
            for (int dy = -2; dy <= 2 && open; ++dy)
                for (int dx = -2; dx <= 2 && open; ++dx) open = body.alpha(x + dx, y + dy) == 0;
            if (open) inside.push_back({x, y});
            // The lid line: the dark stroke over each opening.
            if (body.alpha(x, y) == 255 && near(colourAt(body, x, y), 0x4A, 0x30, 0x40, 30)) lid.push_back({x, y});
        }
    ASSERT_GT(inside.size(), 2000u);
    ASSERT_GT(lid.size(), 300u);
    for (int l = 1; l <= kMakeup[4].count; ++l) {
        const Placed lashes{load(fmt("MakeupItem_4_%d.png", l)), kMakeup[4].spot};
        int inEye = 0, onLid = 0;
        for (auto [x, y] : inside) inEye += lashes.alphaAt(x, y) > 24;
        for (auto [x, y] : lid) onLid += lashes.alphaAt(x, y) > 128;
        EXPECT_EQ(inEye, 0) << "lashes " << l << " draw inside the eyes";
        EXPECT_GT(onLid, int(lid.size() * 0.8)) << "lashes " << l << " liner covers " << onLid << " of " << lid.size() << " lid points";
    }
    // Eye shadow, drawn above the lashes, keeps to the lids as well.
    for (int l = 1; l <= kMakeup[3].count; ++l) {
        const Placed shadow{load(fmt("MakeupItem_3_%d.png", l)), kMakeup[3].spot};
        int inEye = 0;
        for (auto [x, y] : inside) inEye += shadow.alphaAt(x, y) > 24;
        EXPECT_EQ(inEye, 0) << "eye shadow " << l << " draws inside the eyes";
    }
}

TEST(ContentPackPictures, PriceTagsLeaveTheItemVisibleAndKeepToTheirTile) {
    // The dressing room centres a tag on the bottom edge of its thumbnail and stacks the thumbnails 25
    // pixels apart.
    constexpr int gap = 25;
    const Image card = load("PlayAreaSubPenalThumb_0_0.png");
    for (const char* name : {"ThumbCoinPenal.png", "ThumbCoinPenal_1.png"}) {
        const Image tag = load(name);
        ASSERT_GT(tag.w, 0) << name;
        int rise = 0, drop = 0; // how far its ink reaches above and below the thumbnail's edge
        for (int y = 0; y < tag.h; ++y)
            for (int x = 0; x < tag.w; ++x) {
                if (tag.alpha(x, y) <= 24) continue;
                const int fromEdge = y - tag.h / 2;
                rise = std::max(rise, fromEdge);
                drop = std::max(drop, -fromEdge);
            }
        EXPECT_LE(drop, gap / 2) << name << " hangs towards the tile below";
        // Where the tag lies, the thumbnails of the items shown on their own show only the card.
        for (int c : {1, 2, 3, 5, 6})
            for (int l = 1; l <= kOutfit[c].count; ++l) {
                const Image thumb = load(fmt("PlayAreaSubPenalThumb_%d_%d.png", c, l));
                int hidden = 0;
                for (int y = 0; y <= rise + 1; ++y)
                    for (int x = (thumb.w - tag.w) / 2; x < (thumb.w + tag.w) / 2; ++x)
                        hidden += !near(colourAt(thumb, x, y), colourAt(card, x, y)[0], colourAt(card, x, y)[1], colourAt(card, x, y)[2], 24);
                EXPECT_EQ(hidden, 0) << "the " << name << " tag hides part of item " << l << " of category " << c;
            }
    }
}

// The game recolours an item by sending the hue of its base colour (model/ItemColours.h) to a swatch's:
// each item's picture must show that colour, or the swatch lands on a colour it does not have.
TEST(ContentPackPictures, EachItemShowsItsBaseColour) {
    std::string report;
    for (int c = 1; c <= catalogue::kCategories; ++c) {
        if (!catalogue::isItemCategory(c)) continue;
        for (int l = 1; l <= catalogue::kItemCount[c]; ++l) {
            const bool outfit = catalogue::isOutfitCategory(c);
            const Image img = load(outfit ? fmt("DressupItem_%d_%d.png", c, l) : fmt("MakeupItem_%d_%d.png", c - 10, l));
            const uint32_t base = catalogue::itemColour(c, l).rgb;
            const int br = int(base >> 16 & 255), bg = int(base >> 8 & 255), bb = int(base & 255);
            long opaque = 0, near = 0;
            for (size_t i = 0; i + 3 < img.rgba.size(); i += 8) {
                if (img.rgba[i + 3] < 64) continue;
                ++opaque;
                near += std::max({std::abs(img.rgba[i] - br), std::abs(img.rgba[i + 1] - bg), std::abs(img.rgba[i + 2] - bb)}) <= 40;
            }
            // What is painted straight in it: the lowest item shows it in 9 % of its ink.
            const double share = opaque ? double(near) / opaque : 0;
            if (share < 0.05) report += fmt(" %d/%d", c, l) + "=" + std::to_string(int(share * 1000)) + "‰";
        }
    }
    EXPECT_TRUE(report.empty()) << "items whose picture hardly shows their base colour:" << report;
}
