#pragma once
// The process-wide bridge: settings access (every setter flushes), the clock, the banner pause timer,
// the countdown text, the vertical squeeze for a banner and the host services.
#include <cstdint>
#include <string>

#include "stage.h"

// The decision for a write that was not stored, wherever the game does not refuse what it was doing:
// the store has logged the failure (and one that cannot be written at all was announced at start), and
// the game goes on from the value it holds in memory. What the player earned (coins, an unlock, a win)
// stands for this run rather than be taken back; only a purchase, which takes coins in exchange, is
// refused when it cannot be saved.
inline void playOnUnsaved(bool /*stored*/) {}

class NativeBridge : public stage::Layer {
public:
    static NativeBridge* getInstance();
    bool init() override { return true; }
    std::string className() const override { return "NativeBridge"; }

    // ---- settings access (a setter says whether the value was stored)
    [[nodiscard]] bool SetSavedInt(const std::string& key, int value);
    [[nodiscard]] bool SetSavedBool(const std::string& key, bool value);
    [[nodiscard]] bool SetSavedFloat(const std::string& key, float value);
    [[nodiscard]] bool SetSavedText(const std::string& key, const std::string& value);
    int GetSavedInt(const std::string& key);
    bool GetSavedBool(const std::string& key);
    float GetSavedFloat(const std::string& key);
    std::string GetSavedText(const std::string& key);

    // ---- clock, banner pause, countdown text, squeeze
    int64_t getCurrentTime();
    void startSpinTimer(float hours);
    void stopSpinTimer();
    std::string getSecondsToMinutes(long seconds);
    void GameAdsScaleSet(float scale, int tag);
    void resetGameAdsScale();

    // ---- host services
    void SoundOff();
    void SoundOn();
    bool isInternetConnected();
    void ExitGame();
    void QuitGame();

    // Drops the singleton (resetGameState only).
    static void destroyInstance();
};

class AdSponsor {
public:
    static void showVideoSponsorAds();
};
