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

float luma(Color3B c) { return (kToYiq[0][0] * c.r + kToYiq[0][1] * c.g + kToYiq[0][2] * c.b) / 255.0f; }

} // namespace

Color4B ColorMatrix::apply(Color4B c) const {
    // One texel through the texel loop, so that both give the same bytes.
    uint8_t px[4] = {c.r, c.g, c.b, c.a};
    recolour(px, 1);
    return {px[0], px[1], px[2], px[3]};
}

float ColorMatrix::curve(float y) const {
    if (lumaIn >= 1) return y * lumaOut;
    if (lumaIn <= 0) return lumaOut + y * (1 - lumaOut);
    return y <= lumaIn ? y * (lumaOut / lumaIn) : lumaOut + (y - lumaIn) * ((1 - lumaOut) / (1 - lumaIn));
}

float ColorMatrix::tent(float y) const {
    if (lumaIn >= 1) return y;
    if (lumaIn <= 0) return 1 - y;
    return y <= lumaIn ? y / lumaIn : (1 - y) / (1 - lumaIn);
}

void ColorMatrix::recolour(uint8_t* rgba, size_t count) const {
    // Each output channel is a sum of one term per input channel: three tables of 256 per output channel
    // (the constant and the rounding folded into the first) make a texel nine look-ups and adds.
    float table[3][3][256];
    for (int k = 0; k < 3; ++k)
        for (int v = 0; v < 256; ++v) {
            const float x = v / 255.0f;
            table[k][0][v] = (m[k * 4] * x + m[k * 4 + 3]) * 255.0f + 0.5f;
            table[k][1][v] = m[k * 4 + 1] * x * 255.0f;
            table[k][2][v] = m[k * 4 + 2] * x * 255.0f;
        }
    const bool curved = lumaIn != lumaOut || tint != ColorMatrix{}.tint;
    for (size_t i = 0; i < count; ++i, rgba += 4) {
        if (rgba[3] == 0) continue;
        const uint8_t r = rgba[0], g = rgba[1], b = rgba[2];
        float v[3];
        for (int k = 0; k < 3; ++k) v[k] = table[k][0][r] + table[k][1][g] + table[k][2][b];
        if (curved) {
            // The luma of the unclamped result (less the rounding), moved along the curve.
            const float y = (kToYiq[0][0] * v[0] + kToYiq[0][1] * v[1] + kToYiq[0][2] * v[2] - 0.5f) / 255.0f;
            const float at = std::clamp(y, 0.0f, 1.0f), shift = (curve(at) - y) * 255.0f, t = tent(at) * 255.0f;
            for (int k = 0; k < 3; ++k) v[k] += shift + tint[size_t(k)] * t;
        }
        for (int k = 0; k < 3; ++k) rgba[k] = uint8_t(std::clamp(v[k], 0.0f, 255.0f));
    }
}

ColorMatrix ColorMatrix::hueToSwatch(Color3B from, Color3B to) {
    if (from.r == to.r && from.g == to.g && from.b == to.b) return {};
    float fi, fq, ti, tq;
    chroma(from, &fi, &fq);
    chroma(to, &ti, &tq);
    const float fy = luma(from), ty = luma(to);
    const float fc = std::hypot(fi, fq), tc = std::hypot(ti, tq);
    // Chroma: turned by the angle between the two hues and scaled by the ratio of their strengths, at
    // most kMaxScale; what the base colour then still lacks of the swatch's chroma is the tint.
    constexpr float kMaxScale = 2.0f;
    float rot[3][3] = {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    if (fc >= 1.0f / 255.0f) {
        const float scale = std::min(tc / fc, kMaxScale);
        const float cosA = (fi * ti + fq * tq) / (fc * fc), sinA = (fi * tq - fq * ti) / (fc * fc);
        // A grey swatch (no chroma) leaves scale 0: the item greys out.
        const float k = tc > 0 ? scale * fc / tc : 0;
        rot[1][1] = k * cosA, rot[1][2] = -k * sinA, rot[2][1] = k * sinA, rot[2][2] = k * cosA;
    }
    const float li = ti - (rot[1][1] * fi + rot[1][2] * fq), lq = tq - (rot[2][1] * fi + rot[2][2] * fq);
    // M = back * rot * kToYiq
    const Mat3 back = inverse(kToYiq);
    float tmp[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) tmp[i][j] += rot[i][k] * kToYiq[k][j];
    ColorMatrix out;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            float s = 0;
            for (int k = 0; k < 3; ++k) s += back.a[i][k] * tmp[k][j];
            out.m[size_t(i * 4 + j)] = s;
        }
        out.m[size_t(i * 4 + 3)] = 0;
    }
    // Luma: the base colour's goes to the swatch's; an equal pair is no curve at all. The tint, in RGB.
    const bool tinted = std::hypot(li, lq) > 0.5f / 255.0f;
    if (tinted || std::fabs(fy - ty) >= 0.25f / 255.0f) out.lumaIn = fy, out.lumaOut = ty;
    if (tinted)
        for (int i = 0; i < 3; ++i) out.tint[size_t(i)] = back.a[i][1] * li + back.a[i][2] * lq;
    return out;
}

} // namespace stage
