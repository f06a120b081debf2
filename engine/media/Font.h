#pragma once
// Fonts by file name (TrueType or OpenType), measured and rasterised through SDL_ttf.
#include <functional>
#include <memory>
#include <string>

#include "../base/Geometry.h"
#include "Texture.h"

namespace stage {

struct LabelStyle;

class FontCache {
public:
    // Maps a font file name to its full path ("" when not found). By default fonts are found where
    // pictures are: through the director's texture cache search path.
    using Resolver = std::function<std::string(const std::string& file)>;
    // Room the raster leaves around the measured text for the shadow, in design units.
    struct Padding {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    FontCache();
    ~FontCache();
    void setResolver(Resolver r);
    // The font used for names that cannot be opened; by default a system sans found under
    // /usr/share/fonts. A path that cannot be opened either leaves labels measured by estimate.
    void setFallbackFont(const std::string& path);
    // Rasters are made at this many pixels per design unit (sharper text on large windows); measuring
    // is unaffected. Changing it drops the open fonts.
    void setRasterScale(float s);
    float rasterScale() const;
    static Padding padding(const LabelStyle& style);
    // Size of the text in design units (outline included); a font that cannot be opened falls back to a
    // built-in estimate and logs one line.
    Size measure(const std::string& text, const LabelStyle& style);
    // RGBA raster of the text with outline and shadow: the measured box plus padding(style) on each side,
    // at rasterScale() pixels per unit. Lines split at '\n' and are left-aligned.
    Image render(const std::string& text, const LabelStyle& style);
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace stage
