#include "DrawList.h"

#include <algorithm>

namespace stage {

Vertex* DrawList::appendTriangles(const std::shared_ptr<Texture>& tex, Blend blend, size_t count) {
    if (commands_.empty() || commands_.back().kind != DrawCommand::Kind::Triangles ||
        commands_.back().texture != tex || commands_.back().blend != blend || commands_.back().globalZ != z_) {
        DrawCommand c;
        c.texture = tex;
        c.blend = blend;
        c.globalZ = z_;
        commands_.push_back(std::move(c));
    }
    auto& v = commands_.back().vertices;
    size_t at = v.size();
    v.resize(at + count);
    return v.data() + at;
}

void DrawList::quad(const std::shared_ptr<Texture>& tex, const Affine& world, Rect local, Rect uv, Color4B color,
                    Blend blend) {
    // Corners bottom-left, bottom-right, top-right, top-left; v runs down the image, y runs up.
    const Vec2 p[4] = {world.apply({local.minX(), local.minY()}), world.apply({local.maxX(), local.minY()}),
                       world.apply({local.maxX(), local.maxY()}), world.apply({local.minX(), local.maxY()})};
    const Vec2 t[4] = {{uv.minX(), uv.maxY()}, {uv.maxX(), uv.maxY()}, {uv.maxX(), uv.minY()}, {uv.minX(), uv.minY()}};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    Vertex* v = appendTriangles(tex, blend, 6);
    for (int i = 0; i < 6; ++i) v[i] = {p[kOrder[i]], t[kOrder[i]], color};
}

void DrawList::triangles(const std::shared_ptr<Texture>& tex, std::vector<Vertex> v, Blend blend) {
    size_t n = v.size() - v.size() % 3;
    if (n == 0) return;
    Vertex* dst = appendTriangles(tex, blend, n);
    std::copy(v.begin(), v.begin() + long(n), dst);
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

void sortRange(std::vector<DrawCommand>& c, size_t begin, size_t end);

void sortInside(std::vector<DrawCommand>& c, size_t begin, size_t end) {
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
                sortRange(c, from, i);
                from = i + 1;
                break;
            }
        }
    }
    sortRange(c, from, last);
}

void sortRange(std::vector<DrawCommand>& c, size_t begin, size_t end) {
    struct Unit {
        float z;
        size_t from, to;
    };
    std::vector<Unit> units;
    bool needed = false;
    for (size_t i = begin; i < end;) {
        size_t next = opens(c[i].kind) ? bracketEnd(c, i, end) : i + 1;
        if (opens(c[i].kind)) sortInside(c, i, next);
        if (!units.empty() && units.back().z != c[i].globalZ) needed = true;
        units.push_back({c[i].globalZ, i, next});
        i = next;
    }
    if (!needed) return;
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.z < b.z; });
    std::vector<DrawCommand> sorted;
    sorted.reserve(end - begin);
    for (auto& u : units)
        for (size_t i = u.from; i < u.to; ++i) sorted.push_back(std::move(c[i]));
    std::move(sorted.begin(), sorted.end(), c.begin() + long(begin));
}
} // namespace

void DrawList::sortByGlobalZ() {
    bool any = false;
    for (auto& c : commands_) any |= c.globalZ != 0;
    if (any) sortRange(commands_, 0, commands_.size());
}

void NullRenderer::render(const DrawList& list, Size) {
    ++frames_;
    lastTriangles_ = list.triangleCount();
}

} // namespace stage
