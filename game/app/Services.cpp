/*
 * Moves each non-null service into its global slot and leaves the other slots as they are; removal
 * sets all five slots to null.
 */
#include "app/Services.h"

#include "app/GameState.h"

void installServices(Services s) {
    if (s.host) setHost(std::move(s.host));
    if (s.ads) setCrossPromo(std::move(s.ads));
    if (s.analytics) setAnalytics(std::move(s.analytics));
    if (s.store) setSettingsStore(std::move(s.store));
    if (s.clock) stage::setClock(std::move(s.clock));
}

void removeServices() {
    setSettingsStore(nullptr);
    setHost(nullptr);
    setAnalytics(nullptr);
    setCrossPromo(nullptr);
    stage::setClock(nullptr);
}
