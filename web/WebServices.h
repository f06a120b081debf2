#pragma once
// What a phone would put around the game, for a browser page: the phone's services as both front ends
// stand them in (frontend/Phone: the host activity's methods, the simulated ad networks and
// cross-promotion service, drawn by the same overlays as in the window, and our tray of messages), with
// the page's network state, message boxes among the overlays, a new tab for an address and the
// console's analytics. Nothing goes over a network.
#include <functional>
#include <string>

#include "frontend/Phone.h"
#include "platform/Analytics.h"
#include "stage.h"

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

    // Hands the game its services (these host, cross-promotion service and analytics client, and the
    // page's settings store), makes these the system services and starts the cross-promotion service.
    void install(std::unique_ptr<stage::SettingsStore> store);

    frontend::Overlays& overlays() { return phone_.overlays(); }
    frontend::Tray& tray() { return phone_.tray(); }

private:
    frontend::Phone phone_;
};

} // namespace web
