#pragma once
#include <string>
#include <vector>

namespace stage {

// A frame animation: pictures by file name, shown `delay` seconds each, `loops` times (0 = the animate
// action is wrapped in a repeat by the caller).
struct Animation {
    std::vector<std::string> frames;
    float delay = 0.1f;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;
    float duration() const { return delay * frames.size() * (loops ? loops : 1); }
};

} // namespace stage
