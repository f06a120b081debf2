#include "Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "Format.h"

namespace stage {
namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& sink() {
    static LogSink s;
    return s;
}
} // namespace

void logLine(const std::string& line) {
    LogSink s;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        s = sink();
    }
    // Called outside the lock so that a sink may log or swap sinks itself.
    if (s)
        s(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    logLine(line);
}

LogSink setLogSink(LogSink s) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

} // namespace stage
