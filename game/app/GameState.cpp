// Every global of the game state, defined from its table with its process-start value.
#include "app/GameState.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ads/AdNetwork.h"
#include "app/NativeBridge.h"
#include "platform/CrossPromo.h"

#define LOOKBOOK_DEFINE_GLOBAL(name, type, kept, ...) type name{__VA_ARGS__};
LOOKBOOK_GAME_GLOBALS(LOOKBOOK_DEFINE_GLOBAL)
#undef LOOKBOOK_DEFINE_GLOBAL

namespace {
std::unique_ptr<stage::SettingsStore>& storeSlot() {
    static std::unique_ptr<stage::SettingsStore> s;
    return s;
}
std::vector<void (*)()>& resetHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
template <class T> void resetTo(T& global, const T& start) {
    global = start;
}
template <class T, size_t N> void resetTo(T (&global)[N], const T (&start)[N]) {
    std::copy(start, start + N, global);
}
} // namespace

stage::SettingsStore& settingsStore() {
    auto& s = storeSlot();
    if (!s) {
        // Playing on from a store in memory would lose everything the player earns without a word: a
        // front end that starts the game without one is a fault in that front end.
        stage::log("the game reached for its settings store before a front end installed one");
        std::abort();
    }
    return *s;
}

void setSettingsStore(std::unique_ptr<stage::SettingsStore> store) { storeSlot() = std::move(store); }

bool hasSettingsStore() { return storeSlot() != nullptr; }

model::Progress progress() {
    // In the order of model::Tally.
    static const model::TallySlots slots = {{
        {keys::TotalCoin, &TotalCoin},
        {keys::SingalPlayerEarnCoin, &SingalPlayerEarnCoin},
        {keys::SingalPlayerGamePlay, &SingalPlayerGamePlay},
        {keys::MultiPlayerEarnCoin, &MultiPlayerEarnCoin},
        {keys::MultiPlayerGamePlay, &MultiPlayerGamePlay},
        {keys::countBattleWin, &countBattleWin},
        {keys::AverageScoreCount, &AverageScoreCount},
        {keys::First3TimeMyAvatarWin, &First3TimeMyAvatarWin},
        {keys::CurrentLevel, &CurrentLevel},
        {keys::AvatarTagSelected, &AvatarTagSelected},
    }};
    return model::Progress(settingsStore(), slots);
}

model::Wardrobe wardrobe() { return model::Wardrobe(settingsStore(), progress()); }

void addGameStateResetHook(void (*hook)()) {
    auto& h = resetHooks();
    if (std::find(h.begin(), h.end(), hook) == h.end()) h.push_back(hook);
}

void resetGameState() {
#define LOOKBOOK_RESET_GLOBAL(name, type, kept, ...) resetTo(name, type{__VA_ARGS__});
    LOOKBOOK_GAME_GLOBALS(LOOKBOOK_RESET_GLOBAL)
#undef LOOKBOOK_RESET_GLOBAL

    NativeBridge::destroyInstance();
    AdNetwork::destroyInstance();
    // A new process starts with no listeners registered.
    crossPromo().clearListeners();
    for (auto hook : resetHooks()) hook();
}

int clampIndex(int value, int lo, int hi) {
    if (hi < lo) return lo;
    return std::clamp(value, lo, hi);
}
