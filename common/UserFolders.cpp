/*
 * Derives per-user paths from the environment and creates folders as a separate step; with no
 * usable base the path is empty, which makeFolders refuses.
 */
#include "common/UserFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace common {

namespace {

std::string homeChild(const char* xdgVar, const char* fallback) {
    const char* xdg = std::getenv(xdgVar);
    // The XDG rules ignore relative values.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/lookbook";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return std::string(home) + "/" + fallback + "/lookbook";
}

} // namespace

bool makeFolders(const std::string& path) {
    if (path.empty()) return false;
    std::string cur;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting at pos + 1 skips a leading slash: /a/b gives /a, then /a/b once pos is npos.
        pos = path.find('/', pos + 1);
        cur = path.substr(0, pos);
        if (cur.empty()) continue;
        if (mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // EEXIST also covers a plain file, hence the directory check.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string configFolder() { return homeChild("XDG_CONFIG_HOME", ".config"); }

std::string stateFolder() { return homeChild("XDG_STATE_HOME", ".local/state"); }

} // namespace common
