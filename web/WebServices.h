#pragma once
// What a phone would put around the game, for a browser page: the host activity's methods, the
// simulated ad networks and cross-promotion service, message boxes and the web opener. The rules (what
// each call does, which call-back follows) live here; the page draws the overlays and keeps their
// timings (web/page/page.js), and reports back through lookbook_event(). Nothing goes over a network.
#include <memory>
#include <string>

#include "platform/Analytics.h"
#include "platform/CrossPromo.h"
#include "platform/Host.h"
#include "stage.h"

namespace web {

class WebCrossPromo : public CrossPromoService {
public:
    bool isIconAdLoaded() override;
    void showIconAd(float x, float y, float width, float height) override;
    void hideIconAd() override;
    void showMoreApps() override;
    void showOverlayAd() override;
    void showInterstitial() override;
    void showRewardAd() override;
    void showBannerTop() override;
    void hideBanner() override;
    float getBannerHeight() override;
    void hideRectangleBanner() override;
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

// The host activity's methods. `quit` ends the game ("QuitGame", or quit in the exit dialog).
std::shared_ptr<RegistryHost> makeWebHost(std::function<void()> quit);

// Installs the page's services as the game's host, cross-promotion service, system services and
// analytics client.
void installWebServices(std::function<void()> quit);

// A report from the page (an overlay's outcome or a timer), carried out on the main thread between
// frames. False for an unknown name.
bool handlePageEvent(const std::string& name, float value);

} // namespace web
