/*
 * Works out where a look's card is saved and has it written there. The exporter returned by
 * exportToPictures() settles the folder, makes it, picks a free name and asks the lookbook to
 * export the card; it stops with false at the first step that fails and sets *said only on
 * success.
 */
#include "CardExport.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "UserFiles.h"
#include "looks/Card.h"

namespace desktop {

namespace {

bool fileExists(const std::string& p) {
    // lstat does not follow links, so a link whose target is missing still counts as taken and its
    // name is passed over.
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

} // namespace

std::string picturesDirFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=";
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
        std::string v = line.substr(at + key.size());
        while (!v.empty() && (v.back() == ' ' || v.back() == '\r')) v.pop_back();
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // With home /home/u, "$HOME/Pics" becomes /home/u/Pics: the quotes are already off, and
        // substr(5) drops the five characters of $HOME.
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        // Only an absolute path names a folder; the file's own rule for anything else is "$HOME/...".
        if (v.empty() || v[0] != '/') return {};
        return v;
    }
    return {};
}

std::string picturesFolder() {
    const char* env = std::getenv("XDG_PICTURES_DIR");
    if (env && *env == '/') return env;
    const char* homeEnv = std::getenv("HOME");
    const std::string home = homeEnv && *homeEnv ? homeEnv : "/tmp";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string dirs = (config && *config == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    std::string text, why;
    // Any result but Ok falls through to the Pictures folder under home, as does a file that names
    // no folder.
    if (stage::readRegularFile(dirs, 64 * 1024, &text, &why) == stage::FileRead::Ok) {
        std::string named = picturesDirFromUserDirs(text, home);
        if (!named.empty()) return named;
    }
    return home + "/Pictures";
}

std::string exportPath(const std::string& folder, const looks::Look& look) {
    const std::string base = folder + "/Lookbook-" + looks::lookDate(look.savedMs) + "-";
    // If numbers 1 and 2 are taken for a date, the result ends in -3.png; a gap is filled first,
    // since counting restarts at 1 on each call.
    for (int n = 1;; ++n)
        if (!fileExists(base + std::to_string(n) + ".png")) return base + std::to_string(n) + ".png";
}

frontend::CardExporter exportToPictures(std::string picturesDir) {
    return [picturesDir](looks::Lookbook& book, const looks::Look& look, std::string* said, std::string* why) {
        const std::string folder = picturesDir.empty() ? picturesFolder() : picturesDir;
        if (!makeFolders(folder)) {
            *why = "cannot make " + folder;
            return false;
        }
        const std::string file = exportPath(folder, look);
        if (!book.exportCard(look.id, file, why)) return false;
        std::fprintf(stderr, "look %lld exported to %s\n", (long long)look.id, file.c_str());
        *said = "saved to " + file;
        return true;
    };
}

} // namespace desktop
