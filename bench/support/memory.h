#pragma once
// The process's own memory figures, for the memory benchmarks.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace benchmemory {

// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
inline double statusMB(const char* field) {
    std::ifstream f("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(f, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::atof(line.c_str() + n + 1) / 1024.0;
    return 0;
}

// Starts a new high-water mark at the current resident size.
inline void resetPeak() {
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
}

} // namespace benchmemory
