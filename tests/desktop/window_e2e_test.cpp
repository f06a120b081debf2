// The real program in a real X server: a click sent through the server reaches the game, F12 saves a
// screenshot, and standard output stays quiet.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/program.h"
#include "support/desktop_support.h"
#include "support/window_session.h"
#include "automation/Harness.h"

namespace {

using program::exists;
using program::pause;
using program::readAll;

using program::WindowSession;
using program::haveXvfb;

// The publisher screen's play button slides in after about 8.6 s, in the middle column a little above
// the centre; walk down it until the game reports the main screen.
bool pastPublisherScreen(WindowSession& s) {
    pause(10000);
    for (int y = 340; y <= 460 && !s.reached("Mainscreen"); y += 12) {
        s.tap(182, y);
        s.waitFor("Mainscreen", 1000);
    }
    return s.reached("Mainscreen");
}

} // namespace

TEST(WindowEndToEnd, AClickThroughTheXServerReachesTheGame) {
    if (!haveXvfb()) GTEST_SKIP() << "no Xvfb or xdotool";
    fixtures::TempDir dir;
    WindowSession s(dir.path(), {"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(s.up()) << "the window did not appear";
    bool reached = pastPublisherScreen(s);
    // F12 through the server: a screenshot lands in the data folder.
    bool shot = false;
    if (reached) {
        s.key("F12");
        for (int i = 0; i < 30 && !shot; ++i) {
            pause(100);
            std::error_code ec;
            for (auto& e : std::filesystem::directory_iterator(dir.file("screenshots"), ec))
                shot |= e.path().extension() == ".png";
        }
    }
    EXPECT_TRUE(reached) << "analytics log:\n" << s.log();
    EXPECT_TRUE(shot) << "no screenshot in " << dir.file("screenshots");

    // The window's standard output stays quiet: the game's log lines (the view squeeze for the main
    // screen's banner among them) and the window's notices go to standard error.
    std::string err;
    for (int i = 0; i < 100; ++i, pause(100)) {
        err = readAll(dir.file("stderr.txt"));
        if (err.find("set View Scale") != std::string::npos && err.find("screenshot saved to") != std::string::npos) break;
    }
    s.end();
    EXPECT_EQ(readAll(dir.file("stdout.txt")), "");
    EXPECT_NE(err.find("set View Scale"), std::string::npos) << err;
    if (shot) {
        EXPECT_NE(err.find("screenshot saved to " + dir.file("screenshots")), std::string::npos) << err;
    }
}

// A player's way from the main screen into the dressing room, with the sound recorded: SDL's disk driver
// writes what the mixer plays, and the music must be in it.
TEST(WindowEndToEnd, APlayerReachesTheDressingRoomWithSound) {
    if (!haveXvfb()) GTEST_SKIP() << "no Xvfb or xdotool";
    fixtures::TempDir dir;
    std::string sound = dir.file("sound.raw");
    WindowSession s(dir.path(), {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound});
    ASSERT_TRUE(s.up()) << "the window did not appear";
    ASSERT_TRUE(pastPublisherScreen(s)) << s.log();
    pause(1500);
    // The cross-promotion panel that opens over the main screen closes with the back key; a second
    // press would ask to quit, so it is pressed once and only while the panel shows (its close box sits
    // where the main screen has nothing to press).
    s.tap(298, 239);
    pause(1000);
    for (int i = 0; i < 3 && !s.reached("LevelScreen"); ++i) {
        s.tap(163, 620);
        s.waitFor("LevelScreen", 3000);
    }
    ASSERT_TRUE(s.reached("LevelScreen")) << s.log();
    // Single play, pressed again while the level screen's panels still arrive; the interstitial in
    // front of the dressing room takes the back key once its first seconds are over (the level screen
    // ignores that key).
    for (int i = 0; i < 20 && !s.reached("PlayArea"); ++i) {
        if (!s.reached("LoadingScreen")) s.tap(197, 320);
        pause(500);
        s.key("Escape");
        pause(500);
    }
    EXPECT_TRUE(s.waitFor("PlayArea", 8000)) << s.log();

    // 44.1 kHz 16-bit stereo; the music has been playing since the publisher screen.
    std::string pcm = readAll(sound);
    size_t loud = 0;
    for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
        int16_t v = (int16_t)((unsigned char)pcm[i] | ((unsigned char)pcm[i + 1] << 8));
        if (v > 200 || v < -200) ++loud;
    }
    EXPECT_GT(pcm.size(), 44100u * 4 * 5) << "less than five seconds of sound were mixed";
    EXPECT_GT(loud, 44100u) << "the mix is silent";
}
