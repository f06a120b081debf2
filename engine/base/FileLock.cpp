#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace stage {

FileLock::Result FileLock::take(const std::string& path, std::unique_ptr<FileLock>* out, pid_t* holder,
                                std::string* why) {
    *holder = 0;
    // Close-on-exec: a program started from here (the address opener) must not keep the lock alive after
    // this process ends. No links followed and no blocking open: the lock is taken on a plain file or not
    // at all.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    // A lock file left in a folder that can no longer be written still takes a lock (read-only).
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0) {
        *why = std::strerror(errno);
        return Result::Unavailable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *why = "it is not a regular file";
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            char buf[32] = {};
            const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
            if (n > 0) {
                char* end = nullptr;
                const long v = std::strtol(buf, &end, 10);
                if (end != buf && (*end == '\n' || *end == '\0') && v > 0) *holder = pid_t(v);
            }
        }
        ::close(fd);
        *why = std::strerror(error);
        return error == EWOULDBLOCK ? Result::Busy : Result::Unavailable;
    }
    // Ours: the file says so to the next one who finds it taken (a read-only file keeps the old number).
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // Nothing to do: the lock holds without the number.
    }
    out->reset(new FileLock(fd));
    return Result::Held;
}

FileLock::~FileLock() { ::close(fd_); }

} // namespace stage
