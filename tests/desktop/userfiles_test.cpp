// Files the player owns, and what the desktop asks of the machine.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/desktop_support.h"
#include "UserFiles.h"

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
