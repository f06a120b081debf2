#pragma once
// Small pieces the front-end scenes share: sprites placed in one call, hit tests in a node's parent
// space, the press and pulse timelines, the parked popup layers and the edge buttons every menu carries.
#include <functional>
#include <memory>
#include <string>

#include "stage.h"

namespace screens {

// A scene whose only child is a new layer of type T, built after it joined the scene (so that its
// actions and listeners belong to it); null when the build fails.
template <class T>
std::unique_ptr<stage::Scene> makeScene() {
    auto scene = stage::Scene::create();
    auto* layer = scene->add(std::make_unique<T>());
    if (!layer->init()) return nullptr;
    return scene;
}

std::unique_ptr<stage::Sprite> sprite(const std::string& file, stage::Vec2 pos, float scale = 1);
std::unique_ptr<stage::Sprite> sprite(const std::string& file, stage::Vec2 pos, float scaleX, float scaleY);
std::unique_ptr<stage::Label> label(const std::string& text, const std::string& font, float size,
                                    stage::Color3B colour, stage::Vec2 pos);

// The touch lies in the node's bounding box, both taken in the node's parent space.
bool hits(const stage::Node* node, const stage::Touch& touch);
// The same, for a control that is enabled only at exactly full opacity.
bool hitsEnabled(const stage::Node* node, const stage::Touch& touch);

// Scale to `down` and back to `up` over `each` seconds a way, then `then` (if any).
stage::ActionPtr press(float each, float down, float up, std::function<void()> then = {});
// The squash of the profile and add-coins buttons: (a, b), (b, a), (1, 1).
stage::ActionPtr squash(float first, float second, float last, float a, float b, std::function<void()> then = {});
// Forever: scale to `a` over `d`, then to `b` over `d`.
stage::ActionPtr pulse(float d, float a, float b);
// A frame animation of "pattern" for 1..count, `delay` seconds a frame, forever.
stage::ActionPtr frames(const char* pattern, int from, int to, float delay);

// A popup layer on `root`, scaled by fitScale and parked 1500 units above its place, whose first child is
// the transparent dimming sprite (opacity 0). The dimming sprite is returned through `dim`.
stage::Layer* addParkedPopup(stage::Node* root, int z, stage::Sprite** dim);
stage::Vec2 popupParked();
stage::Vec2 popupOpen();
// Slide in (0.5 s, back out) then `arrived`; slide up (0.5 s, back in) then `gone`.
void slideIn(stage::Node* popup, std::function<void()> arrived);
void slideOut(stage::Node* popup, std::function<void()> gone);

// The pulsing sponsor-video button on the root layer (z 12, scale 0.5).
stage::Sprite* addSponsorButton(stage::Node* root, stage::Vec2 pos);
// The sponsor button's answer to a touch ("chat.mp3", then the host's sponsor video); true when hit.
bool pressSponsor(stage::Node* button, const stage::Touch& touch);
// More games: the tap sound, the press and then the service's more-apps page.
void pressMoreGames(stage::Node* button);
// The icon-ad marker (z 10, pulsing) and the service's icon ad when one is loaded; otherwise the
// service is told to hide it. Returns the marker or null.
stage::Sprite* addIconAd(stage::Node* root, stage::Vec2 markerPos, stage::Vec2 adPos);
// The black strip hanging below the bottom edge; it shows only while the view is squeezed for a banner.
void addBottomStrip(stage::Node* root);
// Switches input on for the scene and registers its one-by-one touch listener.
void listenForTouches(stage::Node* layer, stage::TouchListener listener);

} // namespace screens
