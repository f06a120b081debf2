// Settings access, clock, banner pause, countdown text, view squeeze and the host services.
#include "app/NativeBridge.h"

#include <cerrno>
#include <cstdlib>

#include "app/GameState.h"
#include "platform/Host.h"

namespace {
// The one instance; held here so that a restart (resetGameState) can drop it.
std::unique_ptr<NativeBridge>& instanceSlot() {
    // A function-local static is built on first use, so the slot is ready even if another file's
    // static initializer asks for the bridge.
    static std::unique_ptr<NativeBridge> p;
    return p;
}
} // namespace

NativeBridge* NativeBridge::getInstance() {
    auto& p = instanceSlot();
    if (!p) {
        // The slot is filled before init() runs, so a getInstance() call from within init() would
        // get this object instead of building a second one.
        p.reset(new NativeBridge());
        p->init();
    }
    return p.get();
}

// Deletes the bridge, so a pointer kept from an earlier getInstance() dangles; the next
// getInstance() builds a new one.
void NativeBridge::destroyInstance() { instanceSlot().reset(); }

// The result is setInt's own answer; the flush runs either way and does not change it. The other
// three setters follow the same pattern.
bool NativeBridge::SetSavedInt(const std::string& key, int value) {
    auto& s = settingsStore();
    const bool stored = s.setInt(key, value);
    s.flush();
    return stored;
}

bool NativeBridge::SetSavedBool(const std::string& key, bool value) {
    auto& s = settingsStore();
    const bool stored = s.setBool(key, value);
    s.flush();
    return stored;
}

bool NativeBridge::SetSavedFloat(const std::string& key, float value) {
    auto& s = settingsStore();
    const bool stored = s.setFloat(key, value);
    s.flush();
    return stored;
}

bool NativeBridge::SetSavedText(const std::string& key, const std::string& value) {
    auto& s = settingsStore();
    const bool stored = s.setString(key, value);
    s.flush();
    return stored;
}

int NativeBridge::GetSavedInt(const std::string& key) { return settingsStore().getInt(key); }
bool NativeBridge::GetSavedBool(const std::string& key) { return settingsStore().getBool(key); }
float NativeBridge::GetSavedFloat(const std::string& key) { return settingsStore().getFloat(key); }
std::string NativeBridge::GetSavedText(const std::string& key) { return settingsStore().getString(key); }

int64_t NativeBridge::getCurrentTime() { return stage::clock().nowMillis(); }

void NativeBridge::startSpinTimer(float hours) {
    getInstance();
    // Float arithmetic in this order, then truncation: 0.05 h gives 180000 ms.
    float minutes = hours * 60.0f;
    float ms = minutes * 60000.0f;
    nextAdmobSeconds = static_cast<int64_t>(ms);
    // Both globals are in milliseconds, despite the first one's name: the length of the pause and
    // the clock time at which it ends. Starting 0.05 h at clock 1000000 gives 180000 and 1180000.
    nextAdmobTime = getCurrentTime() + nextAdmobSeconds;
    playOnUnsaved(SetSavedText(keys::nextAdmobSeconds, stage::format("%ld", static_cast<long>(nextAdmobSeconds))));
    playOnUnsaved(SetSavedText(keys::nextAdmobTime, stage::format("%ld", static_cast<long>(nextAdmobTime))));
}

// Zeroes the globals and their saved copies together, so the next launch does not load an old
// pause.
void NativeBridge::stopSpinTimer() {
    nextAdmobSeconds = 0;
    nextAdmobTime = 0;
    playOnUnsaved(SetSavedText(keys::nextAdmobSeconds, stage::format("%ld", 0L)));
    playOnUnsaved(SetSavedText(keys::nextAdmobTime, stage::format("%ld", 0L)));
}

// Minutes are not carried into hours, and each part has at least two digits: 125 gives "02:05",
// 3600 gives "60:00".
std::string NativeBridge::getSecondsToMinutes(long seconds) {
    long m = seconds / 60;
    long r = seconds - m * 60;
    return stage::format("%.2ld", m) + ":" + stage::format("%.2ld", r);
}

void NativeBridge::GameAdsScaleSet(float scale, int tag) {
    auto& s = settingsStore();
    stage::log("Cur View Scale %f", static_cast<double>(s.getFloat(keys::AdScale)));
    // An unchanged scale returns here, with no write, flush or new animation.
    if (s.getFloat(keys::AdScale) == scale) return;
    playOnUnsaved(SetSavedFloat(keys::AdScale, scale));
    stage::log("set View Scale %f = %d", static_cast<double>(scale), tag);
    // Must follow the write, because resetGameAdsScale() takes the scale from the store, not from
    // an argument.
    getInstance()->resetGameAdsScale();
}

void NativeBridge::resetGameAdsScale() {
    float y = settingsStore().getFloat(keys::AdScale);
    if (stage::Scene* scene = stage::Director::get().runningScene())
        scene->runAction(stage::act::scaleTo(1.0f, 1.0f, y));
}

// Leaves isMusicOn, MusicSound and SFXSound alone, so SoundOn() can restore the levels from them.
void NativeBridge::SoundOff() {
    auto& audio = stage::Director::get().audio();
    audio.setBackgroundMusicVolume(0);
    audio.setEffectsVolume(0);
}

void NativeBridge::SoundOn() {
    // With music switched off neither volume is touched, so an earlier SoundOff() stays in force
    // for effects too.
    if (!isMusicOn) return;
    auto& audio = stage::Director::get().audio();
    audio.setBackgroundMusicVolume(MusicSound);
    audio.setEffectsVolume(SFXSound);
}

// The second string is a JNI method signature: no arguments, boolean result. It has to agree with
// the helper used, as "(I)V" does with hostCallVoidInt.
bool NativeBridge::isInternetConnected() { return hostCallBool("NetworkisConnected", "()Z"); }

void NativeBridge::ExitGame() { hostCallVoidInt("AlertDialougeBox", "(I)V", 0); }

void NativeBridge::QuitGame() { hostCallVoidInt("QuitGame", "(I)V", 0); }

void AdSponsor::showVideoSponsorAds() { hostCallVoid("showVideoSponsorAdsMethod", "()V"); }
