#pragma once
// A capture of the log lines written during a test.
#include <string>
#include <vector>

#include "base/Log.h"

namespace enginetest {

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
