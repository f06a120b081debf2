#include "Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace stage {

namespace {
const char* kindOf(mode_t m) {
    if (S_ISDIR(m)) return "a folder";
    if (S_ISFIFO(m)) return "a FIFO";
    if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
    if (S_ISSOCK(m)) return "a socket";
    return "not a regular file";
}
} // namespace

std::string notARegularFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return kindOf(st.st_mode);
}

int openRegularFile(const std::string& path, std::string* why) {
    // O_NONBLOCK keeps a FIFO without a writer from blocking the open; fstat then judges what was opened,
    // so a file swapped between a check and the open cannot slip through.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *why = errno == ENOENT ? "missing" : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *why = std::string("it is ") + kindOf(st.st_mode) + ", not a regular file";
        ::close(fd);
        return -1;
    }
    // Reads of a regular file never block; clear the flag so that they behave as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FileRead readRegularFile(const std::string& path, size_t limit, std::string* out, std::string* why) {
    out->clear();
    int fd = openRegularFile(path, why);
    if (fd < 0) return *why == "missing" ? FileRead::Missing : FileRead::Refused;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && size_t(st.st_size) > limit) {
        ::close(fd);
        *why = "it is larger than " + std::to_string(limit) + " bytes";
        return FileRead::Refused;
    }
    // The size may change while reading; the limit holds whatever the file does.
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *why = std::strerror(errno);
            ::close(fd);
            out->clear();
            return FileRead::Refused;
        }
        if (n == 0) break;
        if (out->size() + size_t(n) > limit) {
            ::close(fd);
            out->clear();
            *why = "it is larger than " + std::to_string(limit) + " bytes";
            return FileRead::Refused;
        }
        out->append(buf, size_t(n));
    }
    ::close(fd);
    return FileRead::Ok;
}

} // namespace stage
