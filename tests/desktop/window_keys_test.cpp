// What the window does around the game, through a real X server: full screen, its icon and title, the
// place it is remembered at, the host's mute key.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "support/desktop_support.h"
#include "support/window_session.h"
#include "automation/Harness.h"
#include "platform/Settings.h"
#include "stage.h"

namespace {

using program::output;
using program::pause;
using program::WindowSession;
using program::Geometry;
using program::geometryOf;
using program::XServer;

std::string property(const WindowSession& s, const std::string& name) {
    return output(s.x("xprop") + "-id " + s.window() + " " + name);
}

bool fullscreen(const WindowSession& s) {
    return property(s, "_NET_WM_STATE").find("_NET_WM_STATE_FULLSCREEN") != std::string::npos;
}

bool waitUntil(const std::function<bool()>& ok, int ms = 3000) {
    for (int i = 0; i < ms / 100 && !ok(); ++i) pause(100);
    return ok();
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Alt+Enter (as F11, which the test's small window manager keeps for itself) switches full screen;
// there the frame takes the screen's height, centred between bars, and the choice is remembered. The
// keys of the chord never reach the game (the publisher screen ends the game on any key it gets).
TEST(WindowKeys, FullScreenSwitchesWithAltEnter) {
    if (!program::haveXvfb() || !program::haveWindowManager() || system("command -v import >/dev/null") != 0)
        GTEST_SKIP() << "no Xvfb, window manager or screen capture";
    XServer x("1280x720x24", true);
    ASSERT_TRUE(x.up());
    fixtures::TempDir dir;
    WindowSession s(x, dir.path());
    ASSERT_TRUE(s.up());
    pause(1500);
    EXPECT_FALSE(fullscreen(s));
    s.key("shift");
    s.key("alt+Return");
    ASSERT_TRUE(waitUntil([&] { return fullscreen(s); })) << property(s, "_NET_WM_STATE");
    pause(800);

    // The whole screen: bars of the window's own colour beside a frame 720 pixels high.
    std::string shot = dir.file("screen.png");
    output(s.x("import") + "-window root " + shot);
    stage::Image img;
    ASSERT_TRUE(stage::decodePng(shot, &img));
    ASSERT_EQ(img.width, 1280);
    auto bar = [&](int px, int py) {
        const uint8_t* p = &img.rgba[((size_t)py * img.width + px) * 4];
        return p[0] == 24 && p[1] == 18 && p[2] == 30;
    };
    // 360 x 780 scaled to 720 pixels high: 332 wide, centred, from the top row to the bottom one (the
    // side panel may fill some of the bar on the right).
    const int left = (1280 - 332) / 2;
    for (int row : {0, 5, 360, 714, 719}) {
        int first = -1;
        for (int px = 0; px < img.width && first < 0; ++px)
            if (!bar(px, row)) first = px;
        EXPECT_NEAR(first, left, 2) << "row " << row;
        EXPECT_FALSE(bar(left + 166, row)) << "row " << row;
        EXPECT_FALSE(bar(left + 330, row)) << "row " << row;
    }

    s.key("alt+Return");
    EXPECT_TRUE(waitUntil([&] { return !fullscreen(s); }));
    // At a person's pace: the window manager's news of the last switch reaches the game first.
    pause(800);
    s.key("alt+KP_Enter");
    EXPECT_TRUE(waitUntil([&] { return fullscreen(s); }));
    EXPECT_EQ(s.end(), 0);
    std::string ini = program::readAll(s.stateDir() + "/lookbook/window.ini");
    EXPECT_NE(ini.find("fullscreen=true"), std::string::npos) << ini;
}

// The title and icon, then the size and place across runs; a remembered place off every display, or a
// damaged file, opens the window on the screen.
TEST(WindowKeys, TheWindowOpensWhereItWasLeft) {
    if (!program::haveXvfb()) GTEST_SKIP() << "no Xvfb";
    XServer x;
    ASSERT_TRUE(x.up());
    fixtures::TempDir dir;
    std::string ini;
    {
        WindowSession s(x, dir.path());
        ASSERT_TRUE(s.up());
        EXPECT_NE(property(s, "WM_NAME").find("\"Lookbook\""), std::string::npos) << property(s, "WM_NAME");
        EXPECT_NE(property(s, "_NET_WM_ICON").find("Icon (64 x 64)"), std::string::npos);
        output(s.xdo() + "windowsize " + s.window() + " 400 700");
        output(s.xdo() + "windowmove " + s.window() + " 50 60");
        pause(500);
        EXPECT_EQ(s.end(), 0);
        ini = s.stateDir() + "/lookbook/window.ini";
    }
    {
        WindowSession s(x, dir.path());
        ASSERT_TRUE(s.up());
        pause(300);
        Geometry g = geometryOf(s);
        EXPECT_EQ(g.w, 400);
        EXPECT_EQ(g.h, 700);
        EXPECT_EQ(g.x, 50);
        EXPECT_EQ(g.y, 60);
    }
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"far off the screen", "[window]\nx=9000\ny=-9000\nwidth=400\nheight=700\nfullscreen=false\n"},
        {"damaged", "[window]\nx=50\ny=60\nwidth=4OO\nheight=700\nfullscreen=false\n"},
    };
    for (const auto& c : cases) {
        writeFile(ini, c.file);
        WindowSession s(x, dir.path());
        ASSERT_TRUE(s.up()) << c.what;
        pause(300);
        Geometry g = geometryOf(s);
        EXPECT_GE(g.x, 0) << c.what;
        EXPECT_GE(g.y, 0) << c.what;
        EXPECT_LE(g.x + g.w, 720) << c.what;
        EXPECT_LE(g.y + g.h, 1280) << c.what;
    }
}

size_t loudSamples(const std::string& pcm, size_t from, size_t to) {
    size_t loud = 0;
    from &= ~size_t(3);
    for (size_t i = from; i + 1 < std::min(to, pcm.size()); i += 2) {
        int16_t v = (int16_t)((unsigned char)pcm[i] | ((unsigned char)pcm[i + 1] << 8));
        if (v > 200 || v < -200) ++loud;
    }
    return loud;
}

// M silences the output and brings it back, with a note while it is off; the game's own sound
// settings are as they were. P pauses and plays on.
TEST(WindowKeys, MMutesAtTheHostAndKeepsTheGamesSoundSettingsPPauses) {
    if (!program::haveXvfb()) GTEST_SKIP() << "no Xvfb";
    fixtures::TempDir dir;
    std::string sound = dir.file("sound.raw");
    size_t a, b, c, d, e, f, g, h;
    {
        WindowSession s(dir.path(), {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound});
        ASSERT_TRUE(s.up());
        pause(3000);
        size_t before = program::readAll(sound).size();
        s.key("m");
        pause(400);
        a = program::readAll(sound).size();
        pause(1500);
        b = program::readAll(sound).size();
        s.key("m");
        pause(400);
        c = program::readAll(sound).size();
        pause(1500);
        d = program::readAll(sound).size();
        // P pauses as the phone's background does (its sound goes), and plays on.
        s.key("p");
        pause(400);
        e = program::readAll(sound).size();
        pause(1500);
        f = program::readAll(sound).size();
        s.key("p");
        pause(400);
        g = program::readAll(sound).size();
        pause(1500);
        h = program::readAll(sound).size();
        EXPECT_EQ(s.end(), 0);
        std::string pcm = program::readAll(sound);
        ASSERT_GT(before, 44100u * 4);
        EXPECT_GT(loudSamples(pcm, 0, before), 10000u) << "no music before the key";
        EXPECT_GT(b - a, 44100u * 4 / 2);
        EXPECT_EQ(loudSamples(pcm, a, b), 0u) << "sound while muted";
        EXPECT_GT(loudSamples(pcm, c, d), 10000u) << "no sound after unmuting";
        EXPECT_EQ(loudSamples(pcm, e, f), 0u) << "sound while paused";
        EXPECT_GT(loudSamples(pcm, g, h), 10000u) << "no sound after playing on";
    }
    auto store = stage::SqliteStore::open(storePathIn(dir.path()));
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->getBool("isMusicOn"));
    // The first launch's values, untouched by the key.
    EXPECT_FLOAT_EQ(store->getFloat("MusicSound"), 0.3f);
    EXPECT_FLOAT_EQ(store->getFloat("SFXSound"), 0.5f);
}

} // namespace
