#pragma once
// Fixtures several engine suites share: a temporary folder and a capture of log lines.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Log.h"

namespace enginetest {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// Collects log lines for the length of a test.
struct LogCapture {
    std::vector<std::string> lines;
    stage::LogSink previous;
    LogCapture() {
        previous = stage::setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { stage::setLogSink(previous); }
};

} // namespace enginetest
