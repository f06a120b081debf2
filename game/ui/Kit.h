#pragma once
// The game's one UI kit, shared by every screen and the dressing room: sprites and labels made or added in
// one call, hit tests in a node's parent space, the press effect and the other small timelines, the
// bottom strip and the touch registration every scene does.
#include <functional>
#include <memory>
#include <string>

#include "stage.h"

namespace ui {

// A scene whose only child is a new layer of type T, built after it joined the scene (so that its
// actions and listeners belong to it); null when the build fails.
template <class T>
std::unique_ptr<stage::Scene> makeScene() {
    auto scene = stage::Scene::create();
    auto* layer = scene->add(std::make_unique<T>());
    if (!layer->init()) return nullptr;
    return scene;
}

// ---- making nodes
std::unique_ptr<stage::Sprite> sprite(const std::string& file, stage::Vec2 pos, float scale = 1);
std::unique_ptr<stage::Sprite> sprite(const std::string& file, stage::Vec2 pos, float scaleX, float scaleY);
// A label in a font at a size and colour.
std::unique_ptr<stage::Label> label(const std::string& text, const std::string& font, float size,
                                    stage::Color3B colour, stage::Vec2 pos = {});
// A sprite added to `parent` at `pos` with `scale` and local z.
stage::Sprite* addSprite(stage::Node* parent, const std::string& picture, stage::Vec2 pos, float scale, int z = 0);
// A label in the font's own colour added to `parent` at `pos` with local z.
stage::Label* addLabel(stage::Node* parent, const std::string& text, const std::string& font, float size,
                       stage::Vec2 pos, int z = 0);
// The middle of a content size (a child placed there sits in its parent's centre).
inline stage::Vec2 half(stage::Size s) { return {s.width * 0.5f, s.height * 0.5f}; }

// ---- hit tests
// The point (world space) lies in the node's bounding box, both taken in the node's parent space.
bool hits(const stage::Node* node, stage::Vec2 world);
bool hits(const stage::Node* node, const stage::Touch& touch);
// The same, for a control that is enabled only at exactly full opacity.
bool hitsEnabled(const stage::Node* node, const stage::Touch& touch);

// ---- timelines
// Scale to `down` and back to `up` over `each` seconds a way, then `then` (if any).
stage::ActionPtr press(float each, float down, float up, std::function<void()> then = {});
// The press feedback of a button at fitScale: down to fitScale x 0.9 and back, `each` seconds a way,
// then `then`.
void pressEffect(stage::Node* button, std::function<void()> then, float each = 0.1f);
// The squash of the profile and add-coins buttons: (a, b), (b, a), (1, 1).
stage::ActionPtr squash(float first, float second, float last, float a, float b, std::function<void()> then = {});
// Forever: scale to `a` over `d`, then to `b` over `d`.
stage::ActionPtr pulse(float d, float a, float b);
// A frame animation of "pattern" for from..to, `delay` seconds a frame, forever.
stage::ActionPtr frames(const char* pattern, int from, int to, float delay);
// The two-frame play sign of the video buttons, forever.
stage::ActionPtr videoSignAnimation();
// The pictures that animation shows, in order.
std::vector<std::string> videoSignPictures();

// ---- scene furniture
// The black strip hanging below the bottom edge; it shows only while the view is squeezed for a banner.
void addBottomStrip(stage::Node* root);
// `pictures` with the strip's, for a screen's list of what it opens with.
std::vector<std::string> withBottomStrip(std::vector<std::string> pictures);
// Switches input on for the scene and registers its one-by-one touch listener.
void listenForTouches(stage::Node* layer, stage::TouchListener listener);

} // namespace ui
