#include "KeepAside.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "../base/Files.h"
#include "../base/Format.h"

namespace stage {

namespace {
std::string utcStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

bool exists(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}
} // namespace

StoreFault classifySqliteError(int rc) {
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return StoreFault::None;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return StoreFault::Damage;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL: return StoreFault::Contention;
    default: return StoreFault::Failure;
    }
}

bool hasDatabaseMagic(const std::string& path) {
    std::string why;
    int fd = openRegularFile(path, &why);
    // Absent, or unreadable (opening it will say so); a FIFO, device or folder is no database.
    if (fd < 0) return notARegularFile(path).empty();
    char magic[16] = {};
    ssize_t n = ::read(fd, magic, sizeof magic);
    ::close(fd);
    return n == 0 || (n == sizeof magic && std::memcmp(magic, "SQLite format 3", 16) == 0);
}

std::string sqliteFileUri(const std::string& path, const char* query) {
    std::string out = "file:";
    for (unsigned char ch : path) {
        if (std::isalnum(ch) || std::strchr("/-_.~", ch))
            out += char(ch);
        else
            out += format("%%%02X", ch);
    }
    return out + "?" + query;
}

std::string keepAside(const std::string& path) {
    std::string base = path + ".damaged-" + utcStamp();
    std::string target = base;
    for (int n = 1; exists(target) && n < 1000; ++n)
        target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) return {};
    // The companions belong to the file: its log may hold its latest commits. One that cannot follow stays
    // where it is rather than being lost (SQLite ignores a log that does not match its file).
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string from = path + suffix;
        if (exists(from)) std::rename(from.c_str(), (target + suffix).c_str());
    }
    return target;
}

} // namespace stage
