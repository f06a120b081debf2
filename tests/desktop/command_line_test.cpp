// The program as a user starts it: help and version, mistakes on the command line, no display, no
// sound device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/desktop_support.h"
#include "support/program.h"
#include "automation/Harness.h"

namespace {

const std::string kBinary = LOOKBOOK_BINARY;

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    auto help = program::run({kBinary, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: lookbook", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    auto version = program::run({kBinary, "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("lookbook ") + LOOKBOOK_VERSION + "\n");
    EXPECT_EQ(version.err, "");
}

// Each mistake: one line on standard error naming it, nothing else, status 2, and no window tried.
TEST(CommandLine, EveryMistakeIsOneLineAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--device", "1080"}, "--device"},
        {{"--device", "10x10"}, "--device"},
        {{"--data-dir"}, "--data-dir"},
        {{"--content"}, "--content"},
        {{"--storyboard"}, "--storyboard"},
        {{"--headless", "--bogus"}, "--bogus"},
        {{"--headless", "--script"}, "--script"},
        {{"--headless"}, "--script"},
        {{"--headless", "--script", "/nonexistent/script.txt"}, "/nonexistent/script.txt"},
        // An empty value (an unset variable in a script) is never the default folder.
        {{"--data-dir", ""}, "--data-dir"},
        {{"--content", ""}, "--content"},
        {{"--storyboard", ""}, "--storyboard"},
        {{"--headless", "--data-dir", "", "--script", "-"}, "--data-dir"},
        {{"looks", "--data-dir", ""}, "--data-dir"},
        // Numbers that would wrap round, or with something after them.
        {{"--device", "4294967936x1136"}, "--device"},
        {{"--device", "1080x2340x"}, "--device"},
        {{"--device", "1080x2340 "}, "--device"},
        {{"--device", "+1080x2340"}, "--device"},
        {{"--frames", "4294967297"}, "--frames"},
        {{"looks", "export", "4294967297x", "card.png"}, "4294967297x"},
        {{"looks", "export", "99999999999999999999", "card.png"}, "99999999999999999999"},
        {{"looks", "export", "1"}, "export"},
        {{"looks", "print"}, "print"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {kBinary};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = program::run(args, {"DISPLAY"});
        std::string what = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_EQ(program::lineCount(r.err), 1) << what << ":\n" << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << what << ":\n" << r.err;
        EXPECT_EQ(r.out, "") << what;
    }
}

// Without a display the program says where to go instead and ends, rather than running unseen: to
// its own windowless modes, which an installed program has (no script of the source tree).
TEST(CommandLine, WithoutADisplayItPointsToTheStoryboardAndTheHeadlessMode) {
    fixtures::TempDir dir;
    auto r = program::run({kBinary, "--data-dir", dir.path(), "--content", defaultContentDir()},
                          {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, 10000);
    // A display that cannot be reached is the same.
    auto gone = program::run({kBinary, "--data-dir", dir.path()}, {"DISPLAY=:987", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                             10000);
    for (const auto* run : {&r, &gone}) {
        EXPECT_EQ(run->status, 1) << "still running after 10 s";
        EXPECT_EQ(program::lineCount(run->err), 1) << run->err;
        EXPECT_NE(run->err.find("lookbook --storyboard DIR"), std::string::npos) << run->err;
        EXPECT_NE(run->err.find("lookbook --headless"), std::string::npos) << run->err;
        EXPECT_EQ(run->err.find("./run"), std::string::npos) << run->err;
        EXPECT_EQ(run->out, "");
    }
}

// A sound device that cannot be opened: one notice, none of the sound library's own lines, and the
// game plays on silently.
TEST(CommandLine, WithoutASoundDeviceOneNoticeLine) {
    if (!program::haveXvfb()) GTEST_SKIP() << "no Xvfb";
    program::XServer x;
    ASSERT_TRUE(x.up());
    fixtures::TempDir dir;
    // The sound library keeps its parsed configuration for the life of the process and is unloaded
    // before exit, so the sanitizer build cannot even name where that memory came from: leak checks
    // are off for this one run (every other run of the program keeps them).
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string noLeakChecks = std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    auto r = program::run({kBinary, "--device", "360x780", "--data-dir", dir.path(), "--content", defaultContentDir(),
                           "--frames", "30"},
                          {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=alsa",
                           "AUDIODEV=nonexistent-device", noLeakChecks});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(program::lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("playing silently"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
}

} // namespace
