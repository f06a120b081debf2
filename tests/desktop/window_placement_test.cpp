// The remembered window: what a damaged or hand-edited window.ini gives, and windows brought back onto
// a display.
#include <gtest/gtest.h>

#include <fstream>

#include "support/desktop_support.h"
#include "WindowPlacement.h"

using desktop::Rect4;

TEST(WindowPlacement, WrittenAndReadBackOnlyWhenWholeAndSane) {
    fixtures::TempDir dir;
    // The test never makes the two folders in this path itself, so the write has to create them;
    // the damaged files below are then put in the same place.
    std::string path = dir.file("state/lookbook/window.ini");
    ASSERT_TRUE(desktop::writeWindowPlacement(path, {{-30, 40, 500, 900}, true}));
    auto back = desktop::readWindowPlacement(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->window.x, -30);
    EXPECT_EQ(back->window.h, 900);
    EXPECT_TRUE(back->fullscreen);

    // One bad field must reject the whole file, with no partial result. The width 5OO ends in
    // letters, so a parser that stops at the first non-digit would accept it as 5.
    const char* bad[] = {
        "",
        "[window]\nx=1\ny=2\nwidth=500\nfullscreen=false\n",                 // a key missing
        "[window]\nx=1\ny=2\nwidth=5OO\nheight=900\nfullscreen=false\n",     // not a number
        "[window]\nx=1\ny=2\nwidth=20\nheight=900\nfullscreen=false\n",      // too small
        "[window]\nx=1\ny=2\nwidth=500\nheight=99999\nfullscreen=false\n",   // too large
        "[window]\nx=99999999999\ny=2\nwidth=500\nheight=900\nfullscreen=false\n",
        "[window]\nx=1\ny=2\nwidth=500\nheight=900\nfullscreen=maybe\n",
        "[window\nx=1\ny=2\nwidth=500\nheight=900\nfullscreen=false\n",
        "[other]\nx=1\ny=2\nwidth=500\nheight=900\nfullscreen=false\n",
    };
    for (const char* text : bad) {
        // The temporary stream truncates the previous case and closes at the end of the statement,
        // so the reader sees the complete new text.
        std::ofstream(path) << text;
        EXPECT_FALSE(desktop::readWindowPlacement(path)) << text;
    }
    EXPECT_FALSE(desktop::readWindowPlacement(dir.file("missing.ini")));
}

TEST(WindowPlacement, AWindowOffEveryDisplayComesBackOntoOne) {
    // The displays stand side by side with different heights; the second covers x from 1920 to
    // 3200.
    const std::vector<Rect4> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        Rect4 in, out;
    } cases[] = {
        {"well on the first", {100, 100, 400, 800}, {100, 100, 400, 800}},
        {"well on the second", {2000, 50, 400, 800}, {2000, 50, 400, 800}},
        {"far away: centred on the first", {9000, 9000, 400, 800}, {760, 140, 400, 800}},
        {"title bar above the top", {100, -300, 400, 800}, {100, 0, 400, 800}},
        {"mostly off the right edge", {3150, 100, 400, 800}, {2800, 100, 400, 800}},
        {"taller than the display", {100, 0, 400, 1500}, {100, 0, 400, 1080}},
    };
    for (const auto& c : cases) {
        // Centring gives (1920 - 400) / 2 = 760 and (1080 - 800) / 2 = 140. The window at x = 3150
        // still overlaps the second display by 50 pixels, so it stays there and slides back to
        // 3200 - 400 = 2800. Size changes only when the window is taller than the display.
        Rect4 r = desktop::ontoDisplays(c.in, two);
        EXPECT_EQ(r.x, c.out.x) << c.what;
        EXPECT_EQ(r.y, c.out.y) << c.what;
        EXPECT_EQ(r.w, c.out.w) << c.what;
        EXPECT_EQ(r.h, c.out.h) << c.what;
    }
}
