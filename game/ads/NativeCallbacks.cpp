/*
 * Passes the host's ad and sound events on to the singletons that handle them, and lets the same
 * functions be called by name with arguments written as text. A numeric ad code becomes a type
 * name first, and a code without one is dropped. A call by name finds its entry in a fixed table,
 * then has its argument count, number format and ranges checked before the function runs, so a
 * refused call changes nothing in the game.
 */
#include "ads/NativeCallbacks.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>

#include "ads/AdNetwork.h"
#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "platform/Settings.h"

// Comparing floats exactly works because small whole numbers are exact; 1.5 or NaN matches nothing
// and gives the empty string.
std::string adTypeForCode(float code) {
    if (code == 1.0f) return "Benner";
    if (code == 2.0f) return "interstitial";
    if (code == 3.0f) return "rewarded";
    return {};
}

void native_bannerAdScaleGet(int kind, float height) {
    // Fetched before the kind is looked at, so the network exists even when the height is then
    // refused.
    AdNetwork* ads = AdNetwork::getInstance();
    if (kind == 1) {
        // Checked where it is used, by the next banner-received report.
        ads->bannerHeight = height;
        return;
    }
    // Every kind but 1 is applied at once, so the height has to be checked here; the check also
    // keeps the division below from meeting a zero screen height.
    if (!isSaneBannerHeight(height)) {
        stage::log("banner height %f ignored (screen height %f)", static_cast<double>(height),
                   static_cast<double>(CurscreenSize.height));
        return;
    }
    // A banner of 192 on a screen 1920 high leaves the scene a scale of 0.9.
    NativeBridge::getInstance()->GameAdsScaleSet(1.0f - height / CurscreenSize.height, 2);
}

// Only code 1 has an effect, since AdmobAdReceiveAd returns for other types.
void native_admobAdReceive(float code) {
    std::string type = adTypeForCode(code);
    if (!type.empty()) AdNetwork::getInstance()->AdmobAdReceiveAd(type);
}

// Code 2 turns the sound off, code 1 counts as a banner click, and code 3 passes through without
// effect.
void native_adViewWillPresentScreen(float code) {
    std::string type = adTypeForCode(code);
    if (!type.empty()) AdNetwork::getInstance()->AdmobadViewWillPresentScreen(type);
}

void native_adViewDidDismissScreen(float code) {
    std::string type = adTypeForCode(code);
    if (!type.empty()) AdNetwork::getInstance()->AdmobadViewDidDismissScreen(type);
}

void native_bannerAdScaleFaild() {
    // Called only so that the network exists; the result is not needed.
    AdNetwork::getInstance();
    auto* nb = NativeBridge::getInstance();
    // Already at full height: nothing is saved and the scale is not reset.
    if (nb->GetSavedFloat(keys::AdScale) == 1.0f) return;
    playOnUnsaved(nb->SetSavedFloat(keys::AdScale, 1.0f));
    nb->resetGameAdsScale();
}

// Sets a saved flag that applicationDidFinishLaunching clears again at every launch.
void native_rewardAdShowDone() {
    playOnUnsaved(NativeBridge::getInstance()->SetSavedBool(keys::IsVideoComplated, true));
}
void native_rewardAdShowFailed() {}
// Turns the sound back on and stamps the current second as the time of the last full-screen ad.
void native_fulladCloseAnroid() { AdNetwork::getInstance()->FullAdComplateTapCloseBtn(); }
void native_applovinBannerClick() {}
void native_oppenAdAnroid() {}
void native_openadCloseAnroid() {}
void native_soundOn() { NativeBridge::getInstance()->SoundOn(); }
void native_soundOff() { NativeBridge::getInstance()->SoundOff(); }
std::string native_applovinIdSet() { return appSettings().applovinKey; }
std::string native_ironSourceIdSet() { return appSettings().ironSourceKey; }
std::string native_analyticsid() { return {}; }
std::string native_analyticsname() { return {}; }
std::string native_analyticstype() { return {}; }

namespace {
bool parseNumber(const std::string& s, double* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The whole text must be used up: "12px" is refused, while "1e3", "nan" and leading spaces
    // pass as strtod reads them. On failure `out` is left alone.
    if (end != s.c_str() + s.size()) return false;
    *out = v;
    return true;
}

struct Entry {
    // One letter per argument: 'i' for an int, 'f' for a float (what the host passes).
    const char* args;
    std::function<std::string(const std::vector<double>&)> fn;
};

// Whether a number fits the argument kind it is converted to (a float holds NaN and infinities, and
// the callbacks ignore codes they do not know; an int holds neither).
bool fitsArgument(char kind, double v) {
    // Conversion cuts off the fraction, so the bounds lie one beyond the int's range and are
    // exclusive: 2147483647.5 fits, 2147483648 does not. NaN fails both comparisons.
    if (kind == 'i') return v > double(INT32_MIN) - 1 && v < double(INT32_MAX) + 1;
    return !std::isfinite(v) || std::fabs(v) <= double(FLT_MAX);
}

const std::map<std::string, Entry>& table() {
    // These helpers give callbacks of different shapes one signature; those without a result
    // return an empty string. They read a[0] unchecked, relying on callNativeByName to match the
    // count to `args`.
    auto none = [](void (*f)()) { return Entry{"", [f](const std::vector<double>&) { f(); return std::string(); }}; };
    auto code = [](void (*f)(float)) {
        return Entry{"f", [f](const std::vector<double>& a) { f(static_cast<float>(a[0])); return std::string(); }};
    };
    auto text = [](std::string (*f)()) { return Entry{"", [f](const std::vector<double>&) { return f(); }}; };
    static const std::map<std::string, Entry> t = {
        {"bannerAdScaleGet",
         {"if",
          [](const std::vector<double>& a) {
              native_bannerAdScaleGet(static_cast<int>(a[0]), static_cast<float>(a[1]));
              return std::string();
          }}},
        {"admobAdReceive", code(native_admobAdReceive)},
        {"adViewWillPresentScreen", code(native_adViewWillPresentScreen)},
        {"adViewDidDismissScreen", code(native_adViewDidDismissScreen)},
        {"bannerAdScaleFaild", none(native_bannerAdScaleFaild)},
        {"rewardAdShowDone", none(native_rewardAdShowDone)},
        {"rewardAdShowFailed", none(native_rewardAdShowFailed)},
        {"fulladCloseAnroid", none(native_fulladCloseAnroid)},
        {"applovinBannerClick", none(native_applovinBannerClick)},
        {"oppenAdAnroid", none(native_oppenAdAnroid)},
        {"openadCloseAnroid", none(native_openadCloseAnroid)},
        {"soundOn", none(native_soundOn)},
        {"soundOff", none(native_soundOff)},
        {"applovinIdSet", text(native_applovinIdSet)},
        {"ironSourceIdSet", text(native_ironSourceIdSet)},
        {"analyticsid", text(native_analyticsid)},
        {"analyticsname", text(native_analyticsname)},
        {"analyticstype", text(native_analyticstype)},
    };
    return t;
}
} // namespace

// Kept apart from the table because a map sorts by name and would lose the host's order. A
// callback added to one must be added to the other.
const std::vector<std::string>& nativeCallbackNames() {
    static const std::vector<std::string> names = {
        "bannerAdScaleGet",  "admobAdReceive", "adViewWillPresentScreen", "adViewDidDismissScreen",
        "bannerAdScaleFaild", "rewardAdShowDone", "rewardAdShowFailed",    "fulladCloseAnroid",
        "applovinBannerClick", "oppenAdAnroid", "openadCloseAnroid",       "soundOn",
        "soundOff",          "applovinIdSet",  "ironSourceIdSet",         "analyticsid",
        "analyticsname",     "analyticstype"};
    return names;
}

// Both `result` and `error` may be null, and `result` is written only on success.
bool callNativeByName(const std::string& name, const std::vector<std::string>& args, std::string* result,
                      std::string* error) {
    auto it = table().find(name);
    if (it == table().end()) {
        if (error) *error = "unknown native callback " + stage::quoteForMessage(name);
        return false;
    }
    // The string's length is the number of arguments: "if" takes two, an int and then a float.
    const std::string kinds = it->second.args;
    if (args.size() != kinds.size()) {
        if (error) *error = stage::format("%s takes %zu argument(s), %zu given", name.c_str(), kinds.size(), args.size());
        return false;
    }
    std::vector<double> values;
    for (size_t i = 0; i < args.size(); ++i) {
        double v;
        if (!parseNumber(args[i], &v)) {
            if (error) *error = "not a number: " + stage::quoteForMessage(args[i]);
            return false;
        }
        // Converting a number an int or a float cannot hold is undefined; such an argument is refused.
        if (!fitsArgument(kinds[i], v)) {
            if (error)
                *error = stage::format("%s: argument %zu does not fit %s: ", name.c_str(), i + 1,
                                       kinds[i] == 'i' ? "an int" : "a float") +
                         stage::quoteForMessage(args[i]);
            return false;
        }
        values.push_back(v);
    }
    std::string r = it->second.fn(values);
    if (result) *result = r;
    return true;
}
