#pragma once
// The SDL backend of the draw list. One class draws into whatever SDL_Renderer it is given: a window's
// (accelerated where the machine offers it) or SDL's software renderer over a memory surface (headless
// screenshots). The world (design units, y up) is mapped onto an output rectangle in pixels, y down:
// this is the only place the y axis flips.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "../Canvas.h"
#include "../DrawList.h"
#include "../../media/Texture.h"

namespace stage {

class SdlRenderer : public Renderer {
public:
    // The SDL renderer is not owned; it must outlive this object.
    explicit SdlRenderer(SDL_Renderer* sdl);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* sdl() const { return sdl_; }
    // Where the world lands on the current target, in its pixels (the letterbox of a window). An empty
    // rectangle means the whole target.
    void setOutputRect(SDL_Rect r) { output_ = r; }
    SDL_Rect outputRect() const { return output_; }

    // Draws the list over what the target already shows (callers clear). Nothing is drawn outside the
    // output rectangle.
    void render(const DrawList& list, Size worldSize) override;

    // Drops every uploaded texture (the next frame uploads again).
    void purge();
    // Uploads pictures before their first draw (those TextureCache::takeReady handed over this frame), at
    // the size the last frame's output wants; before any frame there is nothing to size them for.
    void upload(const std::vector<std::shared_ptr<Texture>>& textures);
    // Once a frame, before the draw: tells the cache the size this renderer shows pictures at (so that
    // its workers decode them ahead at that size; before the first frame, the size of its whole target)
    // and uploads what it has ready, at most `budgetBytes`; returns how many pictures it uploaded.
    size_t uploadAhead(TextureCache& cache, size_t budgetBytes);
    // On (the default), a picture's decoded pixels are dropped once they are uploaded, so that a picture
    // this renderer shows is held once, by it; whoever needs the pixels again decodes them again. Off for
    // short-lived renderers that would otherwise decode the same pictures again for every use.
    void setReleasesPixels(bool on) { releases_ = on; }
    // On (the default except on SDL's software renderer), a picture's transparent border (every byte
    // zero) is left out of its texture and the triangles drawn with it are cut to the part that is left:
    // what the border would have added is nothing. The software renderer keeps whole pictures, whose
    // upright quads it draws as exact scaled copies, and hands their all-zero pages back instead.
    void setCropsPictures(bool on) { crops_ = on; }

    struct Stats {
        // batches: geometry calls; copies: upright quads drawn as scaled copies (software renderer).
        size_t commands = 0, batches = 0, copies = 0, triangles = 0, uploads = 0, stencils = 0;
    };
    const Stats& lastFrame() const { return stats_; }
    size_t cachedTextures() const { return textures_.size(); }
    // The pixel bytes of the textures it holds.
    size_t textureBytes() const;

private:
    struct CachedTexture {
        SDL_Texture* tex = nullptr;
        uint64_t generation = 0;
        int width = 0, height = 0;  // the texture's, which is the picture's part that was kept
        // The part kept, in the picture's texture coordinates (the whole picture unless cropped).
        bool cropped = false;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        int cap = 0;              // the output's longer side when uploaded
        bool downscaled = false;  // uploaded smaller than the picture
        std::weak_ptr<Texture> owner;
    };
    // One level of stencil nesting: the mask and the content are drawn into targets of the output's
    // size, then combined on the CPU and drawn onto the level below.
    struct StencilLevel {
        SDL_Texture* mask = nullptr;
        SDL_Texture* content = nullptr;
        SDL_Texture* result = nullptr;  // streaming, output size
        int width = 0, height = 0;
        // Per bracket.
        float threshold = 1;
        bool inverted = false;
        bool inContent = false;
        SDL_Rect contentBox{0, 0, 0, 0};
        bool hasContent = false;
        SDL_Texture* below = nullptr;  // the target to composite onto
    };

    // A picture's texture with a colour transform applied to its texels, made once per picture and
    // transform and kept while it is drawn.
    struct Recoloured {
        ColorMatrix matrix;
        CachedTexture e;
        uint64_t drawn = 0;  // the frame that last drew it
    };

    CachedTexture* textureFor(const std::shared_ptr<Texture>& t);
    CachedTexture* recolouredFor(const std::shared_ptr<Texture>& t, const ColorMatrix& m);
    bool uploadInto(CachedTexture& e, const Image& img, const std::shared_ptr<Texture>& t, int cap);
    SDL_Texture* decodeIntoTexture(const std::shared_ptr<Texture>& t, CachedTexture& e, int cap);
    void addTriangle(const SDL_Vertex tri[3], const CachedTexture* e);
    void sweep();
    SDL_Point toPixels(Vec2 world) const;
    void flush();
    void applyClip();
    void beginStencil(const DrawCommand& c);
    void stencilContent();
    void endStencil();
    void setTarget(SDL_Texture* t);
    StencilLevel& level(size_t depth);
    void subdivide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth);
    bool copyQuads(const DrawCommand& c, SDL_Texture* tex);

    SDL_Renderer* sdl_;
    bool software_ = false;
    bool releases_ = true;
    bool crops_ = true;
    bool freed_ = false;  // pixels or uploads let go since the last frame's end
    SDL_Rect output_{0, 0, 0, 0};
    // Per frame.
    SDL_Rect frameRect_{0, 0, 0, 0};
    int targetW_ = 0, targetH_ = 0;
    float sx_ = 1, sy_ = 1, worldH_ = 0;
    SDL_Texture* baseTarget_ = nullptr;
    std::vector<SDL_Rect> clips_;
    size_t depth_ = 0;
    std::vector<StencilLevel> levels_;

    // The pending batch: consecutive triangles of one texture and blend mode.
    std::vector<SDL_Vertex> batch_;
    SDL_Texture* batchTex_ = nullptr;
    Blend batchBlend_ = Blend::Alpha;
    bool batchOpen_ = false;

    struct QuadCopy {
        SDL_Rect src;
        SDL_FRect dst;
        SDL_RendererFlip flip;
        Color4B color;
    };
    std::vector<QuadCopy> copies_;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    std::unordered_map<uint64_t, std::vector<Recoloured>> recoloured_;  // by picture
    uint64_t frames_ = 0;
    Stats stats_;
};

// An off-screen canvas: a memory surface with SDL's software renderer and the backend above. Works
// without a display or video driver.
class SoftwareCanvas : public Canvas {
public:
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas() override;
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
    bool ok() const override { return renderer_ != nullptr; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    SdlRenderer& backend() { return *backend_; }
    SDL_Renderer* sdl() const { return renderer_; }
    // Clears to `background` and draws the list over the whole canvas.
    void draw(const DrawList& list, Size worldSize, Color4B background = {0, 0, 0, 255}) override;
    // The canvas as RGBA8, rows top to bottom.
    Image capture() const override;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> backend_;
};

// Renders one draw list to a PNG file through a software canvas of the given pixel size.
bool renderToPng(const DrawList& list, Size worldSize, int width, int height, const std::string& path);

} // namespace stage
