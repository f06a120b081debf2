// The JVM host: the game's host calls go to static methods of the host activity class, and the host's
// native callbacks come in through the exports below (named from the class path by the JNI rule).
#include "jni/JniHost.h"

#include <memory>

#include "ads/NativeCallbacks.h"
#include "app/Services.h"

namespace {
// Null until JNI_OnLoad stores it; until then env() returns null and callStatic gives nullopt.
JavaVM* g_vm = nullptr;

// GetEnv succeeds only on a thread already attached to the JVM. This does not attach one, so a
// call from an unattached thread gets null.
JNIEnv* env() {
    JNIEnv* e = nullptr;
    if (!g_vm || g_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return e;
}
} // namespace

std::optional<int> JniHost::callStatic(const std::string& classPath, const std::string& method,
                                       const std::string& signature, std::optional<int> intArg) {
    JNIEnv* e = env();
    if (!e) return std::nullopt;
    jclass cls = e->FindClass(classPath.c_str());
    if (!cls) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        e->ExceptionClear();
        return std::nullopt;
    }
    // A missing method is a no-op with nothing shown or logged.
    jmethodID m = e->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!m) {
        e->ExceptionClear();
        e->DeleteLocalRef(cls);
        return std::nullopt;
    }
    // For "(I)Z" this is true and the result letter is 'Z', so the boolean call with the int is
    // made. If the caller gave no int, 0 is passed.
    const bool takesInt = signature.rfind("(I)", 0) == 0;
    const char result = signature.empty() ? 'V' : signature.back();
    jint arg = intArg.value_or(0);
    int out = 0;
    if (result == 'Z') {
        jboolean b = takesInt ? e->CallStaticBooleanMethod(cls, m, arg) : e->CallStaticBooleanMethod(cls, m);
        out = b;
    } else if (result == 'I') {
        out = takesInt ? e->CallStaticIntMethod(cls, m, arg) : e->CallStaticIntMethod(cls, m);
    } else {
        if (takesInt) e->CallStaticVoidMethod(cls, m, arg); else e->CallStaticVoidMethod(cls, m);
    }
    // An exception thrown by the Java method is dropped here, and the caller still gets a value,
    // not nullopt.
    if (e->ExceptionCheck()) e->ExceptionClear();
    // Local references last until control returns to Java, so a long-running native thread would
    // pile them up without this.
    e->DeleteLocalRef(cls);
    return out;
}

jstring toJava(JNIEnv* e, const std::string& s) { return e->NewStringUTF(s.c_str()); }

// A null string, or one whose characters cannot be obtained, becomes an empty one. The text is
// copied before the JVM's buffer is released.
std::string fromJava(JNIEnv* e, jstring s) {
    if (!s) return {};
    const char* c = e->GetStringUTFChars(s, nullptr);
    std::string out = c ? c : "";
    if (c) e->ReleaseStringUTFChars(s, c);
    return out;
}

extern "C" {

// The JVM runs this when the library loads. The VM pointer is stored before the host is installed,
// so the host can reach Java from its first call. The returned version matches the one env() asks
// for.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    // The phone's activity is all this side hands the game; the rest comes with the game's start.
    Services services;
    services.host = std::make_shared<JniHost>();
    installServices(std::move(services));
    return JNI_VERSION_1_6;
}

// ---- the host's native callbacks
JNIEXPORT void JNICALL LB_JNI(bannerAdScaleGet)(JNIEnv*, jclass, jint kind, jfloat height) {
    native_bannerAdScaleGet(kind, height);
}
// These exports only pass their arguments on, on whichever thread Java called from. The names must
// match the Java declarations letter for letter, odd spellings included, or the JVM cannot link
// them.
JNIEXPORT void JNICALL LB_JNI(admobAdReceive)(JNIEnv*, jclass, jfloat code) { native_admobAdReceive(code); }
JNIEXPORT void JNICALL LB_JNI(adViewWillPresentScreen)(JNIEnv*, jclass, jfloat code) {
    native_adViewWillPresentScreen(code);
}
JNIEXPORT void JNICALL LB_JNI(adViewDidDismissScreen)(JNIEnv*, jclass, jfloat code) {
    native_adViewDidDismissScreen(code);
}
JNIEXPORT void JNICALL LB_JNI(bannerAdScaleFaild)(JNIEnv*, jclass) { native_bannerAdScaleFaild(); }
JNIEXPORT void JNICALL LB_JNI(rewardAdShowDone)(JNIEnv*, jclass) { native_rewardAdShowDone(); }
JNIEXPORT void JNICALL LB_JNI(rewardAdShowFailed)(JNIEnv*, jclass) { native_rewardAdShowFailed(); }
JNIEXPORT void JNICALL LB_JNI(fulladCloseAnroid)(JNIEnv*, jclass) { native_fulladCloseAnroid(); }
JNIEXPORT void JNICALL LB_JNI(applovinBannerClick)(JNIEnv*, jclass) { native_applovinBannerClick(); }
JNIEXPORT void JNICALL LB_JNI(oppenAdAnroid)(JNIEnv*, jclass) { native_oppenAdAnroid(); }
JNIEXPORT void JNICALL LB_JNI(openadCloseAnroid)(JNIEnv*, jclass) { native_openadCloseAnroid(); }
JNIEXPORT void JNICALL LB_JNI(soundOn)(JNIEnv*, jclass) { native_soundOn(); }
JNIEXPORT void JNICALL LB_JNI(soundOff)(JNIEnv*, jclass) { native_soundOff(); }
// The new string is a local reference, which the JVM takes over when the call returns to Java.
JNIEXPORT jstring JNICALL LB_JNI(applovinIdSet)(JNIEnv* e, jclass) { return toJava(e, native_applovinIdSet()); }
JNIEXPORT jstring JNICALL LB_JNI(ironSourceIdSet)(JNIEnv* e, jclass) { return toJava(e, native_ironSourceIdSet()); }
JNIEXPORT jstring JNICALL LB_JNI(analyticsid)(JNIEnv* e, jclass) { return toJava(e, native_analyticsid()); }
JNIEXPORT jstring JNICALL LB_JNI(analyticsname)(JNIEnv* e, jclass) { return toJava(e, native_analyticsname()); }
JNIEXPORT jstring JNICALL LB_JNI(analyticstype)(JNIEnv* e, jclass) { return toJava(e, native_analyticstype()); }

} // extern "C"
