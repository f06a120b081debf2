#pragma once
// Internal to the engine: set by the ActionManager when the action it is advancing is stopped or its
// target goes away from inside that advance (a call-back removing its own node, say). Composite actions
// look at it after every step and return at once, touching neither the target nor their other steps.
namespace stage::detail {

inline bool& actionAborted() {
    static bool flag = false;
    return flag;
}

} // namespace stage::detail
