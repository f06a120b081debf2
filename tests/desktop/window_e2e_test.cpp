// The real program in a real X server: a click sent through the server reaches the game, and F12 saves
// a screenshot.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Fixtures.h"
#include "automation/Harness.h"

namespace {

pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    pid_t pid = fork();
    if (pid == 0) {
        for (auto& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Runs a command and returns its standard output.
std::string output(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

TEST(WindowEndToEnd, AClickThroughTheXServerReachesTheGame) {
    if (system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no Xvfb or xdotool";
    fixtures::TempDir dir;
    int display = 90 + getpid() % 400;
    while (exists("/tmp/.X11-unix/X" + std::to_string(display)) || exists("/tmp/.X" + std::to_string(display) + "-lock"))
        ++display;
    std::string disp = ":" + std::to_string(display);
    pid_t x = start({"Xvfb", disp, "-screen", "0", "720x1280x24", "-nolisten", "tcp"});
    for (int i = 0; i < 100 && !exists("/tmp/.X11-unix/X" + std::to_string(display)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(exists("/tmp/.X11-unix/X" + std::to_string(display))) << "Xvfb did not start";

    std::string env = "DISPLAY=" + disp;
    pid_t game = start({LOOKBOOK_BINARY, "--device", "360x780", "--data-dir", dir.path(), "--content", defaultContentDir()},
                       {env, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"});
    std::string xdo = env + " xdotool ";
    std::string win = output(xdo + "search --sync --onlyvisible --name Lookbook 2>/dev/null | head -1");
    while (!win.empty() && (win.back() == '\n' || win.back() == ' ')) win.pop_back();
    if (win.empty()) {
        stop(game);
        stop(x);
        FAIL() << "the window did not appear";
    }
    // The publisher screen's play button slides in after about 8.6 s, at the middle of the screen.
    std::this_thread::sleep_for(std::chrono::milliseconds(10000));
    std::string log = dir.file("analytics.jsonl");
    bool reached = false;
    // The play button sits in the middle column a little above the centre; walk down it until the game
    // reports the main screen.
    for (int y = 340; y <= 460 && !reached; y += 12) {
        output(xdo + "mousemove --window " + win + " 182 " + std::to_string(y) + " click 1");
        for (int i = 0; i < 10 && !reached; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            reached = readAll(log).find("\"screen\": \"Mainscreen\"") != std::string::npos;
        }
    }
    // F12 through the server: a screenshot lands in the data folder.
    bool shot = false;
    if (reached) {
        output(xdo + "mousemove --window " + win + " 182 100 key F12");
        for (int i = 0; i < 30 && !shot; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::error_code ec;
            for (auto& e : std::filesystem::directory_iterator(dir.file("screenshots"), ec))
                shot |= e.path().extension() == ".png";
        }
    }
    stop(game);
    stop(x);
    EXPECT_TRUE(reached) << "analytics log:\n" << readAll(log);
    EXPECT_TRUE(shot) << "no screenshot in " << dir.file("screenshots");
}
