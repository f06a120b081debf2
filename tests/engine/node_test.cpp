/*
 * Checks how anchor, scale, rotation and parents decide where a node lies, who owns it as it moves
 * through the tree, and how a view turns a device frame into a visible world area. The node tests
 * build nodes in the fixture's scene and compare boxes and converted points with numbers worked
 * out by hand. Removal is judged after one more frame, from the director's scheduler and action
 * counts. The view test builds its own View objects and needs no scene.
 */
#include "support/engine_fixture.h"

namespace stage::testing {
namespace {

using NodeTest = EngineTest;

// Compares the minimum corner and the size, each within 0.001, because scaling and rotating floats
// leaves rounding errors. The name tells which table row failed.
void expectRect(const Rect& got, const Rect& want, const char* name) {
    EXPECT_NEAR(got.minX(), want.minX(), 1e-3) << name;
    EXPECT_NEAR(got.minY(), want.minY(), 1e-3) << name;
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3) << name;
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3) << name;
}

TEST_F(NodeTest, BoundingBoxUnderAnchorScaleAndRotation) {
    struct Case {
        const char* name;
        Vec2 anchor;
        bool ignoreAnchor;
        float sx, sy, rotation;
        Rect expected;
    };
    // A 100 x 50 node at (200, 300).
    const Case cases[] = {
        {"plain", {0, 0}, false, 1, 1, 0, {200, 300, 100, 50}},
        {"centred", {0.5f, 0.5f}, false, 1, 1, 0, {150, 275, 100, 50}},
        {"centred, scaled 2", {0.5f, 0.5f}, false, 2, 2, 0, {100, 250, 200, 100}},
        {"centred, flipped x", {0.5f, 0.5f}, false, -1, 1, 0, {150, 275, 100, 50}},
        {"bottom centre, half height", {0.5f, 0}, false, 1, 0.5f, 0, {150, 300, 100, 25}},
        {"centred, quarter turn", {0.5f, 0.5f}, false, 1, 1, 90, {175, 250, 50, 100}},
        {"corner, quarter turn clockwise", {0, 0}, false, 1, 1, 90, {200, 200, 50, 100}},
        {"layer-like: anchor only pivots", {0.5f, 0.5f}, true, 1, 1, 0, {200, 300, 100, 50}},
        {"layer-like, scaled about centre", {0.5f, 0.5f}, true, 2, 2, 0, {150, 275, 200, 100}},
    };
    // The fixed point lies at anchor times size from the node's corner. Centred at scale 2 that is
    // (50, 25) doubled, so the corner lands at (200 - 100, 300 - 50) = (100, 250). With the anchor
    // ignored for position, the unscaled corner stays at (200, 300) and the pivot is (250, 325),
    // so scale 2 gives (250 - 100, 325 - 50) = (150, 275).
    for (const auto& c : cases) {
        Node* n = box({200, 300}, {100, 50});
        n->setAnchorPoint(c.anchor);
        n->setIgnoreAnchorForPosition(c.ignoreAnchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        expectRect(n->boundingBox(), c.expected, c.name);
    }
    // At scale 0 the box is empty and contains nothing, not even its own position.
    for (auto [sx, sy] : {std::pair{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}}) {
        Node* n = box({200, 300}, {100, 50});
        n->setScale(sx, sy);
        EXPECT_TRUE(n->boundingBox().empty());
        EXPECT_FALSE(n->boundingBox().containsPoint({200, 300}));
        EXPECT_TRUE(n->worldBoundingBox().empty());
    }
}

TEST_F(NodeTest, SpaceConversionThroughParents) {
    Node* parent = box({100, 100}, {200, 200});
    parent->setScale(2);
    Node* child = box({10, 20}, {10, 10}, parent);
    // Through the parent's scale of 2: 100 + 2 * 10 = 120 and 100 + 2 * 20 = 140. The child's 10 x
    // 10 box likewise becomes 20 x 20 in the world.
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(120, 140));
    Vec2 back = child->convertToNodeSpace({120, 140});
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    expectRect(child->worldBoundingBox(), {120, 140, 20, 20}, "child in world");
    // A squeezed scene (scaled about its centre) moves what its children show.
    scene->setScaleY(0.5f);
    // The scene's centre is at y = 568, so 140 moves to 568 - 428 / 2 = 354.
    EXPECT_NEAR(child->convertToWorldSpace({0, 0}).y, 568 + (140 - 568) * 0.5f, 1e-3);
    EXPECT_EQ(scene->className(), "node");
    EXPECT_EQ(child->scene(), scene);
    EXPECT_TRUE(child->isRunning());
}

TEST_F(NodeTest, OwnershipAndRemoval) {
    Node* parent = box({0, 0});
    Node* a = box({0, 0}, {1, 1}, parent);
    a->setTag(1);
    a->setName("a");
    Node* b = box({0, 0}, {1, 1}, parent);
    b->setTag(2);
    EXPECT_EQ(parent->childByTag(2), b);
    EXPECT_EQ(parent->childByName("a"), a);
    int ran = 0;
    a->schedule("k", [&](float) { ++ran; });
    a->runAction(act::delay(1));
    // Removal without cleanup keeps nothing running: the node has left the scene and goes after the frame.
    parent->removeChildByTag(1, false);
    EXPECT_EQ(parent->childCount(), 1u);
    // The frame gives the schedule its chance to fire and lets the removed node go, so a is not
    // touched after this.
    frames(1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(director().scheduler().count(), 0u);
    EXPECT_EQ(director().actions().totalRunning(), 0u);
    // A detached node is the caller's; reparenting into one's own subtree is refused.
    std::unique_ptr<Node> mine = b->detach();
    EXPECT_EQ(mine.get(), b);
    EXPECT_EQ(b->parent(), nullptr);
    parent->addChild(std::move(mine));
    // b is a child of parent here, so accepting the call would close a cycle cut off from the
    // scene.
    parent->reparent(b);
    EXPECT_EQ(parent->parent(), scene);
    parent->removeAllChildren();
    frames(1);
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST(ViewTest, PoliciesOnSampleDevices) {
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Size visible;
    };
    const Case cases[] = {
        {{1080, 2340}, ResolutionPolicy::FixedWidth, {640, 1386.667f}},
        {{720, 1280}, ResolutionPolicy::FixedWidth, {640, 1137.778f}},
        {{640, 1136}, ResolutionPolicy::FixedWidth, {640, 1136}},
        {{1536, 2048}, ResolutionPolicy::FixedHeight, {852, 1136}},
        {{1536, 2048}, ResolutionPolicy::ExactFit, {640, 1136}},
    };
    for (const auto& c : cases) {
        View v("t", c.frame);
        // FixedWidth keeps 640 units across and derives the height: 2340 * 640 / 1080 = 1386.667.
        // FixedHeight keeps 1136 and derives the width: 1536 * 1136 / 2048 = 852. ExactFit keeps
        // both, so the two axes scale differently.
        v.setDesignResolution({640, 1136}, c.policy);
        EXPECT_NEAR(v.visibleSize().width, c.visible.width, 1e-3) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(v.visibleSize().height, c.visible.height, 1e-3) << c.frame.width << "x" << c.frame.height;
        // Pixel corners map to the visible area's corners, y flipped.
        Vec2 top = v.pixelToWorld({0, 0}), bottom = v.pixelToWorld({c.frame.width, c.frame.height});
        EXPECT_NEAR(top.y, c.visible.height, 1e-2);
        EXPECT_NEAR(bottom.x, c.visible.width, 1e-2);
        EXPECT_NEAR(bottom.y, 0, 1e-3);
        Vec2 round = v.worldToPixel(v.pixelToWorld({123, 456}));
        EXPECT_NEAR(round.x, 123, 1e-2);
        EXPECT_NEAR(round.y, 456, 1e-2);
    }
}

} // namespace
} // namespace stage::testing
