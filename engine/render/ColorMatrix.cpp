#include "ColorMatrix.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

// RGB to YIQ (NTSC luma weights) and back.
constexpr float kToYiq[3][3] = {{0.299f, 0.587f, 0.114f}, {0.596f, -0.274f, -0.322f}, {0.211f, -0.523f, 0.312f}};

struct Mat3 {
    float a[3][3];
};

Mat3 inverse(const float m[3][3]) {
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Cofactor of (j, i), transposed.
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            r.a[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
        }
    return r;
}

void chroma(Color3B c, float* i, float* q) {
    const float rgb[3] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
    *i = kToYiq[1][0] * rgb[0] + kToYiq[1][1] * rgb[1] + kToYiq[1][2] * rgb[2];
    *q = kToYiq[2][0] * rgb[0] + kToYiq[2][1] * rgb[1] + kToYiq[2][2] * rgb[2];
}

uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

Color4B ColorMatrix::apply(Color4B c) const {
    if (c.a == 0) return c;
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    auto row = [&](int k) { return m[k * 4] * r + m[k * 4 + 1] * g + m[k * 4 + 2] * b + m[k * 4 + 3]; };
    return {toByte(row(0)), toByte(row(1)), toByte(row(2)), c.a};
}

void ColorMatrix::recolour(uint8_t* rgba, size_t count) const {
    // Each output channel is a sum of one term per input channel: three tables of 256 per output channel
    // (the constant folded into the first) make a texel nine look-ups and adds.
    float table[3][3][256];
    for (int k = 0; k < 3; ++k)
        for (int v = 0; v < 256; ++v) {
            const float x = v / 255.0f;
            table[k][0][v] = (m[k * 4] * x + m[k * 4 + 3]) * 255.0f + 0.5f;
            table[k][1][v] = m[k * 4 + 1] * x * 255.0f;
            table[k][2][v] = m[k * 4 + 2] * x * 255.0f;
        }
    for (size_t i = 0; i < count; ++i, rgba += 4) {
        if (rgba[3] == 0) continue;
        const uint8_t r = rgba[0], g = rgba[1], b = rgba[2];
        for (int k = 0; k < 3; ++k) {
            const float v = table[k][0][r] + table[k][1][g] + table[k][2][b];
            rgba[k] = uint8_t(std::clamp(v, 0.0f, 255.0f));
        }
    }
}

ColorMatrix ColorMatrix::hueToSwatch(Color3B from, Color3B to) {
    float fi, fq, ti, tq;
    chroma(from, &fi, &fq);
    chroma(to, &ti, &tq);
    const float fc = std::hypot(fi, fq), tc = std::hypot(ti, tq);
    if (fc < 1.0f / 255.0f) return {};
    // Rotation by the angle between the two hues, scaled by the ratio of their chroma (at most four
    // times, so that a nearly grey item's noise is not blown up into colour).
    const float scale = std::min(tc / fc, 4.0f);
    const float norm = fc * std::max(tc, 1e-6f);  // a grey swatch (no chroma) leaves scale 0: greys out
    const float cosA = (fi * ti + fq * tq) / norm, sinA = (fi * tq - fq * ti) / norm;
    const float rot[3][3] = {{1, 0, 0}, {0, scale * cosA, -scale * sinA}, {0, scale * sinA, scale * cosA}};
    const Mat3 back = inverse(kToYiq);
    // M = back * rot * kToYiq
    float tmp[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) tmp[i][j] += rot[i][k] * kToYiq[k][j];
    ColorMatrix out;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            float s = 0;
            for (int k = 0; k < 3; ++k) s += back.a[i][k] * tmp[k][j];
            out.m[i * 4 + j] = s;
        }
        out.m[i * 4 + 3] = 0;
    }
    return out;
}

} // namespace stage
