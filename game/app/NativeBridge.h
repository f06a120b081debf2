#pragma once
// The process-wide bridge: settings access (every setter flushes), the clock, the banner pause timer,
// the countdown text, the vertical squeeze for a banner and the host services.
#include <cstdint>
#include <string>

#include "stage.h"

class NativeBridge : public stage::Layer {
public:
    static NativeBridge* getInstance();
    bool init() override { return true; }
    std::string className() const override { return "NativeBridge"; }

    // ---- settings access (a setter says whether the value was stored)
    bool SetSavedInt(const std::string& key, int value);
    bool SetSavedBool(const std::string& key, bool value);
    bool SetSavedFloat(const std::string& key, float value);
    bool SetSavedText(const std::string& key, const std::string& value);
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
