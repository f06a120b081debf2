#include "challenge/Ribbons.h"

namespace challenge {

std::string ribbonKey(int brief) { return "ChallengeRibbon_" + std::to_string(brief); }

std::optional<Ribbon> ribbonWon(const stage::SettingsStore& store, int brief) {
    return ribbonNamed(store.getString(ribbonKey(brief)));
}

bool keepRibbon(stage::SettingsStore& store, int brief, Ribbon ribbon) {
    const auto kept = ribbonWon(store, brief);
    // Gold < silver < bronze in the enum's order.
    if (kept && int(*kept) <= int(ribbon)) return true;
    const bool stored = store.setString(ribbonKey(brief), std::string(ribbonName(ribbon)));
    store.flush();
    return stored;
}

} // namespace challenge
