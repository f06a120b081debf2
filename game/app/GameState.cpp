// Every global of the game state, defined once with its process-start value.
#include "app/GameState.h"

#include <algorithm>
#include <vector>

#include "ads/AdNetwork.h"
#include "app/NativeBridge.h"
#include "platform/CrossPromo.h"

stage::Size screenSize{0, 0};
stage::Size CurscreenSize{0, 0};
stage::Size ViewResolutionSize{640, 1136};
float GameLayerPositionX = 0;
float GameLayerPositionY = 0;
float LongdeviceScaleXDiff = 0;
stage::Size deviceResolutionSize{640, 1136};
float designResolutionScale = 0;
float deviceResolutionScale = 0;

bool isMusicOn = true;
bool isSoundOn = true;
float MusicSound = 0.2f;
float SFXSound = 0.5f;

int TotalCoin = 0;
int CurrentLevel = 0;
int AvatarSelected = 0;
int AvatarTagSelected = 1;
int SingalPlayerEarnCoin = 0;
int SingalPlayerGamePlay = 0;
int MultiPlayerEarnCoin = 0;
int MultiPlayerGamePlay = 0;
int countBattleWin = 0;
int AverageScoreCount = 0;
int First3TimeMyAvatarWin = 0;
int UserUd = 0;

bool Playsingal = true;
int OppositeBattleAvatar = 1;
int DressupSetItem[kDressupSlots] = {};
bool IscomeFromMS = false;
bool isFirstTime = false;
int LevelRateCount = 0;
std::string ExitName;
bool LockManage = false;

int SECOND_AFTER_AD = 60;
int64_t AdDisplayTime = 0;
int64_t AdCounter = 0;
bool isAdmobEnable = false;
int64_t nextAdmobSeconds = 0;
int64_t nextAdmobTime = 0;
int TapBannerAds = 0;

std::string dressupCoinKey(int category, int item) {
    return stage::format(keys::DressupCoinFormat, category, item);
}

namespace {
std::unique_ptr<stage::SettingsStore>& storeSlot() {
    static std::unique_ptr<stage::SettingsStore> s;
    return s;
}
std::vector<void (*)()>& resetHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
} // namespace

stage::SettingsStore& settingsStore() {
    // Nothing installed yet (a unit test of one piece): a store in memory keeps the game from crashing.
    auto& s = storeSlot();
    if (!s) s = std::make_unique<stage::MemoryStore>();
    return *s;
}

void setSettingsStore(std::unique_ptr<stage::SettingsStore> store) { storeSlot() = std::move(store); }

bool hasSettingsStore() { return storeSlot() != nullptr; }

void addGameStateResetHook(void (*hook)()) {
    auto& h = resetHooks();
    if (std::find(h.begin(), h.end(), hook) == h.end()) h.push_back(hook);
}

void resetGameState() {
    screenSize = {0, 0};
    CurscreenSize = {0, 0};
    ViewResolutionSize = {640, 1136};
    GameLayerPositionX = 0;
    GameLayerPositionY = 0;
    LongdeviceScaleXDiff = 0;
    deviceResolutionSize = {640, 1136};
    designResolutionScale = 0;
    deviceResolutionScale = 0;

    isMusicOn = true;
    isSoundOn = true;
    MusicSound = 0.2f;
    SFXSound = 0.5f;

    TotalCoin = 0;
    CurrentLevel = 0;
    AvatarSelected = 0;
    AvatarTagSelected = 1;
    SingalPlayerEarnCoin = 0;
    SingalPlayerGamePlay = 0;
    MultiPlayerEarnCoin = 0;
    MultiPlayerGamePlay = 0;
    countBattleWin = 0;
    AverageScoreCount = 0;
    First3TimeMyAvatarWin = 0;
    UserUd = 0;

    Playsingal = true;
    OppositeBattleAvatar = 1;
    std::fill(std::begin(DressupSetItem), std::end(DressupSetItem), 0);
    IscomeFromMS = false;
    isFirstTime = false;
    LevelRateCount = 0;
    ExitName.clear();
    LockManage = false;

    SECOND_AFTER_AD = 60;
    AdDisplayTime = 0;
    AdCounter = 0;
    isAdmobEnable = false;
    nextAdmobSeconds = 0;
    nextAdmobTime = 0;
    TapBannerAds = 0;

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
