#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

namespace contentgen {

namespace fs = std::filesystem;

const std::vector<FontSource>& fontSources() {
    // A narrow bold face for the game's labels (the longest, "You Have Earned Reward: 9999999", must fit
    // the score board at 40 units); a rounded face for big numbers.
    static const std::vector<FontSource> sources = {
        {"BRITANIC.TTF", "NimbusSansNarrow-Bold.otf", "/usr/share/doc/fonts-urw-base35/copyright"},
        {"ARCO for OSX.otf", "Comfortaa-Bold.ttf", "/usr/share/doc/fonts-comfortaa/copyright"},
    };
    return sources;
}

fs::path findFontFile(const std::string& fileName) {
    static std::mutex lock;
    static std::map<std::string, fs::path> found;
    std::lock_guard<std::mutex> guard(lock);
    auto it = found.find(fileName);
    if (it != found.end()) return it->second;
    const fs::path root = "/usr/share/fonts";
    std::error_code ec;
    if (fs::is_directory(root, ec)) {
        // Sorted walk so that the same file wins on every run if a name appears twice.
        std::vector<fs::path> hits;
        for (fs::recursive_directory_iterator i(root, ec), end; i != end && !ec; i.increment(ec)) {
            if (i->is_regular_file(ec) && i->path().filename() == fileName) hits.push_back(i->path());
        }
        std::sort(hits.begin(), hits.end());
        if (!hits.empty()) return found[fileName] = hits.front();
    }
    throw std::runtime_error("font file " + fileName + " not found under /usr/share/fonts; install fonts-urw-base35 and fonts-comfortaa");
}

fs::path fontPath(Font font) {
    // The pictures' own words keep the wide geometric face: they have room, and it is the pack's look.
    return findFontFile(font == Font::Display ? "URWGothic-Demi.otf" : fontSources()[1].fileName);
}

cairo_font_face_t* fontFace(Font font) {
    // One FreeType library and one face per font for the whole run: Cairo serialises its use of a face,
    // and keeping them reachable for the process lifetime avoids tearing them down under Cairo's cache.
    static std::mutex lock;
    static FT_Library library = nullptr;
    static cairo_font_face_t* faces[2] = {nullptr, nullptr};
    const int i = font == Font::Display ? 0 : 1;
    std::lock_guard<std::mutex> guard(lock);
    if (faces[i]) return faces[i];
    if (!library && FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType could not start");
    const std::string path = fontPath(font).string();
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) throw std::runtime_error("FreeType could not read " + path);
    faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    return faces[i];
}

} // namespace contentgen

#include "Pack.h"

#include <fstream>
#include <iterator>

namespace contentgen {

namespace {

std::vector<uint8_t> readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + p.string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

} // namespace

std::vector<Job> fontJobs() {
    std::vector<Job> jobs;
    for (const FontSource& s : fontSources()) {
        const FontSource* src = &s;
        jobs.push_back({s.packName, [src] { return Product{readAll(findFontFile(src->fileName)), false, {}}; }, true, 1});
        jobs.push_back({s.packName + ".LICENSE.txt",
                        [src] {
                            const std::string head = "The file \"" + src->packName + "\" of this pack is an unchanged copy of " +
                                                     src->fileName + ", distributed under the terms below.\n\n";
                            std::vector<uint8_t> text(head.begin(), head.end());
                            const std::vector<uint8_t> body = readAll(src->licenceFile);
                            text.insert(text.end(), body.begin(), body.end());
                            return Product{text, false, {}};
                        },
                        false, 1});
    }
    return jobs;
}

} // namespace contentgen
