/*
 * Opens the lock file, tries an exclusive flock on it once, and then either reads the holder's
 * number from the file or writes its own there. The open descriptor carries the lock, so it passes
 * into the object on success and is closed on failure.
 */
#include "FileLock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Files.h"

namespace stage {

FileLock::Result FileLock::take(const std::string& path, std::unique_ptr<FileLock>* out, pid_t* holder,
                                std::string* why) {
    *holder = 0;
    const int fd = openLockFile(path, why);
    // Relies on errno as openLockFile left it, so no call may come between; a non-regular file
    // gives EINVAL and so Unavailable.
    if (fd < 0)
        return errno == EROFS || errno == EACCES || errno == EPERM || errno == ENOENT ? Result::ReadOnly
                                                                                      : Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because the later close may overwrite errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            char buf[32] = {};
            const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
            if (n > 0) {
                char* end = nullptr;
                const long v = std::strtol(buf, &end, 10);
                // "1234\n" gives 1234; an empty file or "12x" leaves 0.
                if (end != buf && (*end == '\n' || *end == '\0') && v > 0) *holder = pid_t(v);
            }
        }
        ::close(fd);
        *why = std::strerror(error);
        return error == EWOULDBLOCK ? Result::Busy : Result::Unavailable;
    }
    // Ours: the file says so to the next one who finds it taken (a read-only one cannot: the lock holds
    // without the number).
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    out->reset(new FileLock(fd));
    return Result::Held;
}

// Closing releases the lock but leaves the file and its old number, which is why take() reads the
// number only when the lock is refused.
FileLock::~FileLock() { ::close(fd_); }

} // namespace stage
