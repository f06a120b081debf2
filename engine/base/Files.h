#pragma once
// Reading files that the player or anyone else may have replaced: a FIFO, a device or a folder where a
// file should be is refused at once instead of blocking or streaming without end, and a size limit stops
// a file that would not fit in memory.
#include <cstddef>
#include <string>

namespace stage {

// Opens a regular file (links followed) for reading without ever blocking; -1 with the reason in `why`
// otherwise ("missing" when there is no such file).
int openRegularFile(const std::string& path, std::string* why);

enum class FileRead { Ok, Missing, Refused };
// Reads a whole regular file of at most `limit` bytes into `out`; `why` says what was wrong otherwise.
FileRead readRegularFile(const std::string& path, size_t limit, std::string* out, std::string* why);

// What a path is when it is not a regular file ("a FIFO", "a folder", ...); empty for a regular or missing
// file. Nothing is opened.
std::string notARegularFile(const std::string& path);

} // namespace stage
