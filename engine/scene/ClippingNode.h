#pragma once
#include "Node.h"

namespace stage {

// Draws its children only where the stencil node's pixels have alpha above the threshold, or, inverted,
// only where they do not. The stencil itself is not drawn.
class ClippingNode : public Node {
public:
    ClippingNode();
    ~ClippingNode() override;
    static std::unique_ptr<ClippingNode> create(std::unique_ptr<Node> stencil = nullptr);
    const char* kind() const override { return "clip"; }

    Node* stencil() const { return stencil_.get(); }
    void setStencil(std::unique_ptr<Node> stencil);
    bool isInverted() const { return inverted_; }
    void setInverted(bool on) { inverted_ = on; }
    // 0..1; pixels with alpha above it count as stencil (1 means any non-transparent pixel counts).
    float alphaThreshold() const { return threshold_; }
    void setAlphaThreshold(float t) { threshold_ = t; }

    void emitBeforeChildren(DrawList& out, const Affine& world) const override;
    void emitAfterChildren(DrawList& out, const Affine& world) const override;

protected:
    void onEnterTree() override;
    void onExitTree() override;

private:
    std::unique_ptr<Node> stencil_;
    bool inverted_ = false;
    float threshold_ = 1;
};

} // namespace stage
