#pragma once
// Everything a phone would put around the game, for a desktop: the host activity's seven methods, the
// simulated ad networks and cross-promotion service (their rules in standins/), message boxes and the
// web opener, all drawn as overlays above the game. The window, the storyboard and the tests share it.
#include <functional>
#include <memory>
#include <string>

#include "frontend/AdServices.h"
#include "frontend/Overlays.h"
#include "frontend/Tray.h"
#include "UserFiles.h"
#include "platform/Host.h"
#include "standins/AdNetworks.h"
#include "standins/SimCrossPromo.h"

namespace desktop {

struct DesktopOptions {
    bool offline = false;             // no network: the host says so and every ad fails
    std::string opener = "xdg-open";  // the desktop's address opener; empty opens nothing
    std::string storeUrl;             // the store page the promoted games lead to (validated elsewhere)
    standins::AdTimings timings;
    // Answers "NetworkisConnected" when online (the machine's own check by default).
    std::function<bool()> networkCheck = hasUsableNetwork;
};

class Desktop {
public:
    explicit Desktop(DesktopOptions options = {});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Makes this the game's host, cross-promotion service and system services, and starts the service.
    void install();

    frontend::Overlays& overlays() { return overlays_; }
    // Our messages, beside the frame or under it (the overlays post theirs here).
    frontend::Tray& tray() { return tray_; }
    const std::shared_ptr<RegistryHost>& host() const { return host_; }
    const std::shared_ptr<standins::SimCrossPromo>& xpromo() const { return xpromo_; }
    const std::shared_ptr<DesktopSystem>& system() const { return system_; }
    standins::AdNetworks& networks() { return networks_; }
    const DesktopOptions& options() const { return options_; }

    // "QuitGame", or quit chosen in the exit dialog: ends the frame loop.
    void requestQuit();
    bool quitRequested() const { return quit_; }

  private:
    DesktopOptions options_;
    frontend::Overlays overlays_;
    frontend::Tray tray_;
    frontend::AdOverlays surface_;
    standins::AdNetworks networks_;
    std::shared_ptr<RegistryHost> host_;
    std::shared_ptr<standins::SimCrossPromo> xpromo_;
    std::shared_ptr<DesktopSystem> system_;
    bool quit_ = false;
};

} // namespace desktop
