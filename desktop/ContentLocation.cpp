/*
 * Builds an ordered list of folders and picks the first with a manifest in it. locateContent()
 * answers from LOOKBOOK_CONTENT alone when that is set, without looking inside; otherwise it walks
 * contentCandidates() and falls back to the build's folder.
 */
#include "ContentLocation.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/ContentFolder.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

std::string runningExecutable() {
    std::error_code ec;
    // The error_code forms here and in holdsPack() turn a failed lookup into an empty path or a
    // plain no instead of an exception.
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

bool holdsPack(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_regular_file(fs::path(dir) / "manifest.txt", ec);
}

} // namespace

std::vector<std::string> contentCandidates(const std::string& executable) {
    std::vector<std::string> out;
    const char* env = std::getenv("LOOKBOOK_CONTENT");
    if (env && *env) out.push_back(env);
    std::string exe = executable.empty() ? runningExecutable() : executable;
    if (!exe.empty()) {
        // Installed as a game (PREFIX/games/lookbook) its data is in share/games/lookbook.
        fs::path dir = fs::path(exe).parent_path();
        const char* data = dir.filename() == "games" ? "share/games/lookbook/content" : "share/lookbook/content";
        out.push_back((dir.parent_path() / data).string());
    }
    out.push_back(common::defaultContentDir());
    // The XDG rules: a colon-separated list, relative entries ignored, this default when unset or empty.
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    size_t start = 0;
    // For "/a:b:/c" this adds two folders under /a, skips b, and adds two under /c. The last entry
    // has no colon after it, so end becomes the list's size and start passes it, which ends the
    // loop.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string d = list.substr(start, end - start);
        if (!d.empty() && d[0] == '/')
            for (const char* sub : {"/lookbook/content", "/games/lookbook/content"}) out.push_back(d + sub);
        start = end + 1;
    }
    return out;
}

std::string locateContent() {
    const char* env = std::getenv("LOOKBOOK_CONTENT");
    if (env && *env) return env;  // the player's own choice, even when it turns out wrong
    for (const std::string& d : contentCandidates())
        if (holdsPack(d)) return d;
    return common::defaultContentDir();
}

} // namespace desktop
