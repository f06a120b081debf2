// The window's own layout through a real X server, as a player resizes it: the side panel scales and
// shows whenever it fits beside the frame (short, a little wider than the phone, wide), all of it
// inside the window; narrower, its keys still work and their messages go in the strip under the
// frame; and full screen without a window manager fills the screen, then comes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "frontend/Letterbox.h"
#include "support/desktop_support.h"
#include "support/window_session.h"
#include "stage.h"

namespace {

using program::output;
using program::pause;
using program::WindowSession;
using program::Geometry;
using program::geometryOf;
using program::XServer;
using frontend::Box;
using frontend::WindowLayout;

const stage::Size kDevice{360, 780};  // the device every window here plays

struct Shot {
    stage::Image img;
    const uint8_t* at(int x, int y) const { return &img.rgba[((size_t)y * img.width + x) * 4]; }
    bool bar(int x, int y) const {
        const uint8_t* p = at(x, y);
        return p[0] == 24 && p[1] == 18 && p[2] == 30;
    }
    bool near(int x, int y, int r, int g, int b, int tolerance = 12) const {
        const uint8_t* p = at(x, y);
        return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
    }
};

Shot shoot(const WindowSession& s, const std::string& file, const std::string& what) {
    output(s.x("import") + "-window " + what + " " + file);
    Shot shot;
    EXPECT_TRUE(stage::decodePng(file, &shot.img)) << file;
    return shot;
}

bool waitUntil(const std::function<bool()>& ok, int ms = 3000) {
    for (int i = 0; i < ms / 100 && !ok(); ++i) pause(100);
    return ok();
}

// The faces of the panel's buttons (Save look, Lookbook, Screenshot, Mute, Fullscreen, Atelier).
const int kFaces[frontend::column::kButtons][3] = {{244, 143, 177}, {106, 79, 182}, {179, 157, 219},
                                                   {128, 203, 196}, {179, 157, 219}, {216, 27, 96}};

} // namespace

TEST(WindowLayout, ThePanelScalesAndShowsWheneverItFitsBesideTheFrame) {
    if (!program::haveXvfb() || system("command -v import >/dev/null") != 0) GTEST_SKIP() << "no Xvfb or screen capture";
    XServer x("1600x1200x24");
    ASSERT_TRUE(x.up());
    fixtures::TempDir dir;
    WindowSession s(x, dir.path());
    ASSERT_TRUE(s.up());
    output(s.xdo() + "windowmove " + s.window() + " 0 0");
    pause(1500);
    struct Case {
        int w, h;
        bool panel;
    } cases[] = {{600, 400, true}, {700, 1000, true}, {1400, 900, true}, {400, 1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        output(s.xdo() + "windowsize " + s.window() + " " + std::to_string(c.w) + " " + std::to_string(c.h));
        ASSERT_TRUE(waitUntil([&] { Geometry g = geometryOf(s); return g.w == c.w && g.h == c.h; }));
        pause(700);
        // S on the publisher screen: "Not saved" and why, in the tray.
        s.key("s");
        pause(500);
        const Shot shot = shoot(s, dir.file("window.png"), s.window());
        ASSERT_EQ(shot.img.width, c.w);
        ASSERT_EQ(shot.img.height, c.h);
        const WindowLayout l = frontend::layoutWindow(kDevice, c.w, c.h);
        EXPECT_EQ(l.panel, c.panel);
        // The frame is drawn where the layout puts it, bars beside it.
        EXPECT_FALSE(shot.bar(l.frame.x + 2, l.frame.y + l.frame.h / 2));
        EXPECT_FALSE(shot.bar(l.frame.x + l.frame.w - 3, l.frame.y + l.frame.h / 2));
        if (l.frame.x > 2) {
            EXPECT_TRUE(shot.bar(l.frame.x - 2, l.frame.y + l.frame.h / 2));
        }
        // The tray's message (on ink) is beside or under the frame, inside the window.
        bool ink = false;
        for (int py = l.tray.y; py < l.tray.y + l.tray.h && !ink; py += 2)
            for (int px = l.tray.x; px < l.tray.x + l.tray.w && !ink; px += 2) ink = shot.near(px, py, 57, 41, 71, 6);
        EXPECT_TRUE(ink) << "no message in the tray";
        if (!c.panel) {
            EXPECT_EQ(l.tray.y, l.frame.y + l.frame.h) << "the strip is under the frame";
            continue;
        }
        // Every button drawn whole, in its face, inside the window and off the frame; the last one too.
        const float u = l.unit;
        using namespace frontend::column;
        for (int i = 0; i < kButtons; ++i) {
            const int top = int(std::lround((kMargin + i * (kButtonHeight + kButtonGap)) * u));
            const int bottom = int(std::lround((kMargin + i * (kButtonHeight + kButtonGap) + kButtonHeight) * u));
            EXPECT_LT(bottom, c.h) << "button " << i << " cut off";
            const int left = l.column.x + int(std::lround(frontend::column::kMargin * u));
            EXPECT_GE(left, l.frame.x + l.frame.w);
            EXPECT_TRUE(shot.near(left + 8, (top + bottom) / 2, kFaces[i][0], kFaces[i][1], kFaces[i][2], 40)) << i;
            EXPECT_FALSE(shot.bar(left + 4, bottom - 4)) << i;
        }
    }
    // Narrow, the panel's keys still work: L opens the lookbook over the frame, L closes it.
    const WindowLayout l = frontend::layoutWindow(kDevice, 400, 1000);
    s.key("l");
    pause(500);
    Shot open = shoot(s, dir.file("lookbook.png"), s.window());
    EXPECT_TRUE(open.near(l.frame.x + l.frame.w / 2, l.frame.y + l.frame.h / 2, 59, 42, 74, 30)) << "no lookbook";
    s.key("l");
    EXPECT_EQ(s.end(), 0);
}

// Without a window manager, F11 makes the window fill the screen and the frame fill its height, and
// F11 again brings the window back to its size and place: never a window of one size laid out for another.
TEST(WindowLayout, FullScreenWithoutAWindowManagerFillsTheScreen) {
    if (!program::haveXvfb() || system("command -v import >/dev/null") != 0) GTEST_SKIP() << "no Xvfb or screen capture";
    XServer x("1280x720x24");
    ASSERT_TRUE(x.up());
    fixtures::TempDir dir;
    WindowSession s(x, dir.path());
    ASSERT_TRUE(s.up());
    output(s.xdo() + "windowsize " + s.window() + " 600 400");
    output(s.xdo() + "windowmove " + s.window() + " 40 50");
    pause(1200);
    const Geometry before = geometryOf(s);
    ASSERT_EQ(before.w, 600);
    s.key("F11");
    ASSERT_TRUE(waitUntil([&] { Geometry g = geometryOf(s); return g.w == 1280 && g.h == 720; }))
        << geometryOf(s).w << " x " << geometryOf(s).h;
    pause(800);
    const Shot shot = shoot(s, dir.file("screen.png"), "root");
    // 360 x 780 scaled to 720 high: 332 wide, centred, from the top row to the bottom one.
    const int left = (1280 - 332) / 2;
    for (int row : {0, 360, 719}) {
        int first = -1;
        for (int px = 0; px < shot.img.width && first < 0; ++px)
            if (!shot.bar(px, row)) first = px;
        EXPECT_NEAR(first, left, 2) << "row " << row;
        EXPECT_FALSE(shot.bar(left + 330, row)) << "row " << row;
    }
    s.key("F11");
    EXPECT_TRUE(waitUntil([&] { Geometry g = geometryOf(s); return g.w == 600 && g.h == 400; }));
    pause(300);
    const Geometry after = geometryOf(s);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(s.end(), 0);
    const std::string iniFile = s.stateDir() + "/lookbook/window.ini";
    std::string ini = program::readAll(iniFile);
    EXPECT_NE(ini.find("width=600"), std::string::npos) << ini;
    EXPECT_NE(ini.find("fullscreen=false"), std::string::npos) << ini;
    // Left in full screen, the next run opens filling the screen, and F11 brings back the window.
    const size_t at = ini.find("fullscreen=false");
    ASSERT_NE(at, std::string::npos);
    ini.replace(at, std::string("fullscreen=false").size(), "fullscreen=true");
    { std::ofstream(iniFile) << ini; }
    WindowSession again(x, dir.path());
    ASSERT_TRUE(again.up());
    EXPECT_TRUE(waitUntil([&] { Geometry g = geometryOf(again); return g.w == 1280 && g.h == 720; }));
    again.key("F11");
    EXPECT_TRUE(waitUntil([&] { Geometry g = geometryOf(again); return g.w == 600 && g.h == 400; }));
}
