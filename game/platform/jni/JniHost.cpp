// The JVM host: the game's host calls go to static methods of the host activity class, and the host's
// native callbacks come in through the exports below (named from the class path by the JNI rule).
#include <jni.h>

#include <memory>
#include <string>

#include "ads/AdNetwork.h"
#include "ads/NativeCallbacks.h"
#include "app/NativeBridge.h"
#include "automation/ScriptRunner.h"
#include "platform/Host.h"

// Two levels are needed because ## keeps its operands from being expanded: LB_CAT expands
// LOOKBOOK_JNI_PREFIX first, then LB_CAT2 pastes the result. With a prefix of P_, LB_JNI(soundOn)
// becomes P_soundOn; a direct paste would give LOOKBOOK_JNI_PREFIXsoundOn.
#define LB_CAT2(a, b) a##b
#define LB_CAT(a, b) LB_CAT2(a, b)
#define LB_JNI(method) LB_CAT(LOOKBOOK_JNI_PREFIX, method)

namespace {
// The VM pointer is kept rather than a JNIEnv, because a JNIEnv is valid only on its own thread;
// env() asks for the current thread's each time.
JavaVM* g_vm = nullptr;

// Null before JNI_OnLoad has run and on a thread not attached to the VM. Nothing here attaches
// one, so callStatic then answers as if the method were missing.
JNIEnv* env() {
    JNIEnv* e = nullptr;
    if (!g_vm || g_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return e;
}

// Looks up the class and method anew on each call, then picks the JNI call from the signature: a
// leading "(I)" decides whether the int is passed, the last character which result is read. So
// "(I)V" passes the argument and yields 0, while "()Z" passes nothing and yields the returned
// byte.
class JniHost : public HostActivity {
public:
    std::optional<int> callStatic(const std::string& classPath, const std::string& method,
                                  const std::string& signature, std::optional<int> intArg) override {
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
        // An exception thrown by the Java method ends here; left pending, it would disturb the
        // next JNI call or surface in Java once the native code returns.
        if (e->ExceptionCheck()) e->ExceptionClear();
        // Local references are otherwise freed only when control returns to Java, so a long native
        // run with many host calls would pile them up.
        e->DeleteLocalRef(cls);
        return out;
    }
};

jstring toJava(JNIEnv* e, const std::string& s) { return e->NewStringUTF(s.c_str()); }

// The characters are copied before the release, which ends the life of the pointer. A null
// reference, or characters the VM cannot supply, gives an empty string.
std::string fromJava(JNIEnv* e, jstring s) {
    if (!s) return {};
    const char* c = e->GetStringUTFChars(s, nullptr);
    std::string out = c ? c : "";
    if (c) e->ReleaseStringUTFChars(s, c);
    return out;
}

// The game run headless inside the JVM (the test natives).
std::unique_ptr<ScriptSession>& session() {
    static std::unique_ptr<ScriptSession> s;
    return s;
}
} // namespace

extern "C" {

// g_vm is set before the host is installed because each JniHost call depends on it. The version
// returned is the one env() requests.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    setHost(std::make_shared<JniHost>());
    return JNI_VERSION_1_6;
}

// ---- the host's native callbacks
JNIEXPORT void JNICALL LB_JNI(bannerAdScaleGet)(JNIEnv*, jclass, jint kind, jfloat height) {
    native_bannerAdScaleGet(kind, height);
}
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
JNIEXPORT jstring JNICALL LB_JNI(applovinIdSet)(JNIEnv* e, jclass) { return toJava(e, native_applovinIdSet()); }
JNIEXPORT jstring JNICALL LB_JNI(ironSourceIdSet)(JNIEnv* e, jclass) { return toJava(e, native_ironSourceIdSet()); }
JNIEXPORT jstring JNICALL LB_JNI(analyticsid)(JNIEnv* e, jclass) { return toJava(e, native_analyticsid()); }
JNIEXPORT jstring JNICALL LB_JNI(analyticsname)(JNIEnv* e, jclass) { return toJava(e, native_analyticsname()); }
JNIEXPORT jstring JNICALL LB_JNI(analyticstype)(JNIEnv* e, jclass) { return toJava(e, native_analyticstype()); }

// ---- test-only natives: the game headless inside the JVM, driven by automation commands
JNIEXPORT void JNICALL LB_JNI(testStart)(JNIEnv* e, jclass, jstring dataDir, jstring contentDir) {
    HarnessOptions o;
    o.dataDir = fromJava(e, dataDir);
    o.contentDir = fromJava(e, contentDir);
    o.host = std::make_shared<JniHost>();
    session() = std::make_unique<ScriptSession>(std::move(o));
    session()->harness().launch();
}

// Carries out one automation command; returns its JSON lines (joined by newlines), or "error: ...".
JNIEXPORT jstring JNICALL LB_JNI(testCommand)(JNIEnv* e, jclass, jstring line) {
    if (!session()) return toJava(e, "error: not started");
    std::vector<std::string> out;
    std::string error;
    auto r = session()->execute(fromJava(e, line), out, error);
    // On an error the lines gathered in out are dropped and only the message goes back.
    if (r == ScriptSession::Result::Error) return toJava(e, "error: " + error);
    std::string joined;
    // The newline goes between lines, not after the last: lines a and b give "a\nb", and no lines
    // give an empty string.
    for (size_t i = 0; i < out.size(); ++i) joined += (i ? "\n" : "") + out[i];
    return toJava(e, joined);
}

// Without a session the answer is the text null, not a null reference.
JNIEXPORT jstring JNICALL LB_JNI(testDump)(JNIEnv* e, jclass) {
    return toJava(e, session() ? session()->harness().dump() : std::string("null"));
}

JNIEXPORT void JNICALL LB_JNI(testStep)(JNIEnv*, jclass, jdouble seconds) {
    if (session()) session()->harness().wait(seconds);
}

JNIEXPORT jstring JNICALL LB_JNI(testHostCalls)(JNIEnv* e, jclass) {
    auto* nb = NativeBridge::getInstance();
    bool online = nb->isInternetConnected();
    nb->ExitGame();
    nb->QuitGame();
    AdSponsor::showVideoSponsorAds();
    AdNetwork::getInstance()->InitAllAdSdk();
    AdNetwork::getInstance()->IntloadAllAds();
    return toJava(e, std::string("{\"online\": ") + (online ? "true" : "false") + "}");
}

// A method the host class lacks, and one with a wrong signature: both no-ops, false, nothing pending.
JNIEXPORT jboolean JNICALL LB_JNI(testMissingHostMethod)(JNIEnv*, jclass) {
    // hostCallBool turns a failed lookup into false, so a true result means that a lookup expected
    // to fail succeeded and the method returned 1.
    hostCallVoid("NoSuchMethod", "()V");
    bool a = hostCallBool("NoSuchMethod", "()Z");
    bool b = hostCallBool("QuitGame", "()Z");
    return a || b ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL LB_JNI(testStop)(JNIEnv*, jclass) {
    // The session is destroyed first, so whatever its teardown does to the installed host, a fresh
    // JniHost is in place afterwards.
    session().reset();
    setHost(std::make_shared<JniHost>());
}

} // extern "C"
