// Faces through SDL_ttf: one TTF_Font each, drawn with its blended (anti-aliased) renderer.
#include "TtfFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "SdlFile.h"

namespace stage {

namespace {

// Sole owner of its TTF_Font, closed in the destructor; copying is deleted because a second owner
// would close the same font twice.
class TtfFace : public FontFace {
public:
    explicit TtfFace(TTF_Font* font) : font_(font) {}
    ~TtfFace() override { TTF_CloseFont(font_); }
    TtfFace(const TtfFace&) = delete;
    TtfFace& operator=(const TtfFace&) = delete;

    int height() const override { return TTF_FontHeight(font_); }
    int lineSkip() const override { return TTF_FontLineSkip(font_); }
    int width(const std::string& line) const override {
        int w = 0, h = 0;
        // A failed measurement counts as width 0.
        return TTF_SizeUTF8(font_, line.c_str(), &w, &h) == 0 ? w : 0;
    }
    Image render(const std::string& line, Color4B c) const override {
        Image img;
        // The alpha of `c` is not used: text is drawn opaque, and only glyph coverage sets the
        // alpha of the result.
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font_, line.c_str(), SDL_Color{c.r, c.g, c.b, 255});
        if (!drawn) return img;
        // RGBA32 means bytes in r, g, b, a order on either endianness, which is what Image holds.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(drawn);
        if (!s) return img;
        SDL_LockSurface(s);
        img.width = s->w;
        img.height = s->h;
        img.rgba.resize(size_t(s->w) * s->h * 4);
        // Copied row by row because the surface's pitch may exceed width * 4; the image's rows are
        // packed.
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&img.rgba[size_t(y) * s->w * 4], static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                        size_t(s->w) * 4);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return img;
    }

private:
    TTF_Font* font_;
};

} // namespace

bool TtfRasteriser::start(std::string* why) {
    // Asking first keeps repeated calls from raising SDL_ttf's initialisation count.
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    if (why) *why = TTF_GetError();
    return false;
}

std::unique_ptr<FontFace> TtfRasteriser::open(const std::string& path, int pixelSize, bool bold, int outline) {
    // No font file of the pack comes near this size.
    SDL_RWops* rw = openRegularRW(path, uint64_t(64) << 20);
    if (!rw) return nullptr;
    // The 1 hands the reader to SDL_ttf, which frees it even when opening fails, so the null path
    // below must not.
    TTF_Font* f = TTF_OpenFontRW(rw, 1, pixelSize);
    if (!f) return nullptr;
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    return std::make_unique<TtfFace>(f);
}

std::shared_ptr<FontRasteriser> defaultFontRasteriser() {
    return std::make_shared<TtfRasteriser>();
}

} // namespace stage
