#pragma once
// The phone's services around the game, as both front ends stand them in: the host activity's methods,
// the simulated ad networks and cross-promotion service (their rules in standins/), all drawn as our
// overlays, and the tray our messages go to. The front end says whether there is a network, what
// quitting and a promoted game's GET do, and brings its own system services (message boxes, opening
// an address).
#include <functional>
#include <memory>

#include "AdServices.h"
#include "Overlays.h"
#include "Tray.h"
#include "app/Services.h"
#include "platform/Host.h"
#include "stage.h"
#include "standins/AdNetworks.h"
#include "standins/SimCrossPromo.h"

namespace frontend {

struct PhoneOptions {
    std::function<bool()> online;     // whether ads can arrive now
    std::function<bool()> connected;  // the host's answer to "NetworkisConnected"
    std::function<void()> quit;       // "QuitGame", or quit chosen in the exit dialog
    std::function<void()> openStore;  // a promoted game's GET
    standins::AdTimings timings;
};

class Phone {
public:
    explicit Phone(PhoneOptions options);
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    // Hands the game its services, these host and cross-promotion service with the rest of `services`
    // (the front end's analytics and store), makes `system` its system services, and starts the
    // cross-promotion service.
    void install(std::shared_ptr<stage::SystemServices> system, Services services = {});

    Overlays& overlays() { return overlays_; }
    Tray& tray() { return tray_; }
    const std::shared_ptr<RegistryHost>& host() const { return host_; }
    const std::shared_ptr<standins::SimCrossPromo>& xpromo() const { return xpromo_; }
    standins::AdNetworks& networks() { return networks_; }

private:
    Overlays overlays_;
    Tray tray_;
    AdOverlays surface_;
    standins::AdNetworks networks_;
    std::shared_ptr<RegistryHost> host_ = std::make_shared<RegistryHost>();
    std::shared_ptr<standins::SimCrossPromo> xpromo_;
};

} // namespace frontend
