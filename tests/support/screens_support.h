#pragma once
// Fixtures for the front-end screen tests: start the game at a given screen, find the screen's layer,
// tap a node where the player sees it, and read what was played or called since the last look.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Harness.h"
#include "stage.h"

namespace screens_test {

using SceneFactory = std::function<std::unique_ptr<stage::Scene>()>;

inline HarnessOptions startingAt(SceneFactory first, stage::Size device = {640, 1136}) {
    HarnessOptions o;
    o.device = device;
    o.firstScene = std::move(first);
    return o;
}

// The running screen's layer as its class, or null when another screen runs.
template <class T>
T* screen(GameHarness& h) {
    stage::Scene* s = h.scene();
    if (!s || s->children().empty()) return nullptr;
    return dynamic_cast<T*>(s->children().front().get());
}

inline stage::Vec2 centreOf(const stage::Node* n) {
    stage::Rect b = n->worldBoundingBox();
    return {b.midX(), b.midY()};
}

inline void tapNode(GameHarness& h, const stage::Node* n) {
    stage::Vec2 c = centreOf(n);
    h.tap(c.x, c.y);
}

// Effects started since the last call.
inline std::vector<std::string> effects(GameHarness& h) {
    std::vector<std::string> out;
    for (auto& c : h.audio().take())
        if (c.op == "playEffect") out.push_back(c.file);
    return out;
}

inline bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Cross-promotion calls since the last call, by name.
inline std::vector<RecordingCrossPromo::Call> xpromoCalls(GameHarness& h) { return h.xpromo().take(); }
inline int countCalls(const std::vector<RecordingCrossPromo::Call>& calls, const std::string& name) {
    return int(std::count_if(calls.begin(), calls.end(), [&](auto& c) { return c.call == name; }));
}
inline int hostCalls(GameHarness& h, const std::string& method) {
    auto calls = h.host().take();
    return int(std::count_if(calls.begin(), calls.end(), [&](auto& c) { return c.method == method; }));
}

// Visible nodes showing a picture in the running scene.
inline int picturesShown(const GameHarness& h, const std::string& picture) {
    int n = 0;
    for (auto& info : h.nodeList())
        if (info.picture == picture && info.visible) ++n;
    return n;
}

} // namespace screens_test
