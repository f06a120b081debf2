// The two faces of the pack. The files come from Debian's free font packages; the generator copies
// them into the pack under the names the game asks for and draws its own words with the same files.
#pragma once

#include "Canvas.h"

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

namespace contentgen {

struct FontSource {
    std::string packName;    // name in the pack
    std::string fileName;    // file searched for under the system font folder
    std::string licenceFile; // Debian copyright file shipped beside it
};

const std::vector<FontSource>& fontSources();

// Path of the system file behind a face; throws std::runtime_error with a clear message when missing.
std::filesystem::path fontPath(Font font);
std::filesystem::path findFontFile(const std::string& fileName);

// The Cairo face of a font, shared by all threads.
cairo_font_face_t* fontFace(Font font);

} // namespace contentgen
