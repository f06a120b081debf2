#pragma once
// Shared pieces of the quality tests: a temporary folder, whole-file reads and writes, and a stretch of
// random play on a given data folder with every invariant of the soak checked. The real program runs
// through support/program.h.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "automation/Harness.h"
#include "platform/Settings.h"
#include "soak.h"
#include "support/program.h"
#include "support/temp_dir.h"

namespace quality {

namespace fs = std::filesystem;

using testsupport::TempDir;

using program::readAll;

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

// Every file under a folder, read whole, with its path.
inline std::vector<std::pair<std::string, std::string>> everyFile(const std::string& dir) {
    std::vector<std::pair<std::string, std::string>> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) out.push_back({it->path().string(), readAll(it->path().string())});
    return out;
}

} // namespace quality
