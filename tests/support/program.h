#pragma once
// Running the real program from a test: with its output and status captured, or in the background
// inside a private X server.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace program {

// A whole file, byte for byte (empty when it cannot be read).
inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

inline void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The sanitizer options for a windowed run: as the test's own, without leak checks. The window's GL
// driver and sound library are unloaded before exit, so the sanitizer build cannot name where their
// kept memory came from (memory errors still end the run and fail the test).
inline std::string windowSanitizerOptions() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
}

// Runs a shell command and returns its standard output.
inline std::string output(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// Environment changes: "NAME=value" sets a variable, a bare "NAME" removes it.
inline void applyEnv(const std::vector<std::string>& env) {
    for (auto& e : env) {
        if (e.find('=') == std::string::npos)
            unsetenv(e.c_str());
        else
            putenv(const_cast<char*>(e.c_str()));
    }
}

// Starts a program in the background (PATH is searched); stdout and stderr go to the given files when
// not empty.
inline pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                   const std::string& out = {}, const std::string& err = {}, const std::string& dir = {}) {
    pid_t pid = fork();
    if (pid == 0) {
        applyEnv(env);
        auto redirect = [](const std::string& file, int fd) {
            if (file.empty()) return;
            int f = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (f >= 0) dup2(f, fd), close(f);
        };
        redirect(out, 1);
        redirect(err, 2);
        int devnull = open("/dev/null", O_RDONLY);
        if (devnull >= 0) dup2(devnull, 0), close(devnull);
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Waits for the program to end: its exit status, 128 + signal, or -1 when it is not a child of ours.
inline int wait(pid_t pid) {
    int st = 0;
    if (waitpid(pid, &st, 0) != pid) return -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

// Waits up to `ms` for the program to end; its exit status, 128 + signal, or -1 when still running.
inline int waitFor(pid_t pid, int ms) {
    for (int i = 0; i <= ms / 20; ++i) {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        pause(20);
    }
    return -1;
}

inline void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (waitFor(pid, 5000) != -1) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

struct Result {
    int status = -1;  // -1: did not end in time (it was killed)
    std::string out, err;
    double seconds = 0;
};

// Runs a program to its end (killed after `timeoutMs`), with its output captured.
inline Result run(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                  int timeoutMs = 60000, const std::string& dir = {}) {
    testsupport::TempDir tmp("lookbook-run");
    std::string out = tmp.file("out"), err = tmp.file("err");
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = start(args, env, out, err, dir);
    Result r;
    r.status = waitFor(pid, timeoutMs);
    if (r.status == -1) stop(pid);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.out = readAll(out);
    r.err = readAll(err);
    return r;
}

inline int lineCount(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    if (!s.empty() && s.back() != '\n') ++n;
    return n;
}

inline bool haveXvfb() { return system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") == 0; }

inline bool haveWindowManager() { return system("command -v matchbox-window-manager >/dev/null") == 0; }

// A private X server on a free display number, for as long as this lives; with a window manager when
// asked (full screen is the window manager's to grant). The server picks the number itself and says it
// once it takes connections: a number probed free here could be taken by another test's server before
// ours bound it, and the two tests would then drive each other's windows.
class XServer {
public:
    explicit XServer(const std::string& screen = "720x1280x24", bool windowManager = false) {
        int ready[2];
        if (pipe(ready) != 0) return;
        fcntl(ready[0], F_SETFD, FD_CLOEXEC);
        pid_ = start({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen, "-nolisten", "tcp"}, {},
                     "/dev/null", "/dev/null");
        close(ready[1]);
        const std::string number = readLine(ready[0], 20000);
        close(ready[0]);
        up_ = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
        if (!up_) return;
        display_ = ":" + number;
        if (windowManager) {
            wm_ = start({"matchbox-window-manager", "-use_titlebar", "no"}, {"DISPLAY=" + display_}, "/dev/null",
                        "/dev/null");
            // Programs learn at start whether a window manager that grants full screen runs.
            std::string check = "DISPLAY=" + display_ + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window";
            for (int i = 0; i < 50 && system(check.c_str()) != 0; ++i) pause(100);
            pause(200);
        }
    }
    ~XServer() {
        stop(wm_);
        stop(pid_);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    bool up() const { return up_; }
    const std::string& display() const { return display_; }

private:
    // One line from `fd` without its newline, empty when none comes within `ms` or the writer closes first.
    static std::string readLine(int fd, int ms) {
        std::string line;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(fd, &c, 1) != 1) return {};
            if (c == '\n') return line;
            line += c;
        }
        return {};
    }
    std::string display_;
    pid_t pid_ = -1, wm_ = -1;
    bool up_ = false;
};

} // namespace program
