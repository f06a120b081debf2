#include "DrawList.h"

#include <algorithm>
#include <new>

namespace stage {

void VertexBuffer::regrow(size_t n) {
    // Vertices are plain data: moved by realloc, new room left as it is.
    void* p = std::realloc(data_, n * sizeof(Vertex));
    if (!p) throw std::bad_alloc();
    data_ = static_cast<Vertex*>(p);
    cap_ = n;
}

struct DrawList::Level {
    struct Bucket {
        float z = 0;
        std::vector<DrawCommand> cmds;
    };
    std::vector<Bucket> buckets;  // kept between frames; the first `used` are this frame's
    size_t used = 0;
    std::vector<DrawCommand>* into = nullptr;  // where the bracket's content goes when it is joined
    bool stencil = false, divided = false;

    std::vector<DrawCommand>& bucket(float z) {
        for (size_t i = 0; i < used; ++i)
            if (buckets[i].z == z) return buckets[i].cmds;
        if (used == buckets.size()) buckets.emplace_back();
        Bucket& b = buckets[used++];
        b.z = z;
        b.cmds.clear();
        return b.cmds;
    }
    // Appends the buckets lowest z first to `out` and empties them.
    void join(std::vector<DrawCommand>& out) {
        std::sort(buckets.begin(), buckets.begin() + long(used),
                  [](const Bucket& a, const Bucket& b) { return a.z < b.z; });
        for (size_t i = 0; i < used; ++i) {
            for (auto& c : buckets[i].cmds) out.push_back(std::move(c));
            buckets[i].cmds.clear();
        }
        used = 0;
    }
};

DrawList::DrawList() { levels_.push_back(std::make_unique<Level>()); }
DrawList::~DrawList() = default;

void DrawList::clear() {
    endBatch();
    if (pending_) finish();
    for (auto& c : commands_)
        if (c.slot < pool_.size()) {
            c.vertices.clear();
            pool_[c.slot] = std::move(c.vertices);
        }
    commands_.clear();
    built_ = 0;
    z_ = 0;
}

std::vector<DrawCommand>& DrawList::bucket(float z) {
    // Global z 0 at the top level is the list itself: a frame without lifted nodes is never rearranged.
    if (depth_ == 0) {
        if (z == 0) return commands_;
        pending_ = true;
    }
    return levels_[depth_]->bucket(z);
}

DrawCommand& DrawList::add(std::vector<DrawCommand>& into, DrawCommand c) {
    // Before the push: it may move the batch's command.
    endBatch();
    into.push_back(std::move(c));
    return into.back();
}

DrawCommand& DrawList::open(const std::shared_ptr<Texture>& tex, Blend blend, const ColorMatrix* recolour) {
    // The command found below may be the batch's own: its size must be current.
    endBatch();
    auto& b = bucket(z_);
    auto sameRecolour = [recolour](const DrawCommand& c) {
        return recolour ? c.recolour && *c.recolour == *recolour : !c.recolour;
    };
    if (b.empty() || b.back().kind != DrawCommand::Kind::Triangles || b.back().texture != tex ||
        b.back().blend != blend || b.back().globalZ != z_ || !sameRecolour(b.back())) {
        DrawCommand c;
        c.texture = tex;
        c.blend = blend;
        if (recolour) c.recolour = *recolour;
        c.globalZ = z_;
        if (built_ == pool_.size()) pool_.emplace_back();
        c.slot = built_++;
        c.vertices = std::move(pool_[c.slot]);
        add(b, std::move(c));
    }
    batch_ = &b.back();
    batchZ_ = z_;
    return b.back();
}

Vertex* DrawList::roomForQuad(const std::shared_ptr<Texture>& tex, Blend blend) {
    DrawCommand& c = open(tex, blend);
    c.vertices.makeRoom(6);
    at_ = c.vertices.end();
    end_ = c.vertices.data() + c.vertices.capacity();
    batchTex_ = tex.get();
    batchBlend_ = blend;
    Vertex* d = at_;
    at_ += 6;
    return d;
}

void DrawList::triangles(const std::shared_ptr<Texture>& tex, const std::vector<Vertex>& v, Blend blend) {
    size_t n = v.size() - v.size() % 3;
    if (n == 0) return;
    open(tex, blend).vertices.append(v.data(), v.data() + n);
}

void DrawList::push(DrawCommand c) {
    using Kind = DrawCommand::Kind;
    if (c.globalZ == 0) c.globalZ = z_;
    if (c.kind == Kind::Triangles && !c.vertices.empty()) {
        const float saved = z_;
        z_ = c.globalZ;
        size_t n = c.vertices.size() - c.vertices.size() % 3;
        if (n) open(c.texture, c.blend, c.recolour ? &*c.recolour : nullptr).vertices.append(c.vertices.data(), c.vertices.data() + n);
        z_ = saved;
        if (c.recolour) endBatch();
        return;
    }
    // Brackets join buckets below: nothing may point into them.
    endBatch();
    c.slot = UINT32_MAX;  // its buffer, if any, is its own
    const bool closing = c.kind == Kind::ClipEnd || c.kind == Kind::StencilEnd;
    if (closing && depth_ > 0) {
        std::vector<DrawCommand>* into = levels_[depth_]->into;
        closeLevel();
        add(*into, std::move(c));
        return;
    }
    if (c.kind == Kind::StencilContent && depth_ > 0 && levels_[depth_]->stencil && !levels_[depth_]->divided) {
        // The mask is complete: it is ordered on its own, the content after the divider on its own.
        Level& l = *levels_[depth_];
        l.join(*l.into);
        l.divided = true;
        add(*l.into, std::move(c));
        return;
    }
    const bool opening = c.kind == Kind::ClipBegin || c.kind == Kind::StencilBegin;
    std::vector<DrawCommand>& b = bucket(c.globalZ);
    add(b, std::move(c));
    if (!opening) return;
    if (++depth_ == levels_.size()) levels_.push_back(std::make_unique<Level>());
    Level& l = *levels_[depth_];
    l.used = 0;
    l.into = &b;
    l.stencil = b.back().kind == Kind::StencilBegin;
    l.divided = false;
}

void DrawList::closeLevel() const {
    Level& l = *levels_[depth_];
    endBatch();
    l.join(*l.into);
    --depth_;
}

void DrawList::finish() const {
    endBatch();
    // A bracket left open runs to the end of the list.
    while (depth_ > 0) closeLevel();
    Level& top = *levels_[0];
    if (top.used > 0) {
        // Lifted and lowered commands around the list's own (global z 0) ones.
        std::swap(top.bucket(0), commands_);
        commands_.clear();
        top.join(commands_);
    }
    pending_ = false;
}

size_t DrawList::triangleCount() const {
    size_t n = 0;
    for (auto& c : commands())
        if (c.kind == DrawCommand::Kind::Triangles) n += c.vertices.size() / 3;
    return n;
}

void NullRenderer::render(const DrawList& list, Size) {
    ++frames_;
    lastTriangles_ = list.triangleCount();
}

} // namespace stage
