#pragma once
// The game's state that outlives a scene: one plain global per fact, under its own name, defined once in
// GameState.cpp. The persistent ones mirror the settings store and are written through at every change.
#include <cstdint>
#include <memory>
#include <string>

#include "model/Progress.h"
#include "model/Wardrobe.h"
#include "stage.h"

constexpr int kDressupSlots = 25;
using DressupSlots = int[kDressupSlots];

// The design screen the game is laid out on, in units (and the frame assumed before a device reports
// its own).
inline constexpr stage::Size kDesignSize{640, 1136};

// Every global of the game state, in one table: name, type, `saved` when start-up loads it from the key
// of the same name and the game writes that key at every change (`runtime` otherwise), and its
// process-start value. The declarations below, the definitions and resetGameState() in GameState.cpp,
// the saved keys' names and the automation's dump are all made from this list.
#define LOOKBOOK_GAME_GLOBALS(X)                                                                             \
    /* screen fitting (written at launch) */                                                                 \
    X(screenSize, stage::Size, runtime, 0, 0)                                                                \
    X(CurscreenSize, stage::Size, runtime, 0, 0)                                                             \
    X(ViewResolutionSize, stage::Size, runtime, kDesignSize)                                                       \
    X(GameLayerPositionX, float, runtime, 0)                                                                 \
    X(GameLayerPositionY, float, runtime, 0)                                                                 \
    X(LongdeviceScaleXDiff, float, runtime, 0)                                                               \
    X(deviceResolutionSize, stage::Size, runtime, kDesignSize)                                                     \
    X(designResolutionScale, float, runtime, 0)                                                              \
    X(deviceResolutionScale, float, runtime, 0)                                                              \
    /* audio */                                                                                              \
    X(isMusicOn, bool, saved, true)                                                                          \
    X(isSoundOn, bool, saved, true)                                                                          \
    X(MusicSound, float, saved, 0.2f)                                                                        \
    X(SFXSound, float, saved, 0.5f)                                                                          \
    /* progress and profile */                                                                               \
    X(TotalCoin, int, saved, 0)                                                                              \
    X(CurrentLevel, int, saved, 0)                                                                           \
    X(AvatarSelected, int, saved, 0)                                                                         \
    X(AvatarTagSelected, int, saved, 1)                                                                      \
    X(SingalPlayerEarnCoin, int, saved, 0)                                                                   \
    X(SingalPlayerGamePlay, int, saved, 0)                                                                   \
    X(MultiPlayerEarnCoin, int, saved, 0)                                                                    \
    X(MultiPlayerGamePlay, int, saved, 0)                                                                    \
    X(countBattleWin, int, saved, 0)                                                                         \
    X(AverageScoreCount, int, saved, 0)                                                                      \
    X(First3TimeMyAvatarWin, int, saved, 0)                                                                  \
    X(UserUd, int, saved, 0)                                                                                 \
    /* play flow */                                                                                          \
    X(Playsingal, bool, runtime, true)                                                                       \
    X(OppositeBattleAvatar, int, runtime, 1)                                                                 \
    X(DressupSetItem, DressupSlots, runtime, 0)                                                              \
    X(IscomeFromMS, bool, runtime, false)                                                                    \
    X(isFirstTime, bool, runtime, false)                                                                     \
    X(LevelRateCount, int, runtime, 0)                                                                       \
    X(ExitName, std::string, runtime, "")                                                                    \
    X(LockManage, bool, runtime, false)                                                                      \
    /* ads */                                                                                                \
    X(SECOND_AFTER_AD, int, saved, 60)                                                                       \
    X(AdDisplayTime, int64_t, runtime, 0)                                                                    \
    X(AdCounter, int64_t, runtime, 0)                                                                        \
    X(isAdmobEnable, bool, saved, false)                                                                     \
    X(nextAdmobSeconds, int64_t, saved, 0)                                                                   \
    X(nextAdmobTime, int64_t, saved, 0)                                                                      \
    X(TapBannerAds, int, runtime, 0)

#define LOOKBOOK_DECLARE_GLOBAL(name, type, kept, ...) extern type name;
LOOKBOOK_GAME_GLOBALS(LOOKBOOK_DECLARE_GLOBAL)
#undef LOOKBOOK_DECLARE_GLOBAL

// Calls f(name, global, saved) for every global, in the table's order.
template <class F> void forEachGameGlobal(F&& f) {
#define LOOKBOOK_SAVED_saved true
#define LOOKBOOK_SAVED_runtime false
#define LOOKBOOK_VISIT_GLOBAL(name, type, kept, ...) f(#name, name, LOOKBOOK_SAVED_##kept);
    LOOKBOOK_GAME_GLOBALS(LOOKBOOK_VISIT_GLOBAL)
#undef LOOKBOOK_VISIT_GLOBAL
#undef LOOKBOOK_SAVED_saved
#undef LOOKBOOK_SAVED_runtime
}

// ---- saved keys (the literal strings the store knows)
namespace keys {
// A saved global's key is its own name.
#define LOOKBOOK_SAVED_KEY_saved(name) inline constexpr const char* name = #name;
#define LOOKBOOK_SAVED_KEY_runtime(name)
#define LOOKBOOK_GLOBAL_KEY(name, type, kept, ...) LOOKBOOK_SAVED_KEY_##kept(name)
LOOKBOOK_GAME_GLOBALS(LOOKBOOK_GLOBAL_KEY)
#undef LOOKBOOK_GLOBAL_KEY
#undef LOOKBOOK_SAVED_KEY_saved
#undef LOOKBOOK_SAVED_KEY_runtime
// Keys that are not a global's.
inline constexpr const char* isGameLaunchFirstTime1 = "isGameLaunchFirstTime1";
inline constexpr const char* isGameLaunchFirstTime = "isGameLaunchFirstTime";
inline constexpr const char* AdCounter = "AdCounter";
inline constexpr const char* AdScale = "AdScale";
inline constexpr const char* IsVideoComplated = "IsVideoComplated";
inline constexpr const char* IsRivewDone = "IsRivewDone";
} // namespace keys

// "DressupCoin_<category>_<item>": the lock record's key, kept by the wardrobe.
using model::dressupCoinKey;

// The settings store the game writes through, installed by the front end (app/Services.h); reaching
// for it before one is installed ends the program.
stage::SettingsStore& settingsStore();
void setSettingsStore(std::unique_ptr<stage::SettingsStore> store);
bool hasSettingsStore();

// The player's tallies (coins, statistics, wins, level): the saved globals of the same names, written
// through to the installed store.
using model::Tally;
model::Progress progress();
// What the player owns, paid for out of progress()'s coins.
model::Wardrobe wardrobe();

// Returns every global and singleton to its process-start value (tests and the automation's restart).
void resetGameState();
// File-level state elsewhere in the game (a scene's statics) registers here to be reset with the rest.
void addGameStateResetHook(void (*hook)());

// Values read from the store are outside input: these clamp where a value indexes a table or names a
// picture, leaving the stored value as it is.
int clampIndex(int value, int lo, int hi);
