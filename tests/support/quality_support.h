#pragma once
// Shared pieces of the quality tests: a temporary folder, whole-file reads and writes, and a stretch of
// random play on a given data folder with every invariant of the soak checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "automation/Harness.h"
#include "platform/Settings.h"
#include "soak.h"
#include "support/temp_dir.h"

namespace quality {

namespace fs = std::filesystem;

using testsupport::TempDir;

inline std::string readAll(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void writeAll(const std::string& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// The route from the publisher screen through the main screen to the level screen and the profile, so
// that short runs see the screens that show stored values; lines that do not apply are skipped.
inline std::vector<std::string> routeToProfile() {
    return {"wait 6",  "tappic play_button_lumivo.png", "wait 3", "tappic MS_Play.png",
            "wait 3",  "tappic LS_Profile.png",         "wait 3", "key back", "wait 2"};
}

// Plays at random on `dataDir` for `seconds` of simulated time after `prelude`; the run's failure, if
// any, is reported with its seed.
inline SoakResult play(const std::string& dataDir, std::vector<std::string> prelude, double seconds,
                       uint64_t seed = 5, std::vector<std::string> opening = routeToProfile()) {
    SoakOptions o;
    o.seed = seed;
    o.simulatedSeconds = seconds;
    o.dataDir = dataDir;
    o.prelude = std::move(prelude);
    o.opening = std::move(opening);
    SoakResult r = runSoak(o);
    EXPECT_TRUE(r.ok) << "seed " << seed << ": " << r.failure;
    return r;
}

// Files in the folder whose names start with `prefix`.
inline std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
    return out;
}

} // namespace quality

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

namespace quality {

// The real program, started directly (no shell) with extra environment entries; its standard input
// reads `stdinFile` (or nothing), its outputs go to files.
struct Program {
    pid_t pid = -1;
    static Program start(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         const std::string& stdinFile, const std::string& outFile, const std::string& errFile,
                         int* stdinPipe = nullptr) {
        Program p;
        int pipeFds[2] = {-1, -1};
        if (stdinPipe && pipe2(pipeFds, O_CLOEXEC) != 0) return p;
        p.pid = fork();
        if (p.pid == 0) {
            int in = stdinPipe ? pipeFds[0] : open(stdinFile.empty() ? "/dev/null" : stdinFile.c_str(), O_RDONLY);
            int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        if (stdinPipe) {
            close(pipeFds[0]);
            *stdinPipe = pipeFds[1];
        }
        return p;
    }
    // Exit status, or 128 + signal.
    int wait() {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

// Every file under a folder, read whole, with its path.
inline std::vector<std::pair<std::string, std::string>> everyFile(const std::string& dir) {
    std::vector<std::pair<std::string, std::string>> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) out.push_back({it->path().string(), readAll(it->path().string())});
    return out;
}

} // namespace quality
