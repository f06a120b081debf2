#pragma once
// Touches and keys, and the dispatcher that hands them to listeners. One-by-one listeners: the listener
// that claims a touch-began (returns true) gets that touch's moves and end; a swallowing listener stops
// the touch from reaching the listeners after it. Listeners with scene-graph priority go in reverse draw
// order (the node drawn on top first); nodes outside the running scene, or paused, get nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "../base/Geometry.h"

namespace stage {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;        // world space (the running scene's space)
    Vec2 previous;        // location of the previous event of this touch
    Vec2 start;           // location at touch-began
    Vec2 locationInView;  // window pixels, y down
};

enum class KeyCode { Back, Menu, Other };

// Every member has a default so that designated initialisers may name only what they use.
struct TouchListener {
    std::function<bool(const Touch&)> began{};
    std::function<void(const Touch&)> moved{};
    std::function<void(const Touch&)> ended{};
    std::function<void(const Touch&)> cancelled{};
    bool swallow = false;
};

struct MultiTouchListener {
    std::function<void(const std::vector<Touch>&)> began{}, moved{}, ended{}, cancelled{};
};

struct KeyListener {
    std::function<void(KeyCode)> pressed{};
    std::function<void(KeyCode)> released{};
};

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    // Listeners live as long as their node (they are removed when it is destroyed).
    void addTouchListener(Node* node, TouchListener l);
    void addMultiTouchListener(Node* node, MultiTouchListener l);
    void addKeyListener(Node* node, KeyListener l);
    void removeListeners(Node* node);
    // Switching the dispatcher off drops every event until it is switched on again.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Delivery (the frame's input phase).
    void touchBegan(const Touch& t);
    void touchMoved(const Touch& t);
    void touchEnded(const Touch& t);
    void touchCancelled(const Touch& t);
    void keyPressed(KeyCode k);
    void keyReleased(KeyCode k);
    size_t listenerCount() const;
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool enabled_ = true;
};

} // namespace stage
