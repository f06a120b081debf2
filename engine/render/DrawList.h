#pragma once
// What a frame draws, in order: textured triangles with colour and blend mode, and stencil and clip
// brackets. Coordinates are world space (design units, y up); the backend flips y once.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include <optional>

#include "../base/Geometry.h"
#include "ColorMatrix.h"

namespace stage {

class Texture;

enum class Blend : uint8_t { Alpha, Additive };

struct Vertex {
    Vec2 pos;
    Vec2 uv;  // 0..1, v down (image rows)
    Color4B color;
};

// A command's vertices: a growable array that, unlike std::vector, leaves room it grows uninitialised, so
// that quads are written once, straight into place. Kept between frames by the draw list.
class VertexBuffer {
public:
    VertexBuffer() = default;
    VertexBuffer(std::initializer_list<Vertex> v) { assign(v.begin(), v.end()); }
    VertexBuffer(const std::vector<Vertex>& v) { assign(v.data(), v.data() + v.size()); }
    VertexBuffer(const VertexBuffer& o) { assign(o.begin(), o.end()); }
    VertexBuffer(VertexBuffer&& o) noexcept : data_(o.data_), size_(o.size_), cap_(o.cap_) {
        o.data_ = nullptr;
        o.size_ = o.cap_ = 0;
    }
    VertexBuffer& operator=(VertexBuffer o) noexcept {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(cap_, o.cap_);
        return *this;
    }
    ~VertexBuffer() { std::free(data_); }

    size_t size() const { return size_; }
    size_t capacity() const { return cap_; }
    bool empty() const { return size_ == 0; }
    Vertex* data() { return data_; }
    const Vertex* data() const { return data_; }
    Vertex* begin() { return data_; }
    Vertex* end() { return data_ + size_; }
    const Vertex* begin() const { return data_; }
    const Vertex* end() const { return data_ + size_; }
    Vertex& operator[](size_t i) { return data_[i]; }
    const Vertex& operator[](size_t i) const { return data_[i]; }
    void clear() { size_ = 0; }
    void reserve(size_t n) {
        if (n > cap_) regrow(n);
    }
    // n more vertices at the end, left for the caller to write.
    Vertex* grow(size_t n) {
        if (size_ + n > cap_) [[unlikely]]
            regrow(std::max(size_ + n, cap_ * 2));
        Vertex* at = data_ + size_;
        size_ += n;
        return at;
    }
    void resize(size_t n) {
        if (n > size_) {
            // Grown first: growing may move the array, so its end is taken after.
            Vertex* at = grow(n - size_);
            std::fill(at, data_ + n, Vertex{});
        }
        size_ = n;
    }
    // Room for at least n more vertices past the end, the size left as it is.
    void makeRoom(size_t n) {
        if (size_ + n > cap_) regrow(std::max(size_ + n, cap_ * 2));
    }
    // The vertices up to `end` (within the room) are written: the size is taken from it.
    void setEnd(const Vertex* end) { size_ = size_t(end - data_); }
    void push_back(const Vertex& v) { *grow(1) = v; }
    void append(const Vertex* from, const Vertex* to) {
        const size_t n = size_t(to - from);
        if (n) std::memcpy(grow(n), from, n * sizeof(Vertex));
    }

private:
    void assign(const Vertex* from, const Vertex* to) {
        size_ = 0;
        append(from, to);
    }
    void regrow(size_t n);
    Vertex* data_ = nullptr;
    size_t size_ = 0, cap_ = 0;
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
    // Applied to the texture's texels before anything else (see ColorMatrix); none for most commands.
    std::optional<ColorMatrix> recolour;
    VertexBuffer vertices;
    // Stencil: pixels of the mask with alpha > threshold count; inverted draws where they do not.
    float alphaThreshold = 1;
    bool inverted = false;
    Rect clip;
    // The global z of the node that emitted the command (see DrawList::sortByGlobalZ).
    float globalZ = 0;
    // The draw list's own bookkeeping: which of its vertex buffers this command holds, so that a command
    // gets the buffer the command built at the same place last frame had.
    uint32_t slot = UINT32_MAX;
};

// Consecutive triangles with the same texture, blend, colour transform and global z are merged into one
// command.
//
// Global z: the list is ordered by global z, lowest first, stably (equal z keep the order they were drawn
// in). Commands are put into one bucket per global z as they come, so that nothing is sorted afterwards and
// triangles of one z merge even when another z came in between. A clip or stencil bracket moves as one
// unit with the global z of its opening command; inside it (and inside a stencil's mask and content parts
// separately) the same rule applies on its own buckets, so brackets stay balanced and nothing leaves the
// bracket it was drawn in.
class DrawList {
public:
    DrawList();
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;
    // Keeps the vertex buffers for the next frame's commands.
    void clear();
    // The commands in draw order (reading them ends the commands drawn so far into order).
    const std::vector<DrawCommand>& commands() const {
        settleBatch();
        if (pending_) finish();
        return commands_;
    }
    // A textured quad for a rectangle of `size` in node space under `world`, uv rect in 0..1. Inline: it runs
    // once per drawn node, and a caller's constant rectangles (a whole picture, uv 0..1) fold into it.
    void quad(const std::shared_ptr<Texture>& tex, const Affine& world, Rect local, Rect uv, Color4B color,
              Blend blend = Blend::Alpha) {
        // The destination first, so that nothing computed below has to live across a call. The open
        // batch's write position is the list's own, beside what the batch is for: a quad that joins it
        // reads and writes one line of the list and its vertices, no command.
        Vertex* d;
        if (end_ - at_ >= 6 && batchZ_ == z_ && batchTex_ == tex.get() && batchBlend_ == blend) {
            d = at_;
            at_ += 6;
        } else {
            d = roomForQuad(tex, blend);
        }
        writeQuad(d, world, local, uv, color);
    }
    // The same with the texture's texels transformed. Such a command is never the one plain quads join
    // (their check above stays as it is): the batch is let go after it.
    void quad(const std::shared_ptr<Texture>& tex, const Affine& world, Rect local, Rect uv, Color4B color, Blend blend,
              const ColorMatrix& recolour) {
        writeQuad(open(tex, blend, &recolour).vertices.grow(6), world, local, uv, color);
        endBatch();
    }
    void triangles(const std::shared_ptr<Texture>& tex, const std::vector<Vertex>& v, Blend blend = Blend::Alpha);
    // Commands pushed take the current global z unless they carry their own non-zero one.
    void push(DrawCommand c);
    size_t triangleCount() const;

    // The global z stamped on the commands that follow (Node::visit sets it per node).
    void setGlobalZ(float z) { z_ = z; }
    float globalZ() const { return z_; }
    // Puts what was drawn so far into its final order (the buckets are joined; see above). Reading
    // commands() does the same.
    void sortByGlobalZ() const { finish(); }

private:
    struct Level;
    // Corners bottom-left, bottom-right, top-right, top-left as two triangles; v runs down the image while
    // y runs up. Written as scalars straight into the buffer: building vertices on the stack and copying
    // them costs more than everything else here (store-forwarding stalls).
    static void writeQuad(Vertex* d, const Affine& world, Rect local, Rect uv, Color4B color) {
        const float x0 = local.minX(), x1 = local.maxX(), y0 = local.minY(), y1 = local.maxY();
        const float ax0 = world.a * x0, ax1 = world.a * x1, bx0 = world.b * x0, bx1 = world.b * x1;
        const float cy0 = world.c * y0 + world.tx, cy1 = world.c * y1 + world.tx;
        const float dy0 = world.d * y0 + world.ty, dy1 = world.d * y1 + world.ty;
        const float px0 = ax0 + cy0, px1 = ax1 + cy0, px2 = ax1 + cy1, px3 = ax0 + cy1;
        const float py0 = bx0 + dy0, py1 = bx1 + dy0, py2 = bx1 + dy1, py3 = bx0 + dy1;
        const float u0 = uv.minX(), u1 = uv.maxX(), v0 = uv.maxY(), v1 = uv.minY();
        auto put = [color](Vertex& x, float X, float Y, float U, float V) {
            x.pos.x = X;
            x.pos.y = Y;
            x.uv.x = U;
            x.uv.y = V;
            x.color = color;
        };
        put(d[0], px0, py0, u0, v0);
        put(d[1], px1, py1, u1, v0);
        put(d[2], px2, py2, u1, v1);
        put(d[3], px0, py0, u0, v0);
        put(d[4], px2, py2, u1, v1);
        put(d[5], px3, py3, u0, v1);
    }
    DrawCommand& open(const std::shared_ptr<Texture>& tex, Blend blend, const ColorMatrix* recolour = nullptr);
    // The batch for a quad opened (or grown), its write position taken into the list; room for the quad.
    Vertex* roomForQuad(const std::shared_ptr<Texture>& tex, Blend blend);
    // The open batch's vertices written so far given to its command (before anything reads or moves it).
    void settleBatch() const {
        if (at_) batch_->vertices.setEnd(at_);
    }
    // Settles and lets go of the batch: the next quad opens or finds its command again.
    void endBatch() const {
        settleBatch();
        batch_ = nullptr;
        at_ = end_ = nullptr;
    }
    std::vector<DrawCommand>& bucket(float z);
    DrawCommand& add(std::vector<DrawCommand>& into, DrawCommand c);
    void closeLevel() const;
    void finish() const;

    mutable std::vector<DrawCommand> commands_;
    // Bracket nesting: levels_[0] is the list itself; each open bracket adds one.
    mutable std::vector<std::unique_ptr<Level>> levels_;
    mutable size_t depth_ = 0;
    mutable bool pending_ = false;  // buckets or brackets not yet joined into commands_
    // The triangles command quads go to, while texture, blend and global z stay the same, and where its
    // next quad goes (at_ to end_ is its buffer's room; both null while quads have no batch to join).
    mutable DrawCommand* batch_ = nullptr;
    mutable Vertex* at_ = nullptr;
    mutable Vertex* end_ = nullptr;
    const Texture* batchTex_ = nullptr;
    Blend batchBlend_ = Blend::Alpha;
    float batchZ_ = 0;
    // Vertex buffers by build position; a command built n-th takes pool_[n] (see DrawCommand::slot).
    std::vector<VertexBuffer> pool_;
    uint32_t built_ = 0;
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
