#pragma once
// What a phone would put around the game, for a browser page: the host activity's methods, the
// simulated ad networks and cross-promotion service (their rules in standins/), message boxes and the
// web opener. The page draws the overlays (web/page/page.js) and reports the player's choices and the
// ends of its countdowns through lookbook_event(). Nothing goes over a network.
#include <functional>
#include <map>
#include <string>

#include "platform/Analytics.h"
#include "stage.h"
#include "standins/Surface.h"

namespace web {

// The stand-ins' surface: the page's overlays, by name; the actions they were shown with wait for the
// page's report under the names below (page.js sends the same).
class PageSurface : public standins::Surface {
  public:
    bool online() const override;
    // A browser timer (it runs between frames, as the page's reports do).
    void after(float seconds, Action fn) override;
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
    void hide(const std::string& name) override;
    bool isShown(const std::string& name) const override;
    void toast(const std::string& text) override;

    // Runs the action the page reports by name; false for a name nothing waits for.
    bool report(const std::string& name);

  private:
    std::map<std::string, Action> waiting_;
};

// Opens http and https addresses in a new tab (others are refused with a log line); message boxes are
// page overlays.
class WebSystem : public stage::SystemServices {
public:
    void messageBox(const std::string& title, const std::string& text) override;
    void openURL(const std::string& url) override;
};

// Screens and events go to the browser's console.
class ConsoleAnalytics : public AnalyticsClient {
public:
    void setScreen(const std::string& name, const std::string& cls) override;
    void logEvent(const std::string& name) override;
};

// Installs the page's services as the game's host, cross-promotion service, system services and
// analytics client, and starts the service. `quit` ends the game ("QuitGame", or quit in the exit
// dialog).
void installWebServices(std::function<void()> quit);

// A report from the page (a choice in an overlay, or the end of its countdown), carried out on the main
// thread between frames. False for an unknown name.
bool handlePageEvent(const std::string& name, float value);

} // namespace web
