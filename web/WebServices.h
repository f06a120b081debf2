#pragma once
// What a phone would put around the game, for a browser page: the host activity's methods, the
// simulated ad networks and cross-promotion service (their rules in standins/), drawn by the same
// overlays as in the window (frontend/) with message boxes among them, our tray of messages, the web
// opener and the console's analytics. Nothing goes over a network.
#include <functional>
#include <memory>
#include <string>

#include "frontend/AdServices.h"
#include "frontend/Overlays.h"
#include "frontend/Tray.h"
#include "platform/Analytics.h"
#include "platform/Host.h"
#include "stage.h"
#include "standins/AdNetworks.h"
#include "standins/SimCrossPromo.h"

namespace web {

// Opens http and https addresses in a new tab (others are refused with a log line); message boxes are
// our overlays.
class WebSystem : public stage::SystemServices {
public:
    explicit WebSystem(frontend::Overlays& overlays) : overlays_(overlays) {}
    void messageBox(const std::string& title, const std::string& text) override;
    void openURL(const std::string& url) override;

private:
    frontend::Overlays& overlays_;
};

// Screens and events go to the browser's console.
class ConsoleAnalytics : public AnalyticsClient {
public:
    void setScreen(const std::string& name, const std::string& cls) override;
    void logEvent(const std::string& name) override;
};

class WebServices {
public:
    // `quit` ends the game ("QuitGame", or quit in the exit dialog).
    explicit WebServices(std::function<void()> quit);
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    // Makes these the game's host, cross-promotion service, system services and analytics client, and
    // starts the service.
    void install();

    frontend::Overlays& overlays() { return overlays_; }
    frontend::Tray& tray() { return tray_; }

private:
    frontend::Overlays overlays_;
    frontend::Tray tray_;
    frontend::AdOverlays surface_;
    standins::AdNetworks networks_;
    std::shared_ptr<RegistryHost> host_ = std::make_shared<RegistryHost>();
    std::shared_ptr<standins::SimCrossPromo> xpromo_;
};

} // namespace web
