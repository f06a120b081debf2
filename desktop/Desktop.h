#pragma once
// Everything a phone would put around the game, for a desktop: the phone's services as both front ends
// stand them in (frontend/Phone: the host activity's seven methods, the simulated ad networks and
// cross-promotion service, drawn as overlays above the game), with the desktop's network check, message
// boxes and web opener. The window, the storyboard and the tests share it.
#include <functional>
#include <memory>
#include <string>

#include "UserFiles.h"
#include "app/Services.h"
#include "frontend/Phone.h"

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

    // Hands the game its services: this desktop's host and cross-promotion service with the rest of
    // `services` (the window's analytics and store), makes this the system services, and starts the
    // cross-promotion service.
    void install(Services services = {});

    frontend::Overlays& overlays() { return phone_.overlays(); }
    // Our messages, beside the frame or under it (the overlays post theirs here).
    frontend::Tray& tray() { return phone_.tray(); }
    const std::shared_ptr<RegistryHost>& host() const { return phone_.host(); }
    const std::shared_ptr<standins::SimCrossPromo>& xpromo() const { return phone_.xpromo(); }
    const std::shared_ptr<DesktopSystem>& system() const { return system_; }
    standins::AdNetworks& networks() { return phone_.networks(); }
    const DesktopOptions& options() const { return options_; }

    // "QuitGame", or quit chosen in the exit dialog: ends the frame loop.
    void requestQuit();
    bool quitRequested() const { return quit_; }

  private:
    DesktopOptions options_;
    std::shared_ptr<DesktopSystem> system_;
    frontend::Phone phone_;
    bool quit_ = false;
};

} // namespace desktop
