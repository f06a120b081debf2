#pragma once
// The one way the program opens a file of the player's or of the content pack: the settings files, the
// window's place, the analytics log, screenshots, exported cards, the pack's pictures, fonts, sounds and
// particle files. Whatever stands at the path (a FIFO, a device, a folder, a link to one of them, a file
// far larger than any the program writes) is refused at once with a reason, instead of blocking the
// program, streaming without end or being replaced. Everything else that opens a file by name is listed,
// with its reason, in tests/quality/files_open_through_one_home.cmake.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace stage {

inline constexpr uint64_t kAnySize = UINT64_MAX;

// Opens a regular file (links followed) for reading without ever blocking; -1 with the reason in `why`
// otherwise: "missing" when there is no such file, "it is a FIFO, not a regular file", "it is larger
// than N bytes" for one above `limit`.
int openRegularFile(const std::string& path, std::string* why, uint64_t limit = kAnySize);
// The same as a stdio stream, for the readers that take one; nullptr with the reason.
std::FILE* openRegularStream(const std::string& path, std::string* why, uint64_t limit = kAnySize);

enum class FileRead { Ok, Missing, Refused };
// Reads a whole regular file of at most `limit` bytes into `out`; `why` says what was wrong otherwise.
FileRead readRegularFile(const std::string& path, size_t limit, std::string* out, std::string* why);

// What a path is when it is not a regular file ("a FIFO", "a folder", "a device", ...); empty for a
// regular or missing file. Nothing is opened.
std::string notARegularFile(const std::string& path);

// Opens a log for appending: an existing regular file (links followed), else a new one made here and
// nowhere else (a dangling link creates nothing where it points). -1 with the reason otherwise.
int openForAppend(const std::string& path, std::string* why);

// Opens a lock file (FileLock.h), made here when missing: a regular file only, never through a link,
// never blocking, closed on exec; read-only when it cannot be written. -1 with the reason otherwise (and
// errno: EROFS, EACCES, EPERM or ENOENT when the folder cannot be written).
int openLockFile(const std::string& path, std::string* why);

// Writes `size` bytes as the file `path`: into a temporary file beside it under a name nobody can
// foresee (created exclusively), flushed to the disk, then renamed over it, so that the path holds
// either the old content or all of the new. A link at the path is replaced, never written through. A
// path that is not a regular file (a device, a FIFO, a folder, a link to one) is refused and left as it
// is. False with the reason on any failure (a full disk, no permission), and then nothing is left
// behind.
bool writeFileReplacing(const std::string& path, const void* data, size_t size, std::string* error);

} // namespace stage
