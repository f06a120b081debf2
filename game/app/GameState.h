#pragma once
// The game's state that outlives a scene: one plain global per fact, under its own name, defined once in
// GameState.cpp. The persistent ones mirror the settings store and are written through at every change.
#include <cstdint>
#include <memory>
#include <string>

#include "stage.h"

// ---- screen fitting (written at launch)
extern stage::Size screenSize;
extern stage::Size CurscreenSize;
extern stage::Size ViewResolutionSize;
extern float GameLayerPositionX;
extern float GameLayerPositionY;
extern float LongdeviceScaleXDiff;
extern stage::Size deviceResolutionSize;
extern float designResolutionScale;
extern float deviceResolutionScale;

// ---- audio
extern bool isMusicOn;
extern bool isSoundOn;
extern float MusicSound;
extern float SFXSound;

// ---- progress and profile (persistent)
extern int TotalCoin;
extern int CurrentLevel;
extern int AvatarSelected;
extern int AvatarTagSelected;
extern int SingalPlayerEarnCoin;
extern int SingalPlayerGamePlay;
extern int MultiPlayerEarnCoin;
extern int MultiPlayerGamePlay;
extern int countBattleWin;
extern int AverageScoreCount;
extern int First3TimeMyAvatarWin;
extern int UserUd;

// ---- play flow
extern bool Playsingal;
extern int OppositeBattleAvatar;
constexpr int kDressupSlots = 25;
extern int DressupSetItem[kDressupSlots];
extern bool IscomeFromMS;
extern bool isFirstTime;
extern int LevelRateCount;
extern std::string ExitName;
extern bool LockManage;

// ---- ads
extern int SECOND_AFTER_AD;
extern int64_t AdDisplayTime;
extern int64_t AdCounter;
extern bool isAdmobEnable;
extern int64_t nextAdmobSeconds;
extern int64_t nextAdmobTime;
extern int TapBannerAds;

// ---- saved keys (the literal strings the store knows)
namespace keys {
inline constexpr const char* isGameLaunchFirstTime1 = "isGameLaunchFirstTime1";
inline constexpr const char* isGameLaunchFirstTime = "isGameLaunchFirstTime";
inline constexpr const char* isMusicOn = "isMusicOn";
inline constexpr const char* isSoundOn = "isSoundOn";
inline constexpr const char* MusicSound = "MusicSound";
inline constexpr const char* SFXSound = "SFXSound";
inline constexpr const char* TotalCoin = "TotalCoin";
inline constexpr const char* SingalPlayerEarnCoin = "SingalPlayerEarnCoin";
inline constexpr const char* SingalPlayerGamePlay = "SingalPlayerGamePlay";
inline constexpr const char* MultiPlayerEarnCoin = "MultiPlayerEarnCoin";
inline constexpr const char* MultiPlayerGamePlay = "MultiPlayerGamePlay";
inline constexpr const char* AvatarSelected = "AvatarSelected";
inline constexpr const char* AvatarTagSelected = "AvatarTagSelected";
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* countBattleWin = "countBattleWin";
inline constexpr const char* AverageScoreCount = "AverageScoreCount";
inline constexpr const char* First3TimeMyAvatarWin = "First3TimeMyAvatarWin";
inline constexpr const char* UserUd = "UserUd";
inline constexpr const char* DressupCoinFormat = "DressupCoin_%d_%d";  // category, item
inline constexpr const char* isAdmobEnable = "isAdmobEnable";
inline constexpr const char* nextAdmobSeconds = "nextAdmobSeconds";
inline constexpr const char* nextAdmobTime = "nextAdmobTime";
inline constexpr const char* SECOND_AFTER_AD = "SECOND_AFTER_AD";
inline constexpr const char* AdCounter = "AdCounter";
inline constexpr const char* AdScale = "AdScale";
inline constexpr const char* IsVideoComplated = "IsVideoComplated";
inline constexpr const char* IsRivewDone = "IsRivewDone";
} // namespace keys

// "DressupCoin_%d_%d" for a category and item.
std::string dressupCoinKey(int category, int item);

// The settings store the game writes through (installed by the application at launch).
stage::SettingsStore& settingsStore();
void setSettingsStore(std::unique_ptr<stage::SettingsStore> store);
bool hasSettingsStore();

// Returns every global and singleton to its process-start value (tests and the automation's restart).
void resetGameState();
// File-level state elsewhere in the game (a scene's statics) registers here to be reset with the rest.
void addGameStateResetHook(void (*hook)());

// Values read from the store are outside input: these clamp where a value indexes a table or names a
// picture, leaving the stored value as it is.
int clampIndex(int value, int lo, int hi);

