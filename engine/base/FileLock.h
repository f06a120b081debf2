#pragma once
// An advisory lock on a file, held for as long as the object lives. The system drops it when the process
// ends, however it ends, so a killed program never leaves it stuck; the holder's process number is written
// into the file for whoever finds it taken.
#include <sys/types.h>

#include <memory>
#include <string>

namespace stage {

class FileLock {
public:
    enum class Result {
        Held,        // the lock is ours
        Busy,        // another process holds it
        ReadOnly,    // the folder cannot be written, and holds no lock file: nothing can be saved there
        Unavailable  // no lock can be taken here (a link or a FIFO where the file belongs, ...)
    };
    // Tries once, without waiting; the file is made when missing. Held: `out` holds the lock. Busy:
    // `holder` is the holder's process number (0 when it has not written it yet). ReadOnly and
    // Unavailable: `why`.
    static Result take(const std::string& path, std::unique_ptr<FileLock>* out, pid_t* holder, std::string* why);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace stage
