#pragma once
// What a frame draws, in order: textured triangles with colour and blend mode, and stencil and clip
// brackets. Coordinates are world space (design units, y up); the backend flips y once.
#include <cstdint>
#include <memory>
#include <vector>

#include "../base/Geometry.h"

namespace stage {

class Texture;

enum class Blend : uint8_t { Alpha, Additive };

struct Vertex {
    Vec2 pos;
    Vec2 uv;  // 0..1, v down (image rows)
    Color4B color;
};

struct DrawCommand {
    enum class Kind : uint8_t {
        Triangles,     // vertices in threes; texture may be null for flat colour
        StencilBegin,  // the following Triangles up to StencilContent form the mask
        StencilContent,
        StencilEnd,
        ClipBegin,  // scissor to `clip` (world rect), nests by intersection
        ClipEnd
    };
    Kind kind = Kind::Triangles;
    std::shared_ptr<Texture> texture;
    Blend blend = Blend::Alpha;
    std::vector<Vertex> vertices;
    // Stencil: pixels of the mask with alpha > threshold count; inverted draws where they do not.
    float alphaThreshold = 1;
    bool inverted = false;
    Rect clip;
    // The global z of the node that emitted the command (see DrawList::sortByGlobalZ).
    float globalZ = 0;
    // The draw list's own bookkeeping: which of its vertex buffers this command holds, so that a command
    // gets the buffer the command built at the same place last frame had (no regrowth after sorting).
    uint32_t slot = UINT32_MAX;
};

namespace detail {
// One command, or one whole bracket, being sorted by global z.
struct SortUnit {
    float z;
    size_t from, to;
};
} // namespace detail

// Consecutive triangles with the same texture, blend and global z are merged into one command.
class DrawList {
public:
    // Keeps the vertex buffers for the next frame's commands.
    void clear();
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // A textured quad for a rectangle of `size` in node space under `world`, uv rect in 0..1.
    void quad(const std::shared_ptr<Texture>& tex, const Affine& world, Rect local, Rect uv, Color4B color,
              Blend blend = Blend::Alpha);
    void triangles(const std::shared_ptr<Texture>& tex, std::vector<Vertex> v, Blend blend = Blend::Alpha);
    // Commands pushed take the current global z unless they carry their own non-zero one.
    void push(DrawCommand c);
    size_t triangleCount() const;

    // The global z stamped on the commands that follow (Node::visit sets it per node).
    void setGlobalZ(float z) { z_ = z; }
    float globalZ() const { return z_; }
    // Stable sort by global z, lowest first. A clip or stencil bracket moves as one unit with the global z
    // of its opening command; inside it (and inside a stencil's mask and content parts separately) the
    // same rule applies, so brackets stay balanced and nothing leaves the bracket it was drawn in.
    void sortByGlobalZ();

private:
    std::vector<Vertex>& batchFor(const std::shared_ptr<Texture>& tex, Blend blend);
    std::vector<DrawCommand> commands_;
    // Vertex buffers by build position; a command built n-th takes pool_[n] (see DrawCommand::slot).
    std::vector<std::vector<Vertex>> pool_;
    uint32_t built_ = 0;
    // Scratch of sortByGlobalZ, kept between frames.
    std::vector<DrawCommand> sorted_;
    std::vector<detail::SortUnit> units_;
    float z_ = 0;
};

// Consumes a draw list. Backends: null (counts), sdl (window and memory surface).
class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the list for a frame whose world is `worldSize` design units, onto the target.
    virtual void render(const DrawList& list, Size worldSize) = 0;
};

class NullRenderer : public Renderer {
public:
    void render(const DrawList& list, Size worldSize) override;
    uint64_t frames() const { return frames_; }
    size_t lastTriangles() const { return lastTriangles_; }

private:
    uint64_t frames_ = 0;
    size_t lastTriangles_ = 0;
};

} // namespace stage
