// Where the program looks for its content pack when the command line names none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ContentLocation.h"
#include "automation/Harness.h"
#include "support/desktop_support.h"

namespace {

// Sets (or with nullptr removes) an environment variable for the scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

} // namespace

TEST(ContentLocation, BesideTheProgramFirstThenTheBuildThenTheDataFolders) {
    EnvVar noPack("LOOKBOOK_CONTENT", nullptr);
    struct Case {
        const char* program;
        const char* xdg;
        std::string beside;              // the pack installed with the program
        std::vector<std::string> after;  // the candidates after the build's own
    } cases[] = {
        {"/opt/games/bin/lookbook", nullptr, "/opt/games/share/lookbook/content",
         {"/usr/local/share/lookbook/content", "/usr/local/share/games/lookbook/content",
          "/usr/share/lookbook/content", "/usr/share/games/lookbook/content"}},
        // Where the package puts it: Debian's places for a game.
        {"/usr/games/lookbook", "", "/usr/share/games/lookbook/content",
         {"/usr/local/share/lookbook/content", "/usr/local/share/games/lookbook/content",
          "/usr/share/lookbook/content", "/usr/share/games/lookbook/content"}},
        {"/home/me/.local/bin/lookbook", "/opt/a:relative/b::/c/", "/home/me/.local/share/lookbook/content",
         {"/opt/a/lookbook/content", "/opt/a/games/lookbook/content", "/c//lookbook/content",
          "/c//games/lookbook/content"}},
    };
    for (const auto& c : cases) {
        EnvVar xdg("XDG_DATA_DIRS", c.xdg);
        auto got = desktop::contentCandidates(c.program);
        std::vector<std::string> want = {c.beside, defaultContentDir()};
        want.insert(want.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(got, want) << c.program << " " << (c.xdg ? c.xdg : "(unset)");
    }
    EnvVar pack("LOOKBOOK_CONTENT", "/mine");
    EXPECT_EQ(desktop::contentCandidates("/opt/games/bin/lookbook").front(), "/mine");
    EXPECT_EQ(desktop::locateContent(), "/mine");
}

TEST(ContentLocation, TheFirstFolderThatHoldsAPackWins) {
    EnvVar noPack("LOOKBOOK_CONTENT", nullptr);
    fixtures::TempDir dir;
    std::string pack = dir.file("share/lookbook/content");
    std::filesystem::create_directories(pack);
    // A folder without a manifest is not a pack.
    EnvVar xdg("XDG_DATA_DIRS", (dir.path() + "/share").c_str());
    std::string found = desktop::locateContent();
    EXPECT_NE(found, pack);
    std::ofstream(pack + "/manifest.txt") << "x\t1\t00000000\n";
    // The build's own pack comes before the data folders when it exists (a program run from its tree).
    EXPECT_EQ(desktop::locateContent(), std::filesystem::exists(defaultContentDir() + "/manifest.txt")
                                            ? defaultContentDir()
                                            : pack);
}
