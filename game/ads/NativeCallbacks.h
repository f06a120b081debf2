#pragma once
// The host activity's native callbacks as plain functions: the JNI exports, the desktop host and the
// automation's `native` command all call these. Each may be the first code to run in the process, so
// each creates the singletons it needs. They are to be called on the main thread.
#include <string>
#include <vector>

void native_bannerAdScaleGet(int kind, float height);
void native_admobAdReceive(float code);
void native_adViewWillPresentScreen(float code);
void native_adViewDidDismissScreen(float code);
void native_bannerAdScaleFaild();
void native_rewardAdShowDone();
void native_rewardAdShowFailed();
void native_fulladCloseAnroid();
void native_applovinBannerClick();
void native_oppenAdAnroid();
void native_openadCloseAnroid();
void native_soundOn();
void native_soundOff();
std::string native_applovinIdSet();
std::string native_ironSourceIdSet();
std::string native_analyticsid();
std::string native_analyticsname();
std::string native_analyticstype();

// The host's numeric ad-type codes: 1 "Benner", 2 "interstitial", 3 "rewarded"; anything else empty.
std::string adTypeForCode(float code);

// Calls a callback by its method part with arguments as written ("1", "120.5"). Returns false with a
// reason for an unknown name or bad arguments; `result` receives the string of the string callbacks.
bool callNativeByName(const std::string& name, const std::vector<std::string>& args, std::string* result,
                      std::string* error);
// Every callback's method part, in the host's order.
const std::vector<std::string>& nativeCallbackNames();
