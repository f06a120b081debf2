#pragma once
// Fonts by file name (TrueType or OpenType), measured and rasterised through SDL_ttf.
#include <memory>
#include <string>

#include "../base/Geometry.h"
#include "Texture.h"

namespace stage {

struct LabelStyle;

class FontCache {
public:
    FontCache();
    ~FontCache();
    // Size of the text in design units (outline included); a font that cannot be opened falls back to a
    // built-in estimate and logs one line.
    Size measure(const std::string& text, const LabelStyle& style);
    // RGBA raster of the text with outline and shadow.
    Image render(const std::string& text, const LabelStyle& style);
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace stage
