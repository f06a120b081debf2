#include "Downscale.h"

#include <algorithm>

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

Image halve(const Image& in) {
    Image out;
    out.width = std::max(1, in.width / 2);
    out.height = std::max(1, in.height / 2);
    out.rgba.resize((size_t)out.width * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            unsigned rgb[3] = {0, 0, 0}, a = 0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    int sx = std::min(in.width - 1, x * 2 + i), sy = std::min(in.height - 1, y * 2 + j);
                    const uint8_t* p = &in.rgba[((size_t)sy * in.width + sx) * 4];
                    for (int k = 0; k < 3; ++k) rgb[k] += p[k] * p[3];
                    a += p[3];
                }
            uint8_t* q = &out.rgba[((size_t)y * out.width + x) * 4];
            for (int k = 0; k < 3; ++k) q[k] = (uint8_t)(a ? rgb[k] / a : 0);
            q[3] = (uint8_t)(a / 4);
        }
    return out;
}

Image fitWithin(Image in, int longest) {
    for (int n = halvingsToFit(in.width, in.height, longest); n > 0; --n) in = halve(in);
    return in;
}

} // namespace stage
