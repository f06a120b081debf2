#pragma once
// One log sink for the program; stderr by default. Tests and the automation dump install their own.
#include <functional>
#include <string>

namespace stage {

using LogSink = std::function<void(const std::string& line)>;

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);
// Returns the previous sink; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);

} // namespace stage
