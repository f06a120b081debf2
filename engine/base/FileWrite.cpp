/*
 * Writes a buffer through a temporary file that takes the target's name only after write, flush
 * and close have succeeded. A failure once the temporary file exists unlinks it before reporting.
 */
#include "FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace stage {

namespace {
bool failWith(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}
} // namespace

bool writeFileReplacing(const std::string& path, const void* data, size_t size, std::string* error) {
    if (path.empty()) return failWith(error, "no file name", ENOENT);
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error) *error = path + " exists and is not a regular file";
        return false;
    }
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // Staying in the target's folder keeps the rename within one file system; "a/b.png" gives
    // "a/.b.png.XXXXXX".
    std::string tmp = (slash == std::string::npos ? std::string() : dir) + "." + base + ".XXXXXX";
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return failWith(error, "cannot write " + path, errno);
    tmp = name.data();
    // Takes the error as an argument because close and unlink may overwrite errno.
    auto giveUp = [&](int err) {
        close(fd);
        unlink(tmp.c_str());
        return failWith(error, "cannot write " + path, err);
    };
    const char* p = static_cast<const char*>(data);
    // write may accept fewer bytes than asked, so the loop resumes at done; a size of 0 skips it
    // and yields an empty file.
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return giveUp(n < 0 ? errno : EIO);
        done += size_t(n);
    }
    // mkstemp makes the file private; a picture is as readable as any file the user writes.
    const mode_t mask = umask(0);
    // umask can be read only by setting it, so the old value goes straight back; with 022 the mode
    // becomes 0644.
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0 || fsync(fd) != 0) return giveUp(errno);
    // Does not use giveUp, which would close the descriptor a second time.
    if (close(fd) != 0) {
        const int err = errno;
        unlink(tmp.c_str());
        return failWith(error, "cannot write " + path, err);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        unlink(tmp.c_str());
        return failWith(error, "cannot write " + path, err);
    }
    return true;
}

} // namespace stage
