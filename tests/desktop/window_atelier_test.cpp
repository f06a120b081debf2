// The atelier in a real window through an X server, as a player uses it with the keyboard: A opens it,
// the arrows and Enter put a dress on, C recolours it and the window's own renderer draws the new colour
// on her; Escape goes back.
#include <gtest/gtest.h>

#include <functional>

#include "support/desktop_support.h"
#include "support/window_session.h"
#include "stage.h"

namespace {

using program::output;
using program::pause;
using program::WindowSession;
using program::XServer;

stage::Image shoot(const WindowSession& s, const std::string& file) {
    output(s.x("import") + "-window " + s.window() + " " + file);
    stage::Image img;
    EXPECT_TRUE(stage::decodePng(file, &img)) << file;
    return img;
}

struct Change {
    long pixels = 0;
    double before[3] = {}, after[3] = {};  // mean colour of the changed pixels
};

// The pixels that differ between two shots in the left `part` of the picture (where the girl stands).
Change changed(const stage::Image& a, const stage::Image& b, float part) {
    Change c;
    if (a.width != b.width || a.height != b.height) return c;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < int(a.width * part); ++x) {
            const uint8_t* p = &a.rgba[((size_t)y * a.width + x) * 4];
            const uint8_t* q = &b.rgba[((size_t)y * b.width + x) * 4];
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 30) continue;
            ++c.pixels;
            for (int k = 0; k < 3; ++k) {
                c.before[k] += p[k];
                c.after[k] += q[k];
            }
        }
    for (int k = 0; k < 3 && c.pixels; ++k) {
        c.before[k] /= double(c.pixels);
        c.after[k] /= double(c.pixels);
    }
    return c;
}

} // namespace

TEST(WindowAtelier, ARecolouredDressIsDrawnInItsSwatchInTheWindow) {
    if (!program::haveXvfb() || system("command -v import >/dev/null") != 0) GTEST_SKIP() << "no Xvfb or screen capture";
    fixtures::TempDir dir;
    WindowSession s(dir.path());
    ASSERT_TRUE(s.up());
    pause(1500);
    const stage::Image before = shoot(s, dir.file("before.png"));
    s.key("a");
    // The bare girl: the closet opens on the dresses at the take-off tile; the next tile is dress 1.
    s.key("Right");
    s.key("Return");
    // A slow build draws late: each picture is waited for, never assumed.
    auto waitForShot = [&](const std::string& name, const std::function<bool(const stage::Image&)>& ok) {
        stage::Image img;
        for (int i = 0; i < 40; ++i, pause(250))
            if (ok(img = shoot(s, dir.file(name)))) break;
        return img;
    };
    const long area = long(before.width) * before.height;
    waitForShot("dressed.png", [&](const stage::Image& img) {
        return changed(before, img, 1.0f).pixels > area / 4;
    });
    pause(500);  // the dress's own draw settles
    const stage::Image settled = shoot(s, dir.file("settled.png"));
    // Swatch 18, cobalt: the pink dress turns blue, light and shade kept.
    for (int i = 0; i < 18; ++i) s.key("c");
    Change c;
    waitForShot("recoloured.png", [&](const stage::Image& img) {
        c = changed(settled, img, 0.4f);
        return c.pixels > area / 40 && c.after[2] > c.after[0] + 40;
    });
    EXPECT_GT(c.pixels, area / 40) << "too little of her changed";
    EXPECT_GT(c.before[0], c.before[2]) << "the dress was pink";
    EXPECT_GT(c.after[2], c.after[0] + 40) << "the dress is not blue";

    // Escape leaves the atelier for the screen it was opened over.
    s.key("Escape");
    const stage::Image back = waitForShot("back.png", [&](const stage::Image& img) {
        return changed(settled, img, 1.0f).pixels > area / 4;
    });
    EXPECT_GT(changed(settled, back, 1.0f).pixels, area / 4);
}
