#pragma once
// What a front end gives the game to run on: the host activity, the ads and cross-promotion, the
// analytics, the settings store and the clock. Each front end (the window, the page, the phone's JNI
// side, the automation's harness) builds one and hands it over at start; the game reaches them through
// host(), crossPromo(), analytics(), settingsStore() and stage::clock().
#include <memory>

#include "platform/Analytics.h"
#include "platform/CrossPromo.h"
#include "platform/Host.h"
#include "stage.h"

struct Services {
    std::shared_ptr<HostActivity> host;
    std::shared_ptr<CrossPromoService> ads;
    std::shared_ptr<AnalyticsClient> analytics;
    std::unique_ptr<stage::SettingsStore> store;
    std::shared_ptr<stage::Clock> clock;
};

// Installs the services given; one left empty stays as it was, so that a front end can hand one over
// when it is ready (the window hands over the store once it holds the data folder's lock).
void installServices(Services services);
// Takes every service back: the host, ads and analytics do nothing, the clock is the system's and no
// store is installed (the end of a harness's run).
void removeServices();
