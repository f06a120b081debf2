#include "KeepAside.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace stage {

namespace fs = std::filesystem;

namespace {
std::string utcStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}
} // namespace

bool hasDatabaseMagic(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return true; // absent (or unreadable: opening will say so)
    char magic[16] = {};
    size_t n = std::fread(magic, 1, sizeof magic, f);
    std::fclose(f);
    return n == 0 || (n == sizeof magic && std::memcmp(magic, "SQLite format 3", 16) == 0);
}

std::string keepAside(const std::string& path) {
    std::string base = path + ".damaged-" + utcStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n)
        target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = path + suffix;
        if (fs::exists(from, ec)) {
            if (std::rename(from.c_str(), (target + suffix).c_str()) != 0) std::remove(from.c_str());
        }
    }
    return target;
}

} // namespace stage
