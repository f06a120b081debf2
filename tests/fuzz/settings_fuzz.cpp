// Any stored value, of any of the four types, read back as each type: never a crash or undefined
// behaviour, and numbers that can be used (a float read back is never NaN).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t kind = data[0] % 4;
    ++data;
    --size;
    stage::SettingValue v;
    if (kind == 0) {
        v = size > 0 && (data[0] & 1);
    } else if (kind == 1 || kind == 2) {
        uint64_t bits = 0;
        std::memcpy(&bits, data, size < 8 ? size : 8);
        if (kind == 1) {
            v = int64_t(bits);
        } else {
            double d;
            std::memcpy(&d, &bits, 8);
            v = d;
        }
    } else {
        v = std::string(reinterpret_cast<const char*>(data), size);
    }
    (void)stage::settingAsBool(&v);
    (void)stage::settingAsInt(&v);
    if (std::isnan(stage::settingAsFloat(&v))) std::abort();
    // An int written back as text and read again gives the same int. (Doubles are written with the
    // precision of a float, so their text may round to a neighbouring int.)
    const std::string s = stage::settingAsString(&v);
    stage::SettingValue text = s;
    if (std::holds_alternative<int64_t>(v) &&
        stage::settingAsInt(&text) != stage::settingAsInt(&v))
        std::abort();
    (void)stage::settingAsBool(nullptr);
    return 0;
}
