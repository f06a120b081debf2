/*
 * Draws a column of buttons in the bar to the right of the frame and turns clicks there into
 * actions. draw() and click() both take their rectangles from layout(), so what is hit matches
 * what is seen as long as they get the same letterbox and output size. Captions are rendered once
 * into textures, which text() caches for the current renderer.
 */
#include "SidePanel.h"

#include <algorithm>

#include "AudioDevice.h"
#include "stage.h"

namespace desktop {

namespace {
// The art direction's button colours: positive rose, the lookbook violet, the window's own lilac.
const SDL_Color kFaces[] = {{244, 143, 177, 255}, {106, 79, 182, 255}, {179, 157, 219, 255}, {128, 203, 196, 255},
                            {179, 157, 219, 255}};
const SDL_Color kInk{59, 42, 74, 255};
} // namespace

// The cached textures belong to the panel, so it has to go before the renderer that made them.
SidePanel::~SidePanel() {
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t);
}

std::vector<SDL_Rect> SidePanel::layout(const Letterbox& lb, int ow, int oh) const {
    std::vector<SDL_Rect> out;
    const int bar = ow - (lb.x + lb.w);
    // The panel appears from a bar of 160 pixels on, with buttons min(128, 168) = 128 wide; from a
    // bar of 200 on they stay at 168.
    if (bar < kSidePanelRoom - 40 || items_.empty()) return out;
    const int w = std::min(bar - 32, kSidePanelRoom - 32), h = 76, gap = 14;
    // Five items take 5 * 76 + 4 * 14 = 436 pixels, so in an output 1000 high the column starts at
    // (1000 - 436) / 2 = 282. In a low output it starts at 16 and may run past the bottom.
    const int total = int(items_.size()) * h + (int(items_.size()) - 1) * gap;
    const int x = lb.x + lb.w + 16;
    int y = std::max(16, (oh - total) / 2);
    for (size_t i = 0; i < items_.size(); ++i, y += h + gap) out.push_back({x, y, w, h});
    return out;
}

SDL_Texture* SidePanel::text(SDL_Renderer* sdl, const std::string& s, float px, SDL_Color color) {
    if (textsFor_ != sdl) {
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t);
        texts_.clear();
        textsFor_ = sdl;
    }
    // Red alone stands for the colour in the key. That is enough for draw(), whose two colours
    // with red 255 are used at different sizes, 26 and 18.
    const std::string key = s + "|" + std::to_string(int(px)) + "|" + std::to_string(color.r);
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    // The game's own face, through the engine's font cache (which rasterises at its raster scale).
    auto& fonts = stage::Director::get().fonts();
    stage::LabelStyle style;
    style.font = "BRITANIC.TTF";
    // Dividing by the raster scale cancels the font cache's own scaling: at a scale of 2, 26
    // pixels ask for size 13. The floor keeps a zero scale from dividing.
    style.size = px / std::max(0.01f, fonts.rasterScale());
    style.textColor = {color.r, color.g, color.b, 255};
    stage::Image img = fonts.render(s, style);
    SDL_Texture* tex = nullptr;
    if (!img.empty()) {
        // The surface only borrows the pixels of `img`, while the texture gets its own copy, so
        // both can go afterwards.
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32, img.width * 4,
                                                               SDL_PIXELFORMAT_RGBA32);
        if (surf) {
            tex = SDL_CreateTextureFromSurface(sdl, surf);
            SDL_FreeSurface(surf);
        }
    }
    // A failed render is cached as null too, so it is not retried every frame; draw() skips null
    // textures.
    texts_[key] = tex;
    return tex;
}

void SidePanel::draw(SDL_Renderer* sdl, const Letterbox& lb, int ow, int oh) {
    const auto rects = layout(lb, ow, oh);
    for (size_t i = 0; i < rects.size(); ++i) {
        const SDL_Rect& r = rects[i];
        const SDL_Color face = kFaces[i % std::size(kFaces)];
        // A darker rim, the face, a gloss on the upper third.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, Uint8(face.r * 0.7), Uint8(face.g * 0.7), Uint8(face.b * 0.7), 255);
        SDL_RenderFillRect(sdl, &r);
        SDL_Rect inner{r.x + 3, r.y + 3, r.w - 6, r.h - 6};
        SDL_SetRenderDrawColor(sdl, face.r, face.g, face.b, 255);
        SDL_RenderFillRect(sdl, &inner);
        SDL_Rect gloss{r.x + 6, r.y + 5, r.w - 12, r.h / 4};
        SDL_SetRenderDrawColor(sdl, 255, 255, 255, 50);
        SDL_RenderFillRect(sdl, &gloss);
        auto put = [&](SDL_Texture* t, int cy, float maxW) {
            if (!t) return;
            int tw = 0, th = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            // Shrinks a caption that is too wide but never enlarges one: 304 pixels with 152
            // available give 0.5.
            const float s = std::min(1.0f, maxW / std::max(1, tw));
            SDL_Rect dst{r.x + (r.w - int(tw * s)) / 2, cy - int(th * s) / 2, int(tw * s), int(th * s)};
            SDL_RenderCopy(sdl, t, nullptr, &dst);
        };
        const bool dark = i == 1;
        put(text(sdl, items_[i].label(), 26, dark ? SDL_Color{255, 255, 255, 255} : kInk), r.y + r.h * 2 / 5, r.w - 16.0f);
        put(text(sdl, items_[i].key, 18, dark ? SDL_Color{255, 244, 230, 255} : SDL_Color{106, 79, 182, 255}),
            r.y + r.h * 3 / 4, r.w - 16.0f);
    }
}

bool SidePanel::click(int x, int y, const Letterbox& lb, int ow, int oh) {
    const auto rects = layout(lb, ow, oh);
    const SDL_Point p{x, y};
    for (size_t i = 0; i < rects.size(); ++i)
        if (SDL_PointInRect(&p, &rects[i])) {
            if (items_[i].action) items_[i].action();
            return true;
        }
    return false;
}

// The order matters to draw(), which picks the face by position and gives index 1 light lettering
// for its dark face.
std::vector<SidePanel::Item> windowPanelItems(PanelActions a) {
    return {{[] { return std::string("Save look"); }, "S", std::move(a.saveLook)},
            {[] { return std::string("Lookbook"); }, "L", std::move(a.lookbook)},
            {[] { return std::string("Screenshot"); }, "F12", std::move(a.screenshot)},
            {[] { return std::string(hostMuted() ? "Sound on" : "Mute"); }, "M", std::move(a.mute)},
            {[] { return std::string("Fullscreen"); }, "F11", std::move(a.fullscreen)}};
}

} // namespace desktop
