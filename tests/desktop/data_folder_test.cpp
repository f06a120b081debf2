// One copy of the game per data folder, through the real program: a second copy on the same folder says
// which process has it and ends with status 2 (the window shows a message box first), commands that only
// read run beside it, a copy on another folder runs side by side, and a killed holder leaves nothing stuck.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "support/desktop_support.h"
#include "support/program.h"
#include "support/window_session.h"
#include "automation/Harness.h"
#include "platform/DataFolder.h"

namespace {

const std::string kBinary = LOOKBOOK_BINARY;

// The headless game reading its script from a pipe the test keeps open: it plays on until the pipe
// closes or it is killed.
class Holder {
public:
    Holder(const std::string& dataDir, const std::string& output) : dataDir_(dataDir) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        const std::string content = defaultContentDir();
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[0], 0);
            int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) dup2(out, 1), dup2(out, 2);
            execl(kBinary.c_str(), kBinary.c_str(), "--headless", "--script", "-", "--data-dir", dataDir.c_str(),
                  "--content", content.c_str(), (char*)nullptr);
            _exit(127);
        }
        close(fds[0]);
        in_ = fds[1];
    }
    ~Holder() {
        if (in_ >= 0) close(in_);
        if (pid_ > 0) program::stop(pid_);
    }
    pid_t pid() const { return pid_; }
    // Waits until the lock file names it.
    bool holds() const {
        for (int i = 0; i < 500; ++i) {
            if (program::readAll(lockPathIn(dataDir_)) == std::to_string(pid_) + "\n") return true;
            program::pause(20);
        }
        return false;
    }
    int kill() {
        ::kill(pid_, SIGKILL);
        int st = program::wait(pid_);
        pid_ = -1;
        return st;
    }

private:
    std::string dataDir_;
    pid_t pid_ = -1;
    int in_ = -1;
};

} // namespace

TEST(DataFolder, ASecondCopyOnTheSameFolderSaysWhoHasItAndEnds) {
    fixtures::TempDir work, data, other;
    Holder first(data.path(), work.file("first.txt"));
    ASSERT_TRUE(first.holds()) << program::readAll(work.file("first.txt"));
    const std::string holderPid = std::to_string(first.pid());
    const std::vector<std::string> headless = {kBinary, "--headless", "--script", "/dev/null", "--content",
                                               defaultContentDir(), "--data-dir"};
    auto on = [&](const std::string& dir) {
        std::vector<std::string> args = headless;
        args.push_back(dir);
        return program::run(args);
    };

    auto second = on(data.path());
    EXPECT_EQ(second.status, 2);
    EXPECT_EQ(program::lineCount(second.err), 1) << second.err;
    EXPECT_NE(second.err.find("process " + holderPid), std::string::npos) << second.err;
    EXPECT_NE(second.err.find(data.path()), std::string::npos) << second.err;
    EXPECT_EQ(second.out, "");

    // Reading the lookbook takes no lock: it runs beside the game.
    auto listed = program::run({kBinary, "looks", "--data-dir", data.path()});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "{\"looks\": []}\n");

    // Another folder: side by side.
    auto beside = on(other.path());
    EXPECT_EQ(beside.status, 0) << beside.err;

    // Killed, the holder leaves its lock file behind with its number in it, and nothing stuck.
    EXPECT_EQ(first.kill(), 128 + SIGKILL);
    ASSERT_EQ(program::readAll(lockPathIn(data.path())), holderPid + "\n");
    auto after = on(data.path());
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.err, "");
}

// The window, started a second time on a folder in use, says so in a message box before it ends; the
// first one plays on.
TEST(DataFolder, TheWindowSaysSoInAMessageBox) {
    if (!program::haveXvfb()) GTEST_SKIP() << "no Xvfb or xdotool";
    program::XServer x;
    ASSERT_TRUE(x.up());
    fixtures::TempDir data, work;
    program::WindowSession first(x, data.path());
    ASSERT_TRUE(first.up());

    pid_t second = program::start({kBinary, "--device", "360x780", "--data-dir", data.path(), "--content",
                                   defaultContentDir()},
                                  {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", program::windowSanitizerOptions()},
                                  work.file("out.txt"), work.file("err.txt"));
    std::string box;
    for (int i = 0; i < 100 && box.empty(); ++i) {
        // The box has no class, which xdotool's search does not see; the window tree lists it.
        box = program::firstLine(program::output(
            "DISPLAY=" + x.display() + " xwininfo -root -tree | awk '/\"Lookbook is already running\"/ {print $1}'"));
        if (box.empty()) program::pause(100);
    }
    ASSERT_FALSE(box.empty()) << "no message box; " << program::readAll(work.file("err.txt"));
    EXPECT_EQ(program::waitFor(second, 300), -1) << "it waits for the player to read it";
    program::output("DISPLAY=" + x.display() + " xdotool windowfocus " + box + "; sleep 0.2; DISPLAY=" + x.display() +
                    " xdotool key Return");
    const int status = program::waitFor(second, 10000);
    if (status == -1) program::stop(second);
    EXPECT_EQ(status, 2);
    const std::string err = program::readAll(work.file("err.txt"));
    EXPECT_EQ(program::lineCount(err), 1) << err;
    EXPECT_NE(err.find("process " + std::to_string(first.pid())), std::string::npos) << err;

    // A headless copy is refused as well, and the window still plays.
    auto headless = program::run({kBinary, "--headless", "--script", "/dev/null", "--data-dir", data.path()});
    EXPECT_EQ(headless.status, 2) << headless.err;
    EXPECT_EQ(program::waitFor(first.pid(), 0), -1) << "the first copy is still running";
    EXPECT_EQ(first.end(), 0);
}
