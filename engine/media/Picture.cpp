// PNG pictures: header probing, decoding into RGBA8 and encoding.
#include "Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "../base/FileWrite.h"
#include "../base/Format.h"
#include "../base/Log.h"

namespace stage {

namespace {

// Pictures above this many pixels are refused rather than decoded: a hand-made header could otherwise ask
// for gigabytes.
constexpr int64_t kMaxPixels = int64_t(8192) * 8192;

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void initImageLoader() {
    // Once, from whichever thread decodes first (pictures are also decoded ahead on workers).
    static const bool done = (IMG_Init(IMG_INIT_PNG), true);
    (void)done;
}

} // namespace

// The first chunk of every PNG is IHDR, 13 bytes long, starting with width and height.
bool pngHeaderSize(const unsigned char* h, size_t n, int* width, int* height) {
    static const unsigned char kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    if (n < 24 || std::memcmp(h, kSignature, 8) != 0 || bigEndian32(h + 8) != 13 ||
        std::memcmp(h + 12, "IHDR", 4) != 0)
        return false;
    uint32_t w = bigEndian32(h + 16), hh = bigEndian32(h + 20);
    if (w == 0 || hh == 0 || w > 0x7fffffffu || hh > 0x7fffffffu) return false;
    if (width) *width = int(w);
    if (height) *height = int(hh);
    return true;
}

bool readPngSize(const std::string& path, int* width, int* height) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char h[24];
    size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    return pngHeaderSize(h, n, width, height);
}

namespace {

// Converts what SDL_image loaded (and frees it) into RGBA8 rows.
bool surfaceToImage(SDL_Surface* loaded, Image* out) {
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    Image img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(size_t(img.width) * img.height * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.rgba[size_t(y) * img.width * 4], src + size_t(y) * rgba->pitch,
                    size_t(img.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    *out = std::move(img);
    return true;
}

bool tooLarge(int w, int h, const char* what) {
    if (int64_t(w) * h <= kMaxPixels) return false;
    log("picture %s is too large to decode (%d x %d)", what, w, h);
    return true;
}

// Saves the image as a PNG through `to` (closed here).
bool savePng(const Image& img, SDL_RWops* to) {
    if (!to) return false;
    if (img.empty() || img.rgba.size() < size_t(img.width) * img.height * 4) {
        SDL_RWclose(to);
        return false;
    }
    initImageLoader();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width, img.height, 32,
                                           img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        SDL_RWclose(to);
        return false;
    }
    bool ok = IMG_SavePNG_RW(s, to, 1) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace

bool decodePng(const std::string& path, Image* out) {
    int w = 0, h = 0;
    if (!readPngSize(path, &w, &h) || tooLarge(w, h, path.c_str())) return false;
    initImageLoader();
    return surfaceToImage(IMG_Load(path.c_str()), out);
}

bool decodePngData(const std::vector<uint8_t>& png, Image* out) {
    int w = 0, h = 0;
    if (!pngHeaderSize(png.data(), png.size(), &w, &h) || tooLarge(w, h, "in memory")) return false;
    initImageLoader();
    // The PNG reader leaves its stream open; this one is ours to close.
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), int(png.size()));
    if (!rw) return false;
    SDL_Surface* s = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    return surfaceToImage(s, out);
}

bool writePng(const std::string& path, const Image& img, std::string* error) {
    // Encoded in memory, then written by writeFileReplacing, which reports every failure (SDL's own
    // file stream loses the error of its last flush: a full disk would pass for success).
    std::vector<uint8_t> bytes;
    if (!encodePng(img, &bytes)) {
        if (error) *error = stage::format("cannot encode a %dx%d picture", img.width, img.height);
        return false;
    }
    return writeFileReplacing(path, bytes.data(), bytes.size(), error);
}

bool encodePng(const Image& img, std::vector<uint8_t>* out) {
    // SDL_image writes through a stream; a growing memory one is not in SDL, so this one collects.
    struct Sink {
        std::vector<uint8_t>* bytes;
    };
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    out->clear();
    Sink sink{out};
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* c) -> Sint64 { return Sint64(static_cast<Sink*>(c->hidden.unknown.data1)->bytes->size()); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        // Only telling the position is needed by the encoder.
        auto* b = static_cast<Sink*>(c->hidden.unknown.data1)->bytes;
        if (whence == RW_SEEK_CUR && offset == 0) return Sint64(b->size());
        if (whence == RW_SEEK_END && offset == 0) return Sint64(b->size());
        return -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t num) -> size_t {
        auto* b = static_cast<Sink*>(c->hidden.unknown.data1)->bytes;
        const auto* bytes = static_cast<const uint8_t*>(p);
        b->insert(b->end(), bytes, bytes + size * num);
        return num;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return savePng(img, rw);
}

Image placeholderImage() {
    Image img;
    img.width = img.height = 64;
    img.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &img.rgba[size_t(y * 64 + x) * 4];
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    return img;
}

} // namespace stage
