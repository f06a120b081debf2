#pragma once
// A scene is the root of one screen's tree. Its space is the visible area in design units, origin at its
// bottom left; content size is the visible size, anchor (0.5, 0.5) as a pivot only.
#include "Node.h"

namespace stage {

class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create();
    const char* kind() const override { return "scene"; }
    // The class name of the scene's game layer (its first child's className), or "Scene".
    std::string className() const override;
};

// A layer fills the visible area; game screens derive from it and build their tree in init().
class Layer : public Node {
public:
    Layer();
    static std::unique_ptr<Layer> create();
    const char* kind() const override { return "layer"; }
};

} // namespace stage
