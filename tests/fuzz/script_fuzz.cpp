// Any bytes as an automation script: every line is either refused with a reason or read into values
// the runner can use as they are (finite times and points, a time that is not negative).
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
            if (why.empty()) std::abort();
            continue;
        }
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) std::abort();
        if (c.command == "wait" && c.x < 0) std::abort();
        if (c.command == "device" && (c.x <= 0 || c.y <= 0)) std::abort();
        if (c.command == "tappic" && (c.words.empty() || c.n < 1)) std::abort();
        if ((c.command == "native" || c.command == "get" || c.command == "screenshot") && c.words.empty()) std::abort();
        if (c.command == "set" && c.words.size() < 2) std::abort();
    }
    return 0;
}
