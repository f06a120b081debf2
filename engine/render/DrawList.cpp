#include "DrawList.h"

#include <algorithm>

namespace stage {

void DrawList::clear() {
    for (auto& c : commands_)
        if (c.slot < pool_.size()) {
            c.vertices.clear();
            pool_[c.slot] = std::move(c.vertices);
        }
    commands_.clear();
    built_ = 0;
    z_ = 0;
}

std::vector<Vertex>& DrawList::batchFor(const std::shared_ptr<Texture>& tex, Blend blend) {
    if (commands_.empty() || commands_.back().kind != DrawCommand::Kind::Triangles ||
        commands_.back().texture != tex || commands_.back().blend != blend || commands_.back().globalZ != z_) {
        DrawCommand c;
        c.texture = tex;
        c.blend = blend;
        c.globalZ = z_;
        if (built_ == pool_.size()) pool_.emplace_back();
        c.slot = built_++;
        c.vertices = std::move(pool_[c.slot]);
        commands_.push_back(std::move(c));
    }
    return commands_.back().vertices;
}

void DrawList::quad(const std::shared_ptr<Texture>& tex, const Affine& world, Rect local, Rect uv, Color4B color,
                    Blend blend) {
    // Corners bottom-left, bottom-right, top-right, top-left as two triangles; v runs down the image while
    // y runs up. Written as scalars straight into the buffer: building vertices on the stack and copying
    // them costs more than everything else here (store-forwarding stalls).
    const float x0 = local.minX(), x1 = local.maxX(), y0 = local.minY(), y1 = local.maxY();
    const float ax0 = world.a * x0, ax1 = world.a * x1, bx0 = world.b * x0, bx1 = world.b * x1;
    const float cy0 = world.c * y0 + world.tx, cy1 = world.c * y1 + world.tx;
    const float dy0 = world.d * y0 + world.ty, dy1 = world.d * y1 + world.ty;
    const float px0 = ax0 + cy0, px1 = ax1 + cy0, px2 = ax1 + cy1, px3 = ax0 + cy1;
    const float py0 = bx0 + dy0, py1 = bx1 + dy0, py2 = bx1 + dy1, py3 = bx0 + dy1;
    const float u0 = uv.minX(), u1 = uv.maxX(), v0 = uv.maxY(), v1 = uv.minY();
    auto& v = batchFor(tex, blend);
    const size_t at = v.size();
    v.resize(at + 6);
    Vertex* d = v.data() + at;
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

void DrawList::triangles(const std::shared_ptr<Texture>& tex, std::vector<Vertex> v, Blend blend) {
    size_t n = v.size() - v.size() % 3;
    if (n == 0) return;
    auto& dst = batchFor(tex, blend);
    dst.insert(dst.end(), v.begin(), v.begin() + long(n));
}

void DrawList::push(DrawCommand c) {
    if (c.globalZ == 0) c.globalZ = z_;
    if (c.kind == DrawCommand::Kind::Triangles && !c.vertices.empty()) {
        const float saved = z_;
        z_ = c.globalZ;
        triangles(c.texture, std::move(c.vertices), c.blend);
        z_ = saved;
        return;
    }
    c.slot = UINT32_MAX;  // its buffer, if any, is its own
    commands_.push_back(std::move(c));
}

size_t DrawList::triangleCount() const {
    size_t n = 0;
    for (auto& c : commands_)
        if (c.kind == DrawCommand::Kind::Triangles) n += c.vertices.size() / 3;
    return n;
}

namespace {
using Kind = DrawCommand::Kind;

bool opens(Kind k) { return k == Kind::ClipBegin || k == Kind::StencilBegin; }
bool closes(Kind k) { return k == Kind::ClipEnd || k == Kind::StencilEnd; }

// Index one past the bracket that opens at `i` (or the end, for an unbalanced list).
size_t bracketEnd(const std::vector<DrawCommand>& c, size_t i, size_t end) {
    int depth = 0;
    for (; i < end; ++i) {
        if (opens(c[i].kind)) ++depth;
        if (closes(c[i].kind) && --depth == 0) return i + 1;
    }
    return end;
}

using detail::SortUnit;

// Scratch kept by the draw list between frames. Units form a stack: a nested range pushes its own above
// the caller's and pops them before the caller goes on.
struct SortScratch {
    std::vector<SortUnit>& units;
    std::vector<DrawCommand>& sorted;
};

void sortRange(std::vector<DrawCommand>& c, size_t begin, size_t end, SortScratch& s);

void sortInside(std::vector<DrawCommand>& c, size_t begin, size_t end, SortScratch& s) {
    // begin is the opening command; end is one past the closing one (if any).
    size_t last = closes(c[end - 1].kind) && end - 1 > begin ? end - 1 : end;
    size_t from = begin + 1;
    if (c[begin].kind == Kind::StencilBegin) {
        // The mask and the content are sorted separately around their divider at this depth.
        int depth = 0;
        for (size_t i = from; i < last; ++i) {
            if (opens(c[i].kind)) ++depth;
            else if (closes(c[i].kind)) --depth;
            else if (depth == 0 && c[i].kind == Kind::StencilContent) {
                sortRange(c, from, i, s);
                from = i + 1;
                break;
            }
        }
    }
    sortRange(c, from, last, s);
}

void sortRange(std::vector<DrawCommand>& c, size_t begin, size_t end, SortScratch& s) {
    const size_t base = s.units.size();
    bool needed = false;
    for (size_t i = begin; i < end;) {
        size_t next = opens(c[i].kind) ? bracketEnd(c, i, end) : i + 1;
        if (opens(c[i].kind)) sortInside(c, i, next, s);
        if (s.units.size() > base && s.units.back().z != c[i].globalZ) needed = true;
        s.units.push_back({c[i].globalZ, i, next});
        i = next;
    }
    if (needed) {
        std::stable_sort(s.units.begin() + long(base), s.units.end(),
                         [](const SortUnit& a, const SortUnit& b) { return a.z < b.z; });
        s.sorted.clear();
        for (size_t u = base; u < s.units.size(); ++u)
            for (size_t i = s.units[u].from; i < s.units[u].to; ++i) s.sorted.push_back(std::move(c[i]));
        std::move(s.sorted.begin(), s.sorted.end(), c.begin() + long(begin));
        s.sorted.clear();
    }
    s.units.resize(base);
}
} // namespace

void DrawList::sortByGlobalZ() {
    bool any = false;
    for (auto& c : commands_) any |= c.globalZ != 0;
    if (!any) return;
    SortScratch scratch{units_, sorted_};
    sortRange(commands_, 0, commands_.size(), scratch);
}

void NullRenderer::render(const DrawList& list, Size) {
    ++frames_;
    lastTriangles_ = list.triangleCount();
}

} // namespace stage
