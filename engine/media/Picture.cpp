// PNG pictures: header probing, decoding into RGBA8 and encoding, through libpng (the same codec on the
// desktop, headless and in the browser).
#include "Picture.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "../base/Files.h"
#include "../base/Format.h"
#include "../base/Log.h"

namespace stage {

namespace {

// Pictures above this many pixels are refused rather than decoded: a hand-made header could otherwise ask
// for gigabytes.
constexpr int64_t kMaxPixels = int64_t(8192) * 8192;
// No picture file of the pack comes near this; a larger one is not read at all.
constexpr uint64_t kMaxPictureFileBytes = uint64_t(256) << 20;

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool tooLarge(int w, int h, const char* what) {
    if (int64_t(w) * h <= kMaxPixels) return false;
    log("picture %s is too large to decode (%d x %d)", what, w, h);
    return true;
}

// libpng reports errors by longjmp to the setjmp of the call that failed; warnings (a damaged optional
// chunk, say) are not worth a line.
void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onPngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const uint8_t* data;
    size_t size, at;
};

void readFromMemory(png_structp png, png_bytep into, png_size_t n) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (n > r->size - r->at) png_error(png, "truncated");
    std::memcpy(into, r->data + r->at, n);
    r->at += n;
}

void readFromFile(png_structp png, png_bytep into, png_size_t n) {
    if (std::fread(into, 1, n, static_cast<FILE*>(png_get_io_ptr(png))) != n) png_error(png, "truncated");
}

// Where the decoded rows go: a fresh Image sized from the header, a caller's buffer of a known size
// (a renderer's texture), so that a picture is never held twice on its way there, or a caller's calls,
// a row at a time.
struct Target {
    Image* image = nullptr;
    uint8_t* rows = nullptr;
    size_t pitch = 0;
    int width = 0, height = 0;
    const std::function<bool(int, int)>* start = nullptr;
    const std::function<void(const uint8_t*)>* row = nullptr;
};

// Every colour type and depth comes out as 8-bit RGBA: palettes and low-depth grey expanded, a
// transparent colour (tRNS) turned into alpha, 16 bits cut to their high byte, grey copied to all three
// channels, opaque alpha added where there is none.
bool decodeFrom(void* source, png_rw_ptr read, const Target& to) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Allocated before setjmp: nothing with a destructor is created between it and the last libpng call.
    Image img;
    std::vector<png_bytep> rows;
    std::vector<uint8_t> line;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, source, read);
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (int64_t(w) * h > kMaxPixels) png_error(png, "too large");
    if (to.rows && (w != png_uint_32(to.width) || h != png_uint_32(to.height))) png_error(png, "size changed");
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected layout");
    if (to.row) {
        if (!(*to.start)(int(w), int(h))) png_error(png, "refused");
        const bool whole = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
        line.resize(size_t(w) * (whole ? h : 1) * 4);
        if (whole) {
            rows.resize(h);
            for (png_uint_32 y = 0; y < h; ++y) rows[y] = line.data() + size_t(y) * w * 4;
            png_read_image(png, rows.data());
        }
        for (png_uint_32 y = 0; y < h; ++y) {
            if (!whole) png_read_row(png, line.data(), nullptr);
            (*to.row)(line.data() + (whole ? size_t(y) * w * 4 : 0));
        }
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    uint8_t* first = to.rows;
    size_t pitch = to.pitch;
    if (to.image) {
        img.width = int(w);
        img.height = int(h);
        img.rgba.resize(size_t(w) * h * 4);
        first = img.rgba.data();
        pitch = size_t(w) * 4;
    }
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = first + size_t(y) * pitch;
    // What follows the pixels (text, the end marker) is not read: a damaged tail loses nothing.
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    if (to.image) {
        returnZeroPages(img.rgba.data(), img.rgba.size());
        *to.image = std::move(img);
    }
    return true;
}

bool decodeFileTo(const std::string& path, const Target& to) {
    std::string why;
    FILE* f = openRegularStream(path, &why, kMaxPictureFileBytes);
    if (!f) return false;
    bool ok = decodeFrom(f, readFromFile, to);
    std::fclose(f);
    return ok;
}

void writeToMemory(png_structp png, png_bytep data, png_size_t n) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + n);
}

void flushNothing(png_structp) {}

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
    std::string why;
    FILE* f = openRegularStream(path, &why, kMaxPictureFileBytes);
    if (!f) return false;
    unsigned char h[24];
    size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    return pngHeaderSize(h, n, width, height);
}

bool decodePng(const std::string& path, Image* out) {
    int w = 0, h = 0;
    if (!readPngSize(path, &w, &h) || tooLarge(w, h, path.c_str())) return false;
    Target to;
    to.image = out;
    return decodeFileTo(path, to);
}

bool decodePngInto(const std::string& path, int width, int height, uint8_t* rows, size_t pitch) {
    if (!rows || width <= 0 || height <= 0 || pitch < size_t(width) * 4 || tooLarge(width, height, path.c_str()))
        return false;
    Target to;
    to.rows = rows;
    to.pitch = pitch;
    to.width = width;
    to.height = height;
    return decodeFileTo(path, to);
}

bool decodePngRows(const std::string& path, const std::function<bool(int, int)>& start,
                   const std::function<void(const uint8_t*)>& row) {
    int w = 0, h = 0;
    if (!readPngSize(path, &w, &h) || tooLarge(w, h, path.c_str())) return false;
    Target to;
    to.start = &start;
    to.row = &row;
    return decodeFileTo(path, to);
}

bool decodePngData(const std::vector<uint8_t>& png, Image* out) {
    int w = 0, h = 0;
    if (!pngHeaderSize(png.data(), png.size(), &w, &h) || tooLarge(w, h, "in memory")) return false;
    MemoryReader reader{png.data(), png.size(), 0};
    Target to;
    to.image = out;
    return decodeFrom(&reader, readFromMemory, to);
}

bool checkPngData(const std::vector<uint8_t>& png, std::string* why) {
    static const unsigned char kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    auto fail = [&](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return fail("it is not a PNG");
    // Every chunk: length, type, data, and the CRC of type and data. IHDR comes first, IEND last, with
    // nothing after it.
    size_t at = 8;
    for (int n = 0;; ++n) {
        if (png.size() - at < 12) return fail("it is cut short");
        const uint32_t length = bigEndian32(png.data() + at);
        if (length > png.size() - at - 12) return fail("it is cut short");
        const unsigned char* type = png.data() + at + 4;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, uInt(length + 4));
        if (crc != bigEndian32(type + 4 + length)) return fail("a checksum does not match its data");
        if (n == 0 && std::memcmp(type, "IHDR", 4) != 0) return fail("it does not start with its header");
        at += 12 + size_t(length);
        if (std::memcmp(type, "IEND", 4) == 0)
            return at == png.size() ? true : fail("there are bytes after its end");
    }
}

bool writePng(const std::string& path, const Image& img, std::string* error) {
    // Encoded in memory, then written by writeFileReplacing, which reports every failure (a full disk
    // included) and leaves the old file whole on any of them.
    std::vector<uint8_t> bytes;
    if (!encodePng(img, &bytes)) {
        if (error) *error = stage::format("cannot encode a %dx%d picture", img.width, img.height);
        return false;
    }
    return writeFileReplacing(path, bytes.data(), bytes.size(), error);
}

bool encodePng(const Image& img, std::vector<uint8_t>* out) {
    out->clear();
    if (img.empty() || img.rgba.size() < size_t(img.width) * img.height * 4) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep> rows(size_t(img.height));
    for (int y = 0; y < img.height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(img.rgba.data() + size_t(y) * img.width * 4);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out->clear();
        return false;
    }
    png_set_write_fn(png, out, writeToMemory, flushNothing);
    png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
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

PixelBox nonZeroBox(const Image& img) {
    if (img.empty()) return {};
    const size_t rowBytes = size_t(img.width) * 4;
    auto rowAt = [&](int y) { return img.rgba.data() + size_t(y) * rowBytes; };
    auto blank = [](const uint8_t* p, size_t n) {
        uint8_t any = 0;
        for (size_t i = 0; i < n; ++i) any |= p[i];
        return any == 0;
    };
    int top = 0, bottom = img.height - 1;
    while (top <= bottom && blank(rowAt(top), rowBytes)) ++top;
    if (top > bottom) return {};
    while (blank(rowAt(bottom), rowBytes)) --bottom;
    // Columns: the first and last non-zero byte of each row between, narrowed as rows are read.
    size_t left = rowBytes, right = 0;
    for (int y = top; y <= bottom; ++y) {
        const uint8_t* row = rowAt(y);
        size_t i = 0;
        while (i < left && row[i] == 0) ++i;
        left = std::min(left, i);
        size_t j = rowBytes;
        while (j > right && row[j - 1] == 0) --j;
        right = std::max(right, j);
    }
    const int x0 = int(left / 4), x1 = int((right + 3) / 4);
    return {x0, top, x1 - x0, bottom - top + 1};
}

size_t returnZeroPages(void* data, size_t bytes) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    if (!data || page == 0 || (page & (page - 1)) != 0) return 0;
    const uintptr_t begin = (uintptr_t(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(data) + bytes) & ~(page - 1);
    auto zero = [page](uintptr_t at) {
        const uint64_t* w = reinterpret_cast<const uint64_t*>(at);
        uint64_t any = 0;
        for (size_t i = 0; i < page / 8; ++i) any |= w[i];
        return any == 0;
    };
    size_t given = 0;
    // Runs of zero pages go back in one call each.
    auto giveBack = [&given](uintptr_t from, uintptr_t to) {
        if (from < to && madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) given += to - from;
    };
    uintptr_t run = 0;
    for (uintptr_t at = begin; at < end; at += page) {
        if (zero(at)) {
            if (!run) run = at;
        } else if (run) {
            giveBack(run, at);
            run = 0;
        }
    }
    if (run) giveBack(run, end);
#if defined(MADV_NOHUGEPAGE)
    // The block is kept out of huge pages, which would fill the pages given back again behind our back.
    // Once for the whole block: marking each run would split the mapping into as many pieces.
    if (given > 0) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_NOHUGEPAGE);
#endif
    return given;
#else
    (void)data;
    (void)bytes;
    return 0;
#endif
}

} // namespace stage
