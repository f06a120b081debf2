#pragma once
// Our drawings of the phone's services (standins/ keeps their rules), the same in the window and the
// page: the host's exit dialog and sponsor clip, the ad networks' bottom banner and its page, and the
// cross-promotion service's icon ad, more-apps page, overlay ad, interstitials, top banner and reward
// videos, all as overlays above the game. Nothing here goes over a network; offline, every ad fails the
// way a phone without a connection would.
#include <functional>
#include <string>

#include "Overlays.h"
#include "standins/Surface.h"
#include "ui/ArtColours.h"

namespace frontend {

using standins::AdTimings;

// The stand-ins' surface: overlays on the engine's clock. `online` says whether ads can arrive (the
// machine's network, the page's).
class AdOverlays : public standins::Surface {
  public:
    AdOverlays(Overlays& overlays, std::function<bool()> online) : overlays_(overlays), online_(std::move(online)) {}

    bool online() const override { return online_ && online_(); }
    void after(float seconds, Action fn) override { overlays_.after(seconds, std::move(fn)); }
    void showExitDialog(Action quit) override;
    void showSponsorClip(float seconds) override;
    void showBanner(float heightPixels, Action tap) override;
    void showBannerPage(Action close) override;
    void showIconAd(stage::Rect box, Action tap) override;
    void showMoreApps(Action get) override;
    void showOverlayAd(Action play) override;
    void showInterstitial(float lockSeconds, Action install, Action close) override;
    void showRewardVideo(float seconds, Action ended, Action closedEarly) override;
    void showTopBanner(Action tap) override;
    void hide(const std::string& name) override { overlays_.close(name); }
    bool isShown(const std::string& name) const override { return overlays_.isOpen(name); }
    void toast(const std::string& text) override;

  private:
    Overlay& fullScreen(const std::string& name, stage::Color4B top, stage::Color4B bottom);
    Overlays& overlays_;
    std::function<bool()> online_;
};

// Overlay names (tests and the storyboard look for these).
namespace overlay {
// What the phone's stand-ins show (exit-dialog, banner, reward-video, ...), and our own.
using namespace standins::shown;
inline constexpr const char* kMessage = "message";
inline constexpr const char* kToast = "toast";
inline constexpr const char* kMutedNote = "muted-note";
inline constexpr const char* kPausedNote = "paused-note";
} // namespace overlay

// Palette of the overlays: the game's art direction, and the overlays' own mint and dimming.
namespace palette {
using namespace ui::colours;
inline constexpr stage::Color4B kMint{128, 203, 196, 255};
inline constexpr stage::Color4B kDim{10, 10, 10, 190};
} // namespace palette

// A short message in the tray (beside or under the frame, never over the game) that goes by itself.
void showToast(Overlays& overlays, const std::string& text, float seconds = 2.0f);
// A note in the tray that stays until it is closed (the window's states: muted, paused), under the
// other messages.
void showNote(Overlays& overlays, const std::string& name, const std::string& text);
// A modal message box with an OK button.
void showMessage(Overlays& overlays, const std::string& title, const std::string& text);

} // namespace frontend
