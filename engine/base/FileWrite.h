#pragma once
// Writing a whole file so that a failure is never taken for success.
#include <cstddef>
#include <string>

namespace stage {

// Writes `size` bytes as the file `path`: into a temporary file beside it, flushed to the disk, then
// renamed over it, so that the path holds either the old content or all of the new. A path that
// exists and is not a regular file (a device, a FIFO, a folder) is refused. False with the reason on
// any failure (a full disk, no permission), and then nothing is left behind.
bool writeFileReplacing(const std::string& path, const void* data, size_t size, std::string* error);

} // namespace stage
