#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "../../base/Log.h"

namespace stage {

namespace {

// Frames between sweeps of textures no longer needed.
constexpr uint64_t kSweepFrames = 120;

SDL_BlendMode sdlBlend(Blend b) { return b == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect* out) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    *out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return out->w > 0 && out->h > 0;
}

void grow(SDL_Rect* box, bool* has, float x, float y) {
    int ix0 = (int)std::floor(x), iy0 = (int)std::floor(y);
    int ix1 = (int)std::ceil(x) + 1, iy1 = (int)std::ceil(y) + 1;
    if (!*has) {
        *box = {ix0, iy0, ix1 - ix0, iy1 - iy0};
        *has = true;
        return;
    }
    int x0 = std::min(box->x, ix0), y0 = std::min(box->y, iy0);
    int x1 = std::max(box->x + box->w, ix1), y1 = std::max(box->y + box->h, iy1);
    *box = {x0, y0, x1 - x0, y1 - y0};
}

// The part of a picture worth a texture: its non-zero box with a margin of one zero pixel, so that a
// filtered sample just outside the kept part reads zeros, as it did from the whole picture. Pictures that
// are mostly kept stay whole (cutting their triangles would buy little).
PixelBox keptPart(const Image& img) {
    const PixelBox whole{0, 0, img.width, img.height};
    PixelBox box = nonZeroBox(img);
    if (box.empty()) return {0, 0, 1, 1};  // all zero: one zero pixel draws the same nothing
    const int x0 = std::max(0, box.x - 1), y0 = std::max(0, box.y - 1);
    const int x1 = std::min(img.width, box.x + box.w + 1), y1 = std::min(img.height, box.y + box.h + 1);
    box = {x0, y0, x1 - x0, y1 - y0};
    if (int64_t(box.w) * box.h * 4 > int64_t(img.width) * img.height * 3) return whole;
    return box;
}

SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    auto mix8 = [t](Uint8 p, Uint8 q) { return Uint8(std::lround(p + (float(q) - float(p)) * t)); };
    SDL_Vertex m;
    m.position = {mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)};
    m.tex_coord = {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)};
    m.color = {mix8(a.color.r, b.color.r), mix8(a.color.g, b.color.g), mix8(a.color.b, b.color.b),
               mix8(a.color.a, b.color.a)};
    return m;
}

// Cuts a triangle to its part whose texture coordinates lie in [u0, u1] x [v0, v1] (one edge of the box
// at a time); returns the corners of the convex polygon left, at most seven.
int cutToBox(const SDL_Vertex tri[3], float u0, float v0, float u1, float v1, SDL_Vertex out[8]) {
    SDL_Vertex buf[2][8];
    int n = 3;
    std::copy(tri, tri + 3, buf[0]);
    const SDL_Vertex* in = buf[0];
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        auto inside = [edge, u0, v0, u1, v1](const SDL_Vertex& p) {
            switch (edge) {
            case 0: return p.tex_coord.x - u0;
            case 1: return u1 - p.tex_coord.x;
            case 2: return p.tex_coord.y - v0;
            default: return v1 - p.tex_coord.y;
            }
        };
        SDL_Vertex* kept = (edge == 3) ? out : buf[(edge + 1) % 2];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const SDL_Vertex &a = in[i], &b = in[(i + 1) % n];
            const float da = inside(a), db = inside(b);
            if (da >= 0) kept[m++] = a;
            if ((da >= 0) != (db >= 0)) kept[m++] = between(a, b, da / (da - db));
        }
        n = m;
        in = kept;
    }
    return n;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* sdl) : sdl_(sdl) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    crops_ = !software_;
}

// SDL's software rasteriser maps large textures wrongly onto large triangles (a shifted copy of the
// picture appears in one half of a quad). Triangles are split at their edge midpoints until no edge
// is longer than it handles well; the mapping is affine, so the split changes nothing else.
void SdlRenderer::subdivide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
    constexpr float kLongest = 192;
    auto len2 = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        float dx = p.position.x - q.position.x, dy = p.position.y - q.position.y;
        return dx * dx + dy * dy;
    };
    float longest = std::max({len2(a, b), len2(b, c), len2(c, a)});
    if (depth >= 6 || longest <= kLongest * kLongest) {
        batch_.push_back(a);
        batch_.push_back(b);
        batch_.push_back(c);
        return;
    }
    auto mid = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        SDL_Vertex m;
        m.position = {(p.position.x + q.position.x) / 2, (p.position.y + q.position.y) / 2};
        m.tex_coord = {(p.tex_coord.x + q.tex_coord.x) / 2, (p.tex_coord.y + q.tex_coord.y) / 2};
        m.color = {(Uint8)((p.color.r + q.color.r) / 2), (Uint8)((p.color.g + q.color.g) / 2),
                   (Uint8)((p.color.b + q.color.b) / 2), (Uint8)((p.color.a + q.color.a) / 2)};
        return m;
    };
    SDL_Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    subdivide(a, ab, ca, depth + 1);
    subdivide(ab, b, bc, depth + 1);
    subdivide(ca, bc, c, depth + 1);
    subdivide(ab, bc, ca, depth + 1);
}

SdlRenderer::~SdlRenderer() {
    purge();
    for (auto& l : levels_) {
        if (l.mask) SDL_DestroyTexture(l.mask);
        if (l.content) SDL_DestroyTexture(l.content);
        if (l.result) SDL_DestroyTexture(l.result);
    }
}

void SdlRenderer::purge() {
    for (auto& [id, e] : textures_) {
        if (e.tex) SDL_DestroyTexture(e.tex);
        if (auto t = e.owner.lock()) t->rendererDropped();
    }
    textures_.clear();
    for (auto& [id, list] : recoloured_)
        for (auto& r : list)
            if (r.e.tex) SDL_DestroyTexture(r.e.tex);
    recoloured_.clear();
}

size_t SdlRenderer::textureBytes() const {
    size_t bytes = 0;
    for (const auto& [id, e] : textures_)
        if (e.tex) bytes += size_t(e.width) * size_t(e.height) * 4;
    for (const auto& [id, list] : recoloured_)
        for (const auto& r : list)
            if (r.e.tex) bytes += size_t(r.e.width) * size_t(r.e.height) * 4;
    return bytes;
}

void SdlRenderer::sweep() {
    // A recoloured texture goes with its picture, or once it has not been drawn for a sweep's interval
    // (a colour tried and left).
    for (auto it = recoloured_.begin(); it != recoloured_.end();) {
        auto& list = it->second;
        for (size_t i = 0; i < list.size();) {
            if (list[i].e.owner.expired() || list[i].drawn + kSweepFrames < frames_) {
                if (list[i].e.tex) SDL_DestroyTexture(list[i].e.tex);
                freed_ = true;
                list.erase(list.begin() + long(i));
            } else {
                ++i;
            }
        }
        it = list.empty() ? recoloured_.erase(it) : std::next(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            freed_ = true;
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

SdlRenderer::CachedTexture* SdlRenderer::textureFor(const std::shared_ptr<Texture>& t) {
    if (!t) return nullptr;
    auto& e = textures_[t->id()];
    // A picture shown no larger than the output never needs more pixels than the output has: big ones
    // are halved until their longer side fits (media/Downscale). The cap grows with the window.
    int cap = std::max(frameRect_.w, frameRect_.h);
    bool stale = e.downscaled && cap > e.cap;
    if (e.tex && e.generation == t->generation() && !stale) return &e;
    if (software_ && releases_ && t->decodesIntoRenderer(cap)) {
        if (decodeIntoTexture(t, e, cap)) return &e;
    }
    // Decodes on first use (or takes over what was decoded ahead); a picture that fails to decode yields
    // the placeholder. A renderer that keeps its copy has a picture it shows halved decoded at that size.
    Image reduced;
    const Image* img = &reduced;
    if (releases_ && t->decodeFitting(cap, &reduced))
        freed_ = true;  // the halved pixels go when uploaded
    else
        img = &t->pixelsFor(cap, &reduced);
    if (img->empty()) return nullptr;
    if (!uploadInto(e, *img, t, cap)) {
        textures_.erase(t->id());
        return nullptr;
    }
    return &e;
}

// Uploads `img` (the picture `t`'s pixels, or a transform of them) into the entry, cut to its kept part when
// this renderer crops; then lets the picture's decoded pixels go when this renderer holds the only copy.
bool SdlRenderer::uploadInto(CachedTexture& e, const Image& img, const std::shared_ptr<Texture>& t, int cap) {
    const PixelBox part = crops_ ? keptPart(img) : PixelBox{0, 0, img.width, img.height};
    if (e.tex && (e.width != part.w || e.height != part.h)) {
        SDL_DestroyTexture(e.tex);
        e.tex = nullptr;
    }
    if (!e.tex) {
        // The software renderer's textures are streaming so that their memory can be written in place.
        e.tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32,
                                  software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, part.w, part.h);
        if (!e.tex) {
            log("renderer: cannot create a %dx%d texture for %s: %s", part.w, part.h, t->name().c_str(),
                SDL_GetError());
            return false;
        }
        SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
        e.width = part.w;
        e.height = part.h;
    }
    const size_t pitch = size_t(img.width) * 4;
    const uint8_t* from = img.rgba.data() + size_t(part.y) * pitch + size_t(part.x) * 4;
    void* pixels = nullptr;
    int texPitch = 0;
    if (software_ && SDL_LockTexture(e.tex, nullptr, &pixels, &texPitch) == 0) {
        for (int y = 0; y < part.h; ++y)
            std::copy_n(from + size_t(y) * pitch, size_t(part.w) * 4, static_cast<uint8_t*>(pixels) + size_t(y) * texPitch);
        returnZeroPages(pixels, size_t(texPitch) * part.h);
        SDL_UnlockTexture(e.tex);
    } else {
        SDL_UpdateTexture(e.tex, nullptr, from, int(pitch));
    }
    e.cropped = part.w != img.width || part.h != img.height;
    e.u0 = float(part.x) / float(img.width);
    e.v0 = float(part.y) / float(img.height);
    e.u1 = float(part.x + part.w) / float(img.width);
    e.v1 = float(part.y + part.h) / float(img.height);
    e.generation = t->generation();
    e.owner = t;
    e.cap = cap;
    e.downscaled = img.width < t->size().width || img.height < t->size().height;
    stats_.uploads++;
    if (releases_ && t->isDecoded()) {
        t->releasePixels();
        freed_ = freed_ || !t->isDecoded();
    }
    return true;
}

SdlRenderer::CachedTexture* SdlRenderer::recolouredFor(const std::shared_ptr<Texture>& t, const ColorMatrix& m) {
    if (!t) return nullptr;
    auto& list = recoloured_[t->id()];
    auto it = std::find_if(list.begin(), list.end(), [&m](const Recoloured& r) { return r.matrix == m; });
    if (it == list.end()) {
        list.push_back({m, {}, 0});
        it = list.end() - 1;
    }
    it->drawn = frames_;
    CachedTexture& e = it->e;
    const int cap = std::max(frameRect_.w, frameRect_.h);
    const bool stale = e.downscaled && cap > e.cap;
    if (e.tex && e.generation == t->generation() && !stale) return &e;
    // The pixels as the plain texture has them (halved for a small output alike), transformed in a copy.
    Image reduced;
    const Image& src = t->pixelsFor(cap, &reduced);
    if (src.empty()) return nullptr;
    Image img = &src == &reduced ? std::move(reduced) : src;
    m.recolour(img.rgba.data(), size_t(img.width) * size_t(img.height));
    if (!uploadInto(e, img, t, cap)) return nullptr;
    return &e;
}

// The software renderer's texture is a surface in our memory: the picture is decoded straight into it
// (locked), so that it is never held twice, decoded and uploaded, at the peak. Any failure leaves the
// entry without a texture for the usual path to decode again.
SDL_Texture* SdlRenderer::decodeIntoTexture(const std::shared_ptr<Texture>& t, CachedTexture& e, int cap) {
    const int w = int(t->size().width), h = int(t->size().height);
    if (e.tex) SDL_DestroyTexture(e.tex);
    e.tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!e.tex) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = SDL_LockTexture(e.tex, nullptr, &pixels, &pitch) == 0;
    if (ok) {
        ok = t->decodeInto(static_cast<uint8_t*>(pixels), size_t(pitch));
        if (ok) returnZeroPages(pixels, size_t(pitch) * h);
        SDL_UnlockTexture(e.tex);
    }
    if (!ok) {
        SDL_DestroyTexture(e.tex);
        e.tex = nullptr;
        return nullptr;
    }
    SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
    e.width = w;
    e.height = h;
    e.generation = t->generation();
    e.owner = t;
    e.cap = cap;
    e.downscaled = false;
    e.cropped = false;
    e.u0 = e.v0 = 0;
    e.u1 = e.v1 = 1;
    stats_.uploads++;
    return e.tex;
}

// A triangle of the pending batch; one drawn with a cropped texture is cut to the part kept, its texture
// coordinates moved onto that part.
void SdlRenderer::addTriangle(const SDL_Vertex tri[3], const CachedTexture* e) {
    auto add = [this](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        if (software_ && batchTex_) {
            subdivide(a, b, c, 0);
        } else {
            batch_.push_back(a);
            batch_.push_back(b);
            batch_.push_back(c);
        }
    };
    if (!e || !e->cropped) {
        add(tri[0], tri[1], tri[2]);
        return;
    }
    SDL_Vertex poly[8];
    const int n = cutToBox(tri, e->u0, e->v0, e->u1, e->v1, poly);
    const float du = e->u1 - e->u0, dv = e->v1 - e->v0;
    for (int i = 0; i < n; ++i) {
        // Clamped: SDL refuses coordinates outside [0, 1], which rounding could give.
        poly[i].tex_coord.x = std::clamp((poly[i].tex_coord.x - e->u0) / du, 0.0f, 1.0f);
        poly[i].tex_coord.y = std::clamp((poly[i].tex_coord.y - e->v0) / dv, 0.0f, 1.0f);
    }
    for (int i = 1; i + 1 < n; ++i) add(poly[0], poly[i], poly[i + 1]);
}

void SdlRenderer::upload(const std::vector<std::shared_ptr<Texture>>& textures) {
    if (frameRect_.w <= 0 || frameRect_.h <= 0) return;
    for (const auto& t : textures) textureFor(t);
}

size_t SdlRenderer::uploadAhead(TextureCache& cache, size_t budgetBytes) {
    // Before the first frame, the whole target: never smaller than where the pictures will land, so the
    // workers halve the big ones from the start instead of decoding them whole.
    int w = frameRect_.w, h = frameRect_.h;
    if (w <= 0 || h <= 0) {
        w = output_.w;
        h = output_.h;
    }
    if ((w <= 0 || h <= 0) && SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) w = h = 0;
    cache.setAheadFit(std::max(w, h));
    const auto ready = cache.takeReady(budgetBytes);
    upload(ready);
    return ready.size();
}

SDL_Point SdlRenderer::toPixels(Vec2 w) const {
    return {(int)std::lround(frameRect_.x + w.x * sx_), (int)std::lround(frameRect_.y + (worldH_ - w.y) * sy_)};
}

void SdlRenderer::setTarget(SDL_Texture* t) {
    SDL_SetRenderTarget(sdl_, t);
    // Switching targets resets SDL's clip state; ours is re-applied.
    applyClip();
}

void SdlRenderer::applyClip() {
    const SDL_Rect& r = clips_.back();
    SDL_RenderSetClipRect(sdl_, &r);
}

void SdlRenderer::flush() {
    if (!batchOpen_) return;
    batchOpen_ = false;
    if (batch_.empty()) return;
    const SDL_Rect& clip = clips_.back();
    if (clip.w > 0 && clip.h > 0) {
        if (batchTex_)
            SDL_SetTextureBlendMode(batchTex_, sdlBlend(batchBlend_));
        else
            SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(batchBlend_));
        SDL_RenderGeometry(sdl_, batchTex_, batch_.data(), (int)batch_.size(), nullptr, 0);
        stats_.batches++;
        stats_.triangles += batch_.size() / 3;
    }
    batch_.clear();
}

SdlRenderer::StencilLevel& SdlRenderer::level(size_t depth) {
    if (levels_.size() <= depth) levels_.resize(depth + 1);
    StencilLevel& l = levels_[depth];
    if (l.width != targetW_ || l.height != targetH_) {
        for (SDL_Texture** t : {&l.mask, &l.content, &l.result})
            if (*t) SDL_DestroyTexture(*t), *t = nullptr;
        l.width = targetW_;
        l.height = targetH_;
    }
    if (!l.mask) {
        l.mask = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, targetW_, targetH_);
        l.content = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, targetW_, targetH_);
        l.result = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, targetW_, targetH_);
        if (l.result) SDL_SetTextureBlendMode(l.result, SDL_BLENDMODE_BLEND);
    }
    return l;
}

void SdlRenderer::beginStencil(const DrawCommand& c) {
    flush();
    SDL_Texture* below = SDL_GetRenderTarget(sdl_);
    StencilLevel& l = level(depth_++);
    l.threshold = c.alphaThreshold;
    l.inverted = c.inverted;
    l.inContent = false;
    l.hasContent = false;
    l.below = below;
    if (!l.mask || !l.content || !l.result) return;  // no targets: the content draws unmasked
    SDL_SetRenderTarget(sdl_, l.mask);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderClear(sdl_);
    applyClip();
}

void SdlRenderer::stencilContent() {
    flush();
    if (depth_ == 0) return;
    StencilLevel& l = levels_[depth_ - 1];
    l.inContent = true;
    if (!l.mask) return;
    SDL_SetRenderTarget(sdl_, l.content);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderClear(sdl_);
    applyClip();
}

// The content target holds premultiplied colour (alpha blending onto transparent black); the mask's
// alpha is tested against the threshold per pixel, and what passes is drawn onto the level below with
// ordinary alpha blending, which every SDL renderer (the software one included) supports.
void SdlRenderer::endStencil() {
    flush();
    if (depth_ == 0) return;
    StencilLevel& l = levels_[--depth_];
    if (!l.mask) return;
    stats_.stencils++;
    SDL_Rect box{0, 0, 0, 0};
    bool visible = l.hasContent && intersect(l.contentBox, clips_.back(), &box);
    if (visible) {
        std::vector<uint8_t> mask((size_t)box.w * box.h * 4), content((size_t)box.w * box.h * 4);
        SDL_SetRenderTarget(sdl_, l.mask);
        bool read = SDL_RenderReadPixels(sdl_, &box, SDL_PIXELFORMAT_RGBA32, mask.data(), box.w * 4) == 0;
        SDL_SetRenderTarget(sdl_, l.content);
        read = read && SDL_RenderReadPixels(sdl_, &box, SDL_PIXELFORMAT_RGBA32, content.data(), box.w * 4) == 0;
        if (read) {
            // Threshold 1 (or more) means any pixel that is not fully transparent counts.
            int cut = l.threshold >= 1 ? 0 : (int)std::floor(std::max(0.0f, l.threshold) * 255.0f);
            for (size_t i = 0; i < content.size(); i += 4) {
                bool inMask = mask[i + 3] > cut;
                uint8_t a = content[i + 3];
                if (inMask == l.inverted || a == 0) {
                    content[i] = content[i + 1] = content[i + 2] = content[i + 3] = 0;
                } else if (a < 255) {
                    for (int k = 0; k < 3; ++k) content[i + k] = (uint8_t)std::min(255, content[i + k] * 255 / a);
                }
            }
            SDL_UpdateTexture(l.result, &box, content.data(), box.w * 4);
        } else {
            visible = false;
        }
    }
    setTarget(l.below);
    if (visible) SDL_RenderCopy(sdl_, l.result, &box, &box);
}

// Quads as DrawList::quad lays them out (bottom left, bottom right, top right; bottom left, top right,
// top left), upright in pixels and in the picture, one colour: drawn as scaled copies. Returns false
// (drawing nothing) when any quad of the command is not like that.
bool SdlRenderer::copyQuads(const DrawCommand& c, SDL_Texture* tex) {
    std::vector<QuadCopy>& copies = copies_;
    copies.clear();
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    auto same = [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; };
    for (size_t i = 0; i + 6 <= c.vertices.size(); i += 6) {
        const Vertex* v = &c.vertices[i];
        if (!same(v[3].pos, v[0].pos) || !same(v[4].pos, v[2].pos) || !same(v[3].uv, v[0].uv) || !same(v[4].uv, v[2].uv))
            return false;
        const Vertex &bl = v[0], &br = v[1], &tr = v[2], &tl = v[5];
        if (bl.pos.y != br.pos.y || br.pos.x != tr.pos.x || tr.pos.y != tl.pos.y || tl.pos.x != bl.pos.x) return false;
        if (bl.uv.y != br.uv.y || br.uv.x != tr.uv.x || tr.uv.y != tl.uv.y || tl.uv.x != bl.uv.x) return false;
        for (int k = 1; k < 6; ++k)
            if (!(v[k].color == v[0].color)) return false;
        float x0 = frameRect_.x + bl.pos.x * sx_, x1 = frameRect_.x + br.pos.x * sx_;
        float y0 = frameRect_.y + (worldH_ - bl.pos.y) * sy_, y1 = frameRect_.y + (worldH_ - tl.pos.y) * sy_;
        float u0 = bl.uv.x, u1 = br.uv.x, v0 = bl.uv.y, v1 = tl.uv.y;
        QuadCopy cp;
        int flip = SDL_FLIP_NONE;
        // The picture runs left to right with u and top to bottom with v; anything else is a flip.
        if ((u1 - u0) * (x1 - x0) < 0) flip |= SDL_FLIP_HORIZONTAL;
        if ((v1 - v0) * (y1 - y0) < 0) flip |= SDL_FLIP_VERTICAL;
        cp.flip = (SDL_RendererFlip)flip;
        float su = std::min(u0, u1) * tw, sv = std::min(v0, v1) * th;
        cp.src = {(int)std::lround(su), (int)std::lround(sv), (int)std::lround(std::abs(u1 - u0) * tw),
                  (int)std::lround(std::abs(v1 - v0) * th)};
        cp.dst = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
        cp.color = v[0].color;
        if (cp.src.w <= 0 || cp.src.h <= 0) continue;
        copies.push_back(cp);
    }
    flush();
    const SDL_Rect& clip = clips_.back();
    if (clip.w <= 0 || clip.h <= 0) return true;
    SDL_SetTextureBlendMode(tex, sdlBlend(c.blend));
    for (const QuadCopy& cp : copies) {
        if (cp.dst.w < 0.5f || cp.dst.h < 0.5f) continue;
        SDL_SetTextureColorMod(tex, cp.color.r, cp.color.g, cp.color.b);
        SDL_SetTextureAlphaMod(tex, cp.color.a);
        SDL_RenderCopyExF(sdl_, tex, &cp.src, &cp.dst, 0, nullptr, cp.flip);
        stats_.copies++;
        stats_.triangles += 2;
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

void SdlRenderer::render(const DrawList& list, Size worldSize) {
    stats_ = {};
    stats_.commands = list.commands().size();
    if (++frames_ % kSweepFrames == 0) sweep();
    baseTarget_ = SDL_GetRenderTarget(sdl_);
    if (baseTarget_) {
        SDL_QueryTexture(baseTarget_, nullptr, nullptr, &targetW_, &targetH_);
    } else {
        SDL_GetRendererOutputSize(sdl_, &targetW_, &targetH_);
    }
    frameRect_ = (output_.w > 0 && output_.h > 0) ? output_ : SDL_Rect{0, 0, targetW_, targetH_};
    if (worldSize.width <= 0 || worldSize.height <= 0) return;
    sx_ = frameRect_.w / worldSize.width;
    sy_ = frameRect_.h / worldSize.height;
    worldH_ = worldSize.height;

    clips_.clear();
    SDL_Rect base;
    intersect(frameRect_, {0, 0, targetW_, targetH_}, &base);
    clips_.push_back(base);
    applyClip();
    depth_ = 0;
    batchOpen_ = false;
    batch_.clear();

    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
        case DrawCommand::Kind::Triangles: {
            if (c.vertices.size() < 3) break;
            const CachedTexture* entry = c.recolour ? recolouredFor(c.texture, *c.recolour) : textureFor(c.texture);
            SDL_Texture* tex = entry ? entry->tex : nullptr;
            if (c.texture && !tex) break;
            if (!batchOpen_ || tex != batchTex_ || c.blend != batchBlend_) {
                flush();
                batchOpen_ = true;
                batchTex_ = tex;
                batchBlend_ = c.blend;
            }
            StencilLevel* content = nullptr;
            if (depth_ > 0 && levels_[depth_ - 1].inContent) content = &levels_[depth_ - 1];
            size_t n = c.vertices.size() - c.vertices.size() % 3;
            // On the software renderer an upright quad is a scaled blit, many times faster than
            // rasterising its two triangles.
            if (software_ && tex && !content && n % 6 == 0 && !entry->cropped && copyQuads(c, tex)) break;
            for (size_t i = 0; i < n; i += 3) {
                SDL_Vertex tri[3];
                for (int k = 0; k < 3; ++k) {
                    const Vertex& v = c.vertices[i + k];
                    tri[k].position.x = frameRect_.x + v.pos.x * sx_;
                    tri[k].position.y = frameRect_.y + (worldH_ - v.pos.y) * sy_;
                    tri[k].color = {v.color.r, v.color.g, v.color.b, v.color.a};
                    tri[k].tex_coord = {v.uv.x, v.uv.y};
                    if (content) grow(&content->contentBox, &content->hasContent, tri[k].position.x, tri[k].position.y);
                }
                addTriangle(tri, entry);
            }
            break;
        }
        case DrawCommand::Kind::StencilBegin:
            beginStencil(c);
            break;
        case DrawCommand::Kind::StencilContent:
            stencilContent();
            break;
        case DrawCommand::Kind::StencilEnd:
            endStencil();
            break;
        case DrawCommand::Kind::ClipBegin: {
            flush();
            SDL_Point a = toPixels({c.clip.minX(), c.clip.maxY()});
            SDL_Point b = toPixels({c.clip.maxX(), c.clip.minY()});
            SDL_Rect r{a.x, a.y, b.x - a.x, b.y - a.y}, out;
            intersect(r, clips_.back(), &out);
            clips_.push_back(out);
            applyClip();
            break;
        }
        case DrawCommand::Kind::ClipEnd:
            flush();
            if (clips_.size() > 1) clips_.pop_back();
            applyClip();
            break;
        }
    }
    flush();
    // An unbalanced list must not leave us drawing into a stencil target.
    while (depth_ > 0) endStencil();
    SDL_SetRenderTarget(sdl_, baseTarget_);
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (freed_) returnFreedPictureMemory();
    freed_ = false;
}

// ---- software canvas

std::unique_ptr<Canvas> Canvas::create(int width, int height) { return std::make_unique<SoftwareCanvas>(width, height); }

SoftwareCanvas::SoftwareCanvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        log("renderer: cannot create a %dx%d surface: %s", width, height, SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        log("renderer: no software renderer: %s", SDL_GetError());
        return;
    }
    backend_ = std::make_unique<SdlRenderer>(renderer_);
    // A canvas is mostly drawn once (a screenshot, a card): the pictures stay decoded for the next one.
    backend_->setReleasesPixels(false);
}

SoftwareCanvas::~SoftwareCanvas() {
    backend_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::draw(const DrawList& list, Size worldSize, Color4B bg) {
    if (!renderer_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    backend_->render(list, worldSize);
    SDL_RenderFlush(renderer_);
}

Image SoftwareCanvas::capture() const {
    Image img;
    if (!surface_) return img;
    SDL_RenderFlush(renderer_);
    img.width = width_;
    img.height = height_;
    img.rgba.resize((size_t)width_ * height_ * 4);
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_; ++y)
        std::copy_n((const uint8_t*)surface_->pixels + (size_t)y * surface_->pitch, (size_t)width_ * 4,
                    img.rgba.data() + (size_t)y * width_ * 4);
    SDL_UnlockSurface(surface_);
    return img;
}

bool renderToPng(const DrawList& list, Size worldSize, int width, int height, const std::string& path) {
    SoftwareCanvas canvas(width, height);
    if (!canvas.ok()) return false;
    canvas.draw(list, worldSize);
    return writePng(path, canvas.capture());
}

} // namespace stage
