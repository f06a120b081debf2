#pragma once
// The host activity's seven methods as a phone answers them, registered on a RegistryHost: the network
// check, the exit dialog and quitting, the sponsor clip, and the ad networks' three calls.
#include <functional>

#include "platform/Host.h"
#include "standins/AdNetworks.h"
#include "standins/Surface.h"

namespace standins {

struct HostAnswers {
    std::function<bool()> connected; // "NetworkisConnected"
    std::function<void()> quit;      // "QuitGame", or quit chosen in the exit dialog
    float sponsorClip = AdTimings{}.sponsorClip;
};

void answerHostMethods(RegistryHost& host, Surface& surface, AdNetworks& networks, HostAnswers answers);

} // namespace standins
