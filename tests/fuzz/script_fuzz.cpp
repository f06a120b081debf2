// Any bytes as an automation script: every line is either refused with a short reason or read into
// values the runner can use as they are (times, points, sizes, clocks and counts within their bounds).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "automation/ScriptLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line);) {
        ScriptLine c;
        std::string why;
        if (!readScriptLine(line, &c, &why)) {
            // At most a 40-byte prefix of the word is quoted, and a byte that is not text is written as
            // four characters, so a reason stays within a few hundred bytes whatever the line was.
            if (why.empty() || why.size() > 320) std::abort();
            for (unsigned char ch : why)
                if (ch < 0x20) std::abort();
            continue;
        }
        using namespace script_limits;
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) std::abort();
        if (std::fabs(c.x) > kMaxCoordinate || std::fabs(c.y) > kMaxCoordinate) std::abort();
        if (c.command == "wait" && (c.x < 0 || c.x > kMaxWaitSeconds)) std::abort();
        if (c.command == "device" && (c.x < kMinDevicePixels || c.y < kMinDevicePixels)) std::abort();
        if (c.command == "clock" && (c.n < 0 || c.n > kMaxClockMs)) std::abort();
        if (c.command == "tappic" && (c.words.empty() || c.n < 1 || c.n > kMaxNodeCount)) std::abort();
        if ((c.command == "native" || c.command == "get" || c.command == "screenshot") && c.words.empty()) std::abort();
        if (c.command == "set" && c.words.size() < 2) std::abort();
    }
    return 0;
}
