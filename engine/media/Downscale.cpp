#include "Downscale.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace stage {

int halvingsToFit(int width, int height, int longest) {
    int n = 0;
    while (longest > 0 && std::max(width, height) / 2 >= longest) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        ++n;
    }
    return n;
}

namespace {

// One row of a halved picture from rows r0 and r1 (the same row for a picture one row high) of a picture
// `width` pixels wide: each pixel the average of four, colour weighted by alpha.
void halveRow(const uint8_t* r0, const uint8_t* r1, int width, uint8_t* out) {
    const int half = std::max(1, width / 2);
    for (int x = 0; x < half; ++x) {
        unsigned rgb[3] = {0, 0, 0}, a = 0;
        for (const uint8_t* r : {r0, r1})
            for (int i = 0; i < 2; ++i) {
                const uint8_t* p = r + size_t(std::min(width - 1, x * 2 + i)) * 4;
                for (int k = 0; k < 3; ++k) rgb[k] += p[k] * p[3];
                a += p[3];
            }
        uint8_t* q = out + size_t(x) * 4;
        for (int k = 0; k < 3; ++k) q[k] = (uint8_t)(a ? rgb[k] / a : 0);
        q[3] = (uint8_t)(a / 4);
    }
}

} // namespace

Image halve(const Image& in) {
    Image out;
    out.width = std::max(1, in.width / 2);
    out.height = std::max(1, in.height / 2);
    out.rgba.resize((size_t)out.width * out.height * 4);
    auto row = [&in](int y) { return &in.rgba[size_t(std::min(in.height - 1, y)) * in.width * 4]; };
    for (int y = 0; y < out.height; ++y) halveRow(row(y * 2), row(y * 2 + 1), in.width, &out.rgba[size_t(y) * out.width * 4]);
    return out;
}

Image fitWithin(Image in, int longest) {
    for (int n = halvingsToFit(in.width, in.height, longest); n > 0; --n) in = halve(in);
    return in;
}

// Each halving is a stage that pairs the rows it is given (0 with 1, 2 with 3; a last odd row is left
// out, as halve leaves it) and passes each halved row on to the next stage, the last one into `out`.
bool decodePngFitting(const std::string& path, int longest, Image* out, int* fullWidth, int* fullHeight) {
    struct Stage {
        int width = 0, height = 0, seen = 0;
        std::vector<uint8_t> held, made;
    };
    std::vector<Stage> stages;
    Image fitted;
    int rowsOut = 0;
    auto start = [&](int w, int h) {
        if (fullWidth) *fullWidth = w;
        if (fullHeight) *fullHeight = h;
        for (int n = halvingsToFit(w, h, longest); n > 0; --n) {
            Stage s;
            s.width = w;
            s.height = h;
            s.held.resize(size_t(w) * 4);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            s.made.resize(size_t(w) * 4);
            stages.push_back(std::move(s));
        }
        fitted.width = w;
        fitted.height = h;
        fitted.rgba.resize(size_t(w) * h * 4);
        return true;
    };
    // A row goes down the stages until one holds it as the first of its pair.
    auto give = [&](const uint8_t* row) {
        for (Stage& s : stages) {
            const bool first = s.seen++ % 2 == 0;
            if (s.height > 1 && first) {
                std::copy_n(row, s.held.size(), s.held.data());
                return;
            }
            halveRow(s.height > 1 ? s.held.data() : row, row, s.width, s.made.data());
            row = s.made.data();
        }
        if (rowsOut < fitted.height)
            std::copy_n(row, size_t(fitted.width) * 4, fitted.rgba.data() + size_t(rowsOut) * fitted.width * 4);
        ++rowsOut;
    };
    if (!decodePngRows(path, start, give)) return false;
    if (rowsOut != fitted.height) return false;
    returnZeroPages(fitted.rgba.data(), fitted.rgba.size());
    *out = std::move(fitted);
    return true;
}

} // namespace stage
