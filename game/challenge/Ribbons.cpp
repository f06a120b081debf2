/*
 * Stores the best ribbon of each brief under its name, comparing with the kept one before writing.
 */
#include "challenge/Ribbons.h"

namespace challenge {

std::string ribbonKey(int brief) { return "ChallengeRibbon_" + std::to_string(brief); }

Ribbon ribbonWon(const stage::SettingsStore& store, int brief) {
    return ribbonNamed(store.getString(ribbonKey(brief))).value_or(Ribbon::None);
}

bool keepRibbon(stage::SettingsStore& store, int brief, Ribbon ribbon) {
    // An equal ribbon, a lesser one or None leaves the store untouched and counts as success.
    if (!better(ribbon, ribbonWon(store, brief))) return true;
    const bool stored = store.setString(ribbonKey(brief), std::string(ribbonName(ribbon)));
    store.flush();
    return stored;
}

} // namespace challenge
