#pragma once
#include "Scene.h"

namespace stage {

// A window of `viewSize` onto a container of `contentSize`. Children added to the scroll view go into the
// container; the container's position is the content offset. Dragging (when touch is on) scrolls,
// clamped to the content; children draw only inside the view. Its touch listener never swallows, so the
// scene's own handlers still see the touch.
class ScrollView : public Layer {
public:
    enum class Direction { Vertical, Horizontal, Both };
    ScrollView();
    ~ScrollView() override;
    static std::unique_ptr<ScrollView> create(Size viewSize);
    const char* kind() const override { return "scroll"; }

    Size viewSize() const { return viewSize_; }
    void setViewSize(Size s);
    // The content's (the container's) size; the node's own box, and so its bounding box, is the view.
    void setContentSize(Size s) override;
    Size contentSize() const override;
    Node* container() const { return container_; }
    Direction direction() const { return direction_; }
    void setDirection(Direction d) { direction_ = d; }
    Vec2 contentOffset() const;
    // Set at once (no clamping, as callers place the content exactly) or animated over `seconds`.
    void setContentOffset(Vec2 offset);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isDragging() const { return dragging_; }

    // Children go into the container.
    void addToContent(std::unique_ptr<Node> child, int localZ = 0, int tag = -1);
    template <class T>
    T* addContent(std::unique_ptr<T> child, int localZ = 0, int tag = -1) {
        T* raw = child.get();
        addToContent(std::unique_ptr<Node>(std::move(child)), localZ, tag);
        return raw;
    }

    void emitBeforeChildren(DrawList& out, const Affine& world) const override;
    void emitAfterChildren(DrawList& out, const Affine& world) const override;

    // Used by the scroll view's own touch listener.
    bool touchBegan(Vec2 world);
    void touchMoved(Vec2 world);
    void touchEnded(Vec2 world);

private:
    Size viewSize_;
    Node* container_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool touchEnabled_ = true;
    bool dragging_ = false;
    Vec2 lastTouch_;
};

} // namespace stage
