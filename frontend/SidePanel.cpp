/*
 * Draws the window around the game's frame and runs the column of buttons beside it. drawWindow
 * paints the backdrop, the frame, the panel and then the tray's messages, all placed by one
 * WindowLayout. The panel keeps no button positions: drawing and clicking both work them out from
 * the layout they are given, so they agree as long as they get the same one. Words are rendered
 * once into textures, which are kept for one SDL renderer at a time.
 */
#include "SidePanel.h"

#include <algorithm>
#include <cmath>

#include "Mute.h"
#include "Tray.h"
#include "render/sdl/SdlRenderer.h"
#include "stage.h"

namespace frontend {

namespace {
// The art direction's button colours: positive rose, the lookbook violet, the window's own lilac, the
// atelier deep rose.
const SDL_Color kFaces[] = {{244, 143, 177, 255}, {106, 79, 182, 255}, {179, 157, 219, 255}, {128, 203, 196, 255},
                            {179, 157, 219, 255}, {216, 27, 96, 255}};
// The buttons whose face is dark enough for light words.
bool darkFace(size_t i) { return i == 1 || i == 5; }
const SDL_Color kInk{59, 42, 74, 255};
} // namespace

// The textures belong to the SDL renderer that made them, so the panel has to be destroyed before
// that renderer is.
SidePanel::~SidePanel() {
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t);
}

// Boxes come back in item order, so box i is always items_[i]. There are none when the layout has
// no room for a panel, and items past column::kButtons get no box, so they are neither drawn nor
// clickable.
std::vector<Box> SidePanel::layout(const WindowLayout& l) const {
    std::vector<Box> out;
    if (!l.panel || items_.empty()) return out;
    auto px = [&](float units) { return (int)std::lround(units * l.unit); };
    const int x = l.column.x + px(column::kMargin), w = l.column.w - 2 * px(column::kMargin);
    for (size_t i = 0; i < items_.size() && int(i) < column::kButtons; ++i) {
        const float top = column::kMargin + i * (column::kButtonHeight + column::kButtonGap);
        // The height is the gap between two rounded edges, so the bottom lands where its own
        // position rounds to. At unit 0.5, a button from 11 to 52 units runs from 6 to 26, 20
        // pixels high; rounding its 41 units alone would give 21.
        out.push_back({x, l.column.y + px(top), w, px(top + column::kButtonHeight) - px(top)});
    }
    return out;
}

// The cache owns the texture returned, and a later call may empty the cache, so draw it before
// asking for the next words.
SDL_Texture* SidePanel::text(SDL_Renderer* sdl, const std::string& s, float px, SDL_Color color) {
    if (textsFor_ != sdl) {
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t);
        texts_.clear();
        textsFor_ = sdl;
    }
    // Sizes are cut to whole pixels: 26.2 and 26.9 share one texture, made at whichever size was
    // asked for first.
    const std::string key = s + "|" + std::to_string(int(px)) + "|" + std::to_string(color.r);
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    // A window resized through many sizes leaves words at each of them.
    if (texts_.size() > 64) {
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t);
        texts_.clear();
    }
    // The game's own face, through the engine's font cache (which rasterises at its raster scale).
    auto& fonts = stage::Director::get().fonts();
    stage::LabelStyle style;
    style.font = "BRITANIC.TTF";
    // Dividing cancels the cache's scale: 26 pixels at a raster scale of 2 asks for size 13.
    style.size = px / std::max(0.01f, fonts.rasterScale());
    style.textColor = {color.r, color.g, color.b, 255};
    stage::Image img = fonts.render(s, style);
    SDL_Texture* tex = nullptr;
    if (!img.empty()) {
        // The surface borrows the image's pixels without copying them, so img must outlive surf.
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32, img.width * 4,
                                                               SDL_PIXELFORMAT_RGBA32);
        if (surf) {
            tex = SDL_CreateTextureFromSurface(sdl, surf);
            SDL_FreeSurface(surf);
        }
    }
    // A failure is stored as null too, so those words are not tried again until the cache is
    // emptied.
    texts_[key] = tex;
    return tex;
}

void SidePanel::draw(SDL_Renderer* sdl, const WindowLayout& l) {
    const auto boxes = layout(l);
    const float u = l.unit;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const SDL_Rect r{boxes[i].x, boxes[i].y, boxes[i].w, boxes[i].h};
        // Keeps at least one pixel of rim in small windows, where 3 units would round to nothing.
        const SDL_Color face = kFaces[i % std::size(kFaces)];
        // A darker rim, the face, a gloss on the upper third.
        const int rim = std::max(1, (int)std::lround(3 * u));
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, Uint8(face.r * 0.7), Uint8(face.g * 0.7), Uint8(face.b * 0.7), 255);
        SDL_RenderFillRect(sdl, &r);
        SDL_Rect inner{r.x + rim, r.y + rim, r.w - 2 * rim, r.h - 2 * rim};
        SDL_SetRenderDrawColor(sdl, face.r, face.g, face.b, 255);
        SDL_RenderFillRect(sdl, &inner);
        SDL_Rect gloss{r.x + 2 * rim, r.y + rim + rim / 2 + 1, r.w - 4 * rim, r.h / 4};
        SDL_SetRenderDrawColor(sdl, 255, 255, 255, 50);
        SDL_RenderFillRect(sdl, &gloss);
        // Centres words on height cy, shrinking them to fit maxW but never enlarging them: 200
        // pixels in a space of 150 are drawn at 0.75.
        auto put = [&](SDL_Texture* t, int cy, float maxW) {
            if (!t) return;
            int tw = 0, th = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            const float s = std::min(1.0f, maxW / std::max(1, tw));
            SDL_Rect dst{r.x + (r.w - int(tw * s)) / 2, cy - int(th * s) / 2, int(tw * s), int(th * s)};
            SDL_RenderCopy(sdl, t, nullptr, &dst);
        };
        const bool dark = darkFace(i);
        put(text(sdl, items_[i].label(), 26 * u, dark ? SDL_Color{255, 255, 255, 255} : kInk), r.y + r.h * 2 / 5,
            r.w - 16 * u);
        put(text(sdl, items_[i].key, 18 * u, dark ? SDL_Color{255, 244, 230, 255} : SDL_Color{106, 79, 182, 255}),
            r.y + r.h * 3 / 4, r.w - 16 * u);
    }
}

// A button without an action still counts as hit, so the caller does not pass the click on to the
// tray.
bool SidePanel::click(int x, int y, const WindowLayout& l) {
    const auto boxes = layout(l);
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].contains(x, y)) {
            if (items_[i].action) items_[i].action();
            return true;
        }
    return false;
}

// The order matters: kFaces and darkFace pick colours by position, so moving an item changes its
// face. Labels are functions because Mute changes its word with the sound; the key names are only
// shown here.
std::vector<SidePanel::Item> windowPanelItems(PanelActions a) {
    return {{[] { return std::string("Save look"); }, "S", std::move(a.saveLook)},
            {[] { return std::string("Lookbook"); }, "L", std::move(a.lookbook)},
            {[] { return std::string("Screenshot"); }, "F12", std::move(a.screenshot)},
            {[] { return std::string(hostMuted() ? "Sound on" : "Mute"); }, "M", std::move(a.mute)},
            {[] { return std::string("Fullscreen"); }, "F11", std::move(a.fullscreen)},
            {[] { return std::string("Atelier"); }, "A", std::move(a.atelier)}};
}

void drawWindow(stage::SdlRenderer& renderer, const stage::DrawList& frame, const WindowLayout& l, SidePanel* panel,
                Tray& tray) {
    SDL_Renderer* sdl = renderer.sdl();
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 24, 18, 30, 255);
    SDL_RenderClear(sdl);
    // The device's screen is black where the game draws nothing; the bars around it are not.
    const SDL_Rect screen{l.frame.x, l.frame.y, l.frame.w, l.frame.h};
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderFillRect(sdl, &screen);
    renderer.setOutputRect(screen);
    renderer.render(frame, stage::Director::get().visibleSize());
    // A clip left over from the game's frame would cut off the panel beside it.
    SDL_RenderSetClipRect(sdl, nullptr);
    if (panel) panel->draw(sdl, l);
    // Set before the early return, so the tray knows its area even when it has no room, and before
    // tray.area() is read below.
    tray.setArea({float(l.tray.w), float(l.tray.h)}, l.unit, l.panel);
    if (l.tray.empty()) return;
    stage::DrawList messages;
    tray.overlays().emit(messages);
    renderer.setOutputRect({l.tray.x, l.tray.y, l.tray.w, l.tray.h});
    renderer.render(messages, tray.area());
    SDL_RenderSetClipRect(sdl, nullptr);
}

} // namespace frontend
