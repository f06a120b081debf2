/*
 * Clips the children by bracketing their draw commands: StencilBegin, the stencil's own drawing
 * and StencilContent go out before them, StencilEnd after them. The stencil is owned apart from
 * the child list, so the tree walk does not reach it and this class passes enter and exit on to
 * it. Without a stencil no bracket is emitted and the children draw unclipped.
 */
#include "ClippingNode.h"

#include "../render/DrawList.h"

namespace stage {

ClippingNode::ClippingNode() { bracketChildren(); }

ClippingNode::~ClippingNode() {
    // The stencil goes first, while this node is still whole.
    stencil_.reset();
}

std::unique_ptr<ClippingNode> ClippingNode::create(std::unique_ptr<Node> stencil) {
    auto c = std::make_unique<ClippingNode>();
    c->init();
    c->setStencil(std::move(stencil));
    return c;
}

void ClippingNode::setStencil(std::unique_ptr<Node> stencil) {
    // The old stencil gets its exit hooks before the assignment below destroys it.
    if (stencil_ && isRunning()) setRunningTree(stencil_.get(), false);
    stencil_ = std::move(stencil);
    if (!stencil_) return;
    // The stencil lives in this node's space but is not one of its children.
    adoptOutsideChild(this, stencil_.get());
    if (isRunning()) setRunningTree(stencil_.get(), true);
}

void ClippingNode::onEnterTree() {
    if (stencil_) setRunningTree(stencil_.get(), true);
}

void ClippingNode::onExitTree() {
    if (stencil_) setRunningTree(stencil_.get(), false);
}

void ClippingNode::emitBeforeChildren(DrawList& out, const Affine& world) const {
    if (!stencil_) return;
    DrawCommand begin;
    begin.kind = DrawCommand::Kind::StencilBegin;
    begin.alphaThreshold = threshold_;
    begin.inverted = inverted_;
    out.push(std::move(begin));
    const float z = out.globalZ();
    // Parent opacity 255 keeps this node's own fading out of the stencil's alpha.
    stencil_->visit(out, world, 255);
    out.setGlobalZ(z);
    DrawCommand content;
    content.kind = DrawCommand::Kind::StencilContent;
    out.push(std::move(content));
}

void ClippingNode::emitAfterChildren(DrawList& out, const Affine&) const {
    if (!stencil_) return;
    DrawCommand end;
    end.kind = DrawCommand::Kind::StencilEnd;
    out.push(std::move(end));
}

} // namespace stage
