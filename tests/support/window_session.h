#pragma once
// The real program's window in a private X server, driven like a player with xdotool; the game reports
// its screens to the analytics log in its data folder, and remembers its window under the data
// folder's state/ (never the user's own).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/program.h"
#include "automation/Harness.h"

namespace program {

inline std::string firstLine(std::string s) {
    s = s.substr(0, s.find('\n'));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class WindowSession {
public:
    // A game in an X server of its own.
    explicit WindowSession(const std::string& dataDir, const std::vector<std::string>& env = {},
                           const std::vector<std::string>& args = {})
        : own_(std::make_unique<XServer>()), x_(own_.get()), data_(dataDir) {
        launch(env, args);
    }
    // A game in a server the test keeps (several runs one after the other, a window manager).
    WindowSession(const XServer& x, const std::string& dataDir, const std::vector<std::string>& env = {},
                  const std::vector<std::string>& args = {})
        : x_(&x), data_(dataDir) {
        launch(env, args);
    }
    ~WindowSession() { end(); }
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    bool up() const { return !win_.empty(); }
    const std::string& window() const { return win_; }
    std::string xdo() const { return "DISPLAY=" + x_->display() + " xdotool "; }
    std::string x(const std::string& tool) const { return "DISPLAY=" + x_->display() + " " + tool + " "; }
    // The device is 360x780 in a window of the same size, so window points are device points.
    void tap(int px, int py) {
        output(xdo() + "mousemove --window " + win_ + " " + std::to_string(px) + " " + std::to_string(py) +
               " click 1");
    }
    void key(const std::string& k) { output(xdo() + "mousemove --window " + win_ + " 180 100 key " + k); }
    std::string log() const { return readAll(data_ + "/analytics.jsonl"); }
    bool reached(const std::string& screen) const {
        return log().find("\"screen\": \"" + screen + "\"") != std::string::npos;
    }
    bool waitFor(const std::string& screen, int ms) {
        for (int i = 0; i < ms / 100 && !reached(screen); ++i) pause(100);
        return reached(screen);
    }
    // Ends the game as a desktop would when its session closes (SIGTERM); its exit status.
    int end() {
        if (game_ <= 0) return -1;
        kill(game_, SIGTERM);
        int st = program::waitFor(game_, 10000);
        if (st == -1) stop(game_);
        game_ = -1;
        return st;
    }
    pid_t pid() const { return game_; }
    std::string stateDir() const { return data_ + "/state"; }

private:
    void launch(const std::vector<std::string>& env, const std::vector<std::string>& args) {
        if (!x_->up()) return;
        std::vector<std::string> all = {"DISPLAY=" + x_->display(), "SDL_VIDEODRIVER=x11",
                                        "XDG_STATE_HOME=" + stateDir(), windowSanitizerOptions()};
        all.insert(all.end(), env.begin(), env.end());
        std::vector<std::string> argv = {LOOKBOOK_BINARY, "--device", "360x780", "--data-dir", data_,
                                         "--content", defaultContentDir()};
        argv.insert(argv.end(), args.begin(), args.end());
        game_ = start(argv, all, data_ + "/stdout.txt", data_ + "/stderr.txt");
        // Bounded: a game that dies before its window shows would leave the search waiting for ever.
        win_ = firstLine(output(x("timeout 60 xdotool") + "search --sync --onlyvisible --name Lookbook 2>/dev/null"));
    }
    std::unique_ptr<XServer> own_;
    const XServer* x_;
    std::string data_, win_;
    pid_t game_ = -1;
};

// Where the window manager (or the X server) has the window, in screen pixels.
struct Geometry {
    int x = -1, y = -1, w = -1, h = -1;
};

inline Geometry geometryOf(const WindowSession& s) {
    std::string g = output(s.xdo() + "getwindowgeometry --shell " + s.window());
    Geometry out;
    std::sscanf(g.c_str(), "WINDOW=%*d\nX=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &out.x, &out.y, &out.w, &out.h);
    return out;
}

} // namespace program
