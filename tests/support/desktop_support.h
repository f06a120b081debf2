/*
 * Builds RGBA pictures in memory from a function of x and y, reads single pixels back, and writes
 * a sine tone to disk as a WAV file. The picture helpers share one layout: four bytes per pixel,
 * rows packed without padding from y = 0.
 */
#pragma once
// Small helpers the desktop tests share: a temporary folder, generated pictures and sounds.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "stage.h"
#include "support/temp_dir.h"

namespace fixtures {

using testsupport::TempDir;

inline stage::Image image(int w, int h, const std::function<stage::Color4B(int x, int y)>& fn) {
    stage::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize((size_t)w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            stage::Color4B c = fn(x, y);
            // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
            uint8_t* p = &img.rgba[((size_t)y * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return img;
}

// x and y must lie inside the picture, since the index is not checked.
inline stage::Color4B pixel(const stage::Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[((size_t)y * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A mono 16-bit WAV of a sine tone.
inline void writeTone(const std::string& path, double seconds, double hz = 440) {
    const int rate = 22050;
    int n = (int)(seconds * rate);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own eight-byte chunk header: one second is 22050 samples, so 36
    // + 44100 = 44136.
    u32(36 + n * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    std::fwrite("data", 1, 4, f);
    u32(n * 2);
    for (int i = 0; i < n; ++i) {
        // A peak of 8000 stays well inside the 16-bit range, so the cast cannot overflow.
        int16_t s = (int16_t)(8000 * std::sin(2 * 3.14159265358979 * hz * i / rate));
        std::fwrite(&s, 2, 1, f);
    }
    std::fclose(f);
}

} // namespace fixtures
