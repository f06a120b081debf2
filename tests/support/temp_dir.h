#pragma once
// A fresh temporary folder for as long as it lives, removed with everything in it. A folder that cannot
// be made throws at once: no test or benchmark ever writes to a path built from a failed mkdtemp. It
// needs no test framework, so that the benchmarks use it too.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace testsupport {

class TempDir {
public:
  // Made under `base`, or under the system's temporary folder when `base` is empty.
  explicit TempDir(const std::string& prefix = "lookbook-test", std::filesystem::path base = {}) {
      std::error_code ec;
      if (base.empty()) base = std::filesystem::temp_directory_path(ec);
      if (ec || base.empty()) base = "/tmp";
      std::string pattern = (base / (prefix + "-XXXXXX")).string();
      if (!mkdtemp(pattern.data())) {
          // Thrown, not just reported: the caller stops here instead of writing beside an empty path.
          throw std::runtime_error("cannot make a temporary folder from " + pattern + ": " +
                                   std::strerror(errno));
      }
      path_ = pattern;
  }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace testsupport
