// Any bytes as a PNG in memory: never a crash, a leak or undefined behaviour; what decodes has the size
// its header gives, and encodes and decodes again to the same pixels.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "media/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> png(data, data + size);
    stage::Image img;
    if (!stage::decodePngData(png, &img)) return 0;
    int w = 0, h = 0;
    if (!stage::pngHeaderSize(png.data(), png.size(), &w, &h) || w != img.width || h != img.height ||
        img.rgba.size() != size_t(w) * h * 4)
        std::abort();
    std::vector<uint8_t> again;
    stage::Image back;
    if (!stage::encodePng(img, &again) || !stage::decodePngData(again, &back) || back.rgba != img.rgba)
        std::abort();
    return 0;
}
