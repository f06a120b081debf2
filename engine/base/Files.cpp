#include "Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace stage {

namespace {

const char* kindOf(mode_t m) {
    if (S_ISDIR(m)) return "a folder";
    if (S_ISFIFO(m)) return "a FIFO";
    if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
    if (S_ISSOCK(m)) return "a socket";
    return "not a regular file";
}

std::string refusal(mode_t m) { return std::string("it is ") + kindOf(m) + ", not a regular file"; }

std::string tooLarge(uint64_t limit) { return "it is larger than " + std::to_string(limit) + " bytes"; }

// Judges what was opened (not what the path named a moment before): a regular file of at most `limit`
// bytes keeps its descriptor, now blocking as usual; anything else is closed.
int keepIfRegular(int fd, uint64_t limit, std::string* why) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *why = refusal(st.st_mode);
        ::close(fd);
        return -1;
    }
    if (uint64_t(st.st_size) > limit) {
        *why = tooLarge(limit);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool failWith(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

// A path that exists and is not a regular file is left as it is, with the reason.
bool refusedTarget(const std::string& path, std::string* error) {
    const std::string kind = notARegularFile(path);
    if (kind.empty()) return false;
    if (error) *error = path + " is " + kind + ", not a regular file; it was left as it is";
    return true;
}

} // namespace

std::string notARegularFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return kindOf(st.st_mode);
}

int openRegularFile(const std::string& path, std::string* why, uint64_t limit) {
    // A device is never opened at all (opening one may do something); O_NONBLOCK keeps a FIFO put there
    // after the look from blocking the open, and fstat then judges what was really opened.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        *why = refusal(st.st_mode);
        return -1;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *why = errno == ENOENT ? "missing" : std::strerror(errno);
        return -1;
    }
    return keepIfRegular(fd, limit, why);
}

std::FILE* openRegularStream(const std::string& path, std::string* why, uint64_t limit) {
    int fd = openRegularFile(path, why, limit);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        *why = std::strerror(errno);
        ::close(fd);
    }
    return f;
}

FileRead readRegularFile(const std::string& path, size_t limit, std::string* out, std::string* why) {
    out->clear();
    int fd = openRegularFile(path, why, limit);
    if (fd < 0) return *why == "missing" ? FileRead::Missing : FileRead::Refused;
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
            *why = tooLarge(limit);
            return FileRead::Refused;
        }
        out->append(buf, size_t(n));
    }
    ::close(fd);
    return FileRead::Ok;
}

int openForAppend(const std::string& path, std::string* why) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            *why = refusal(st.st_mode);
            return -1;
        }
        int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0) return keepIfRegular(fd, kAnySize, why);
        if (errno == ENXIO) {  // a FIFO that nobody reads
            *why = refusal(S_IFIFO);
            return -1;
        }
        if (errno != ENOENT) {
            *why = std::strerror(errno);
            return -1;
        }
        // Missing: made here, exclusively, so that a link left at the path creates nothing where it points.
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            *why = std::strerror(errno);
            return -1;
        }
        // Made by someone else meanwhile (looked at again), or a link to nothing (refused below).
    }
    *why = "it is a link to nothing";
    return -1;
}

int openLockFile(const std::string& path, std::string* why) {
    // Close-on-exec: a program started from here (the address opener) must not keep the lock alive after
    // this process ends.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    // A lock file left in a folder that can no longer be written still takes a lock (read-only).
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0) {
        *why = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *why = "it is not a regular file";
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool writeFileReplacing(const std::string& path, const void* data, size_t size, std::string* error) {
    if (path.empty()) return failWith(error, "no file name", ENOENT);
    if (refusedTarget(path, error)) return false;
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // mkostemp makes the name with random letters and creates it exclusively: nothing planted beside the
    // target (a link, a FIFO) is ever opened.
    std::string tmp = dir + "." + base + ".XXXXXX";
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return failWith(error, "cannot write " + path, errno);
    tmp = name.data();
    auto giveUp = [&](int err) {
        close(fd);
        unlink(tmp.c_str());
        return failWith(error, "cannot write " + path, err);
    };
    const char* p = static_cast<const char*>(data);
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return giveUp(n < 0 ? errno : EIO);
        done += size_t(n);
    }
    // mkostemp makes the file private; a picture is as readable as any file the user writes.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0 || fsync(fd) != 0) return giveUp(errno);
    if (close(fd) != 0) {
        const int err = errno;
        unlink(tmp.c_str());
        return failWith(error, "cannot write " + path, err);
    }
    // Looked at again just before the rename: what was put there while the file was written stays too.
    if (refusedTarget(path, error)) {
        unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        unlink(tmp.c_str());
        return failWith(error, "cannot write " + path, err);
    }
    return true;
}

} // namespace stage
