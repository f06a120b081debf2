#pragma once
// What the bare loops beside the engine's benchmarks are made of: the fastest plain code for the same work.
#include "stage.h"

namespace bare {

// One vertex written field by field straight into place (a vertex built aside and copied, or a corner
// copied back from one already written, stalls on store forwarding).
inline void put(stage::Vertex& x, float X, float Y, float U, float V, stage::Color4B c) {
    x.pos.x = X;
    x.pos.y = Y;
    x.uv.x = U;
    x.uv.y = V;
    x.color = c;
}

// A move out along `delta` and back, endlessly: an engine move loop as plain arithmetic.
struct Tween {
    stage::Vec2 from, delta;
    float duration;
    double elapsed = 0;
    stage::Vec2 step(float dt) {
        elapsed += dt;
        if (elapsed >= duration) {
            elapsed -= duration;
            from = from + delta;
            delta = delta * -1;
        }
        return from + delta * float(elapsed / duration);
    }
};

} // namespace bare
