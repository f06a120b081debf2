// Files the player owns, and what the desktop asks of the machine.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/desktop_support.h"
#include "support/program.h"
#include "UserFiles.h"
#include "automation/Harness.h"

using namespace desktop;

namespace {
// A file that cannot be opened gives an empty string, not an error, which lets the opener test
// poll for output that does not exist yet.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(UserFiles, AnalyticsLogIsOneJsonObjectPerLine) {
    fixtures::TempDir dir;
    std::string path = dir.file("analytics.jsonl");
    {
        // The inner scopes end one logger before the next opens the same path, as two runs of the
        // program would.
        JsonLinesAnalytics a(path);
        a.setScreen("Mainscreen", "Mainscreen");
        // The name holds a quote, a backslash and a newline; a newline written raw would split the
        // record and give four lines instead of three.
        a.logEvent("Odd \"name\"\\with\nbreaks");
    }
    {
        JsonLinesAnalytics again(path);  // a second run appends
        again.logEvent("SingalePlayAreaStart");
    }
    std::istringstream lines(readAll(path));
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NE(got[0].find("\"screen\": \"Mainscreen\", \"class\": \"Mainscreen\""), std::string::npos);
    EXPECT_NE(got[1].find("\"event\": \"Odd \\\"name\\\"\\\\with\\nbreaks\""), std::string::npos);
    EXPECT_NE(got[2].find("\"event\": \"SingalePlayAreaStart\""), std::string::npos);
    for (auto& l : got) {
        EXPECT_EQ(l.front(), '{');
        EXPECT_EQ(l.back(), '}');
        // Index 1 puts the "t" key directly after the opening brace.
        EXPECT_EQ(l.find("\"t\": "), 1u);
    }
}

// Whatever stands where the window keeps its files (a FIFO at its place or at the analytics log, its
// place linked to a device that never ends), the window starts, plays and ends as usual, says what it
// left alone, and leaves it as it is.
TEST(UserFiles, TheWindowStartsWhateverStandsWhereItsFilesGo) {
    namespace fs = std::filesystem;
    if (!program::haveXvfb()) GTEST_SKIP() << "no Xvfb";
    program::XServer x;
    ASSERT_TRUE(x.up());
    const struct {
        const char* name;
        bool fifoLog;
        const char* place;  // what window.ini is: "fifo" or a link's target
        const char* kind;
    } cases[] = {{"FIFOs at the place and the log", true, "fifo", "a FIFO"},
                 {"the place linked to /dev/zero", false, "/dev/zero", "a device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::TempDir dir;
        const std::string data = dir.file("data"), ini = dir.file("state/lookbook/window.ini");
        fs::create_directories(data);
        fs::create_directories(dir.file("state/lookbook"));
        if (c.fifoLog) {
            ASSERT_EQ(mkfifo((data + "/analytics.jsonl").c_str(), 0600), 0);
        }
        if (std::string(c.place) == "fifo") {
            ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
        } else {
            fs::create_symlink(c.place, ini);
        }
        program::Result r = program::run({LOOKBOOK_BINARY, "--frames", "20", "--device", "360x780", "--data-dir", data,
                                          "--content", defaultContentDir()},
                                         {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "XDG_STATE_HOME=" + dir.file("state"),
                                          program::windowSanitizerOptions()},
                                         60000);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string refused = std::string("it is ") + c.kind + ", not a regular file";
        EXPECT_NE(r.err.find("lookbook: the window's place is not read: " + ini + ": " + refused + "\n"),
                  std::string::npos) << r.err;
        EXPECT_NE(r.err.find("lookbook: the window's place is not remembered: " + ini + " is " + c.kind +
                             ", not a regular file; it was left as it is\n"),
                  std::string::npos) << r.err;
        if (c.fifoLog) {
            EXPECT_NE(r.err.find("no analytics log this run: " + data + "/analytics.jsonl: it is a FIFO"),
                      std::string::npos) << r.err;
            EXPECT_TRUE(fs::is_fifo(data + "/analytics.jsonl"));
        }
        EXPECT_EQ(fs::symlink_status(ini).type(), c.fifoLog ? fs::file_type::fifo : fs::file_type::symlink);
    }
}

TEST(UserFiles, FoldersAreMadeWithParents) {
    fixtures::TempDir dir;
    std::string deep = dir.file("a/b/c");
    EXPECT_TRUE(makeFolders(deep));
    struct stat st;
    ASSERT_EQ(stat(deep.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_TRUE(makeFolders(deep));  // again: still fine
}

// The opener gets the address as one argument, with no shell in between, and only web addresses.
TEST(UserFiles, OpenerRunsWithoutAShellAndOnlyForWebAddresses) {
    fixtures::TempDir dir;
    std::string script = dir.file("opener.sh");
    std::string seen = dir.file("seen.txt");
    {
        std::ofstream s(script);
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" >> '" << seen << "'\n";
    }
    chmod(script.c_str(), 0700);
    DesktopSystem sys({}, script);
    // A shell would act on the semicolon, the ampersand, ${IFS} and $(id); passed as a plain
    // argument they arrive unchanged and no "pwned" file appears.
    std::string tricky = "https://example.invalid/x;touch${IFS}" + dir.file("pwned") + "&$(id)";
    sys.openURL(tricky);
    sys.openURL("file:///etc/passwd");
    sys.openURL("javascript:alert(1)");
    sys.openURL("https://example.invalid/has space");
    ASSERT_EQ(sys.opened().size(), 1u);
    // The opener runs detached; give it a moment to write.
    for (int i = 0; i < 100 && readAll(seen).empty(); ++i) usleep(20000);
    EXPECT_EQ(readAll(seen), "1\n" + tricky + "\n");
    struct stat st;
    EXPECT_NE(stat(dir.file("pwned").c_str(), &st), 0);
}

TEST(UserFiles, AMissingOpenerIsReportedNotFatal) {
    EXPECT_FALSE(spawnDetached({"/nonexistent/opener", "https://example.invalid"}));
    // A bare name has to be found through PATH, unlike the absolute path above.
    EXPECT_TRUE(spawnDetached({"true"}));
}
