#pragma once
// Fonts by file name (TrueType or OpenType), measured and rasterised by the media backend's font
// rasteriser: SDL_ttf where the build has SDL (media/sdl), none in a core build, where labels are measured
// by estimate and drawn blank.
#include <functional>
#include <memory>
#include <string>

#include "../base/Geometry.h"
#include "Picture.h"

namespace stage {

// How a label's text is set: its face, size and decorations.
struct LabelStyle {
    std::string font;      // font file name in the content folder ("BRITANIC.TTF")
    float size = 24;       // in design units
    bool bold = false;
    Color4B textColor{255, 255, 255, 255};
    Color4B outlineColor{0, 0, 0, 0};
    int outlineWidth = 0;  // 0 = no outline
    bool shadow = false;
    Vec2 shadowOffset{2, -2};
    int shadowBlur = 0;
    Color4B shadowColor{0, 0, 0, 128};
    bool operator==(const LabelStyle&) const = default;
};

// One font file open at one pixel size, style and outline. Text is one line of UTF-8.
class FontFace {
public:
    virtual ~FontFace() = default;
    // The height of a line and the distance from one line's top to the next one's, in pixels.
    virtual int height() const = 0;
    virtual int lineSkip() const = 0;
    // The width of the line in pixels; 0 when it cannot be measured.
    virtual int width(const std::string& line) const = 0;
    // The line drawn in `color` (its alpha ignored): that colour in every pixel, the glyphs' coverage as
    // alpha, as tall as height(). Empty when it cannot be drawn.
    virtual Image render(const std::string& line, Color4B color) const = 0;
};

// The text half of the media backend: opens font files as faces.
class FontRasteriser {
public:
    virtual ~FontRasteriser() = default;
    // Called once before the first face is opened; false (with the reason) when text cannot be drawn at
    // all, and then labels are measured by estimate.
    virtual bool start(std::string* why) = 0;
    // Null when the file cannot be opened as a font.
    virtual std::unique_ptr<FontFace> open(const std::string& path, int pixelSize, bool bold, int outline) = 0;
};

// The build's font rasteriser: SDL_ttf where the build has SDL, null in a core build.
std::shared_ptr<FontRasteriser> defaultFontRasteriser();

class FontCache {
public:
    // Maps a font file name to its full path ("" when not found). By default fonts are found where
    // pictures are: through the director's texture cache search path.
    using Resolver = std::function<std::string(const std::string& file)>;
    // Room the raster leaves around the measured text for the shadow, in design units.
    struct Padding {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    // With the build's rasteriser (defaultFontRasteriser).
    FontCache();
    ~FontCache();
    // Another rasteriser (null: estimated text); the open fonts are dropped.
    void setRasteriser(std::shared_ptr<FontRasteriser> r);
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
