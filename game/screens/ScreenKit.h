#pragma once
// The menu pieces the front-end scenes share, built from the UI kit (ui/Kit.h): the parked popup layers
// and the edge buttons every menu carries.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage.h"
#include "ui/Kit.h"

namespace screens {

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
// `pictures` with those of the sponsor button, the icon-ad marker (when an icon ad is loaded) and the
// bottom strip, for the list of what a menu opens with.
std::vector<std::string> withKitPictures(std::vector<std::string> pictures);

} // namespace screens
