// Test-only natives: the game headless inside the JVM, driven by automation commands. They live in a
// library of the tests (beside the JNI front end's own objects), never in the shipped one.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetwork.h"
#include "app/NativeBridge.h"
#include "app/Services.h"
#include "automation/ScriptRunner.h"
#include "jni/JniHost.h"

namespace {
std::unique_ptr<ScriptSession>& session() {
    static std::unique_ptr<ScriptSession> s;
    return s;
}
} // namespace

extern "C" {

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
    if (r == ScriptSession::Result::Error) return toJava(e, "error: " + error);
    std::string joined;
    for (size_t i = 0; i < out.size(); ++i) joined += (i ? "\n" : "") + out[i];
    return toJava(e, joined);
}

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
    hostCallVoid("NoSuchMethod", "()V");
    bool a = hostCallBool("NoSuchMethod", "()Z");
    bool b = hostCallBool("QuitGame", "()Z");
    return a || b ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL LB_JNI(testStop)(JNIEnv*, jclass) {
    session().reset();
    Services services;
    services.host = std::make_shared<JniHost>();
    installServices(std::move(services));
}

} // extern "C"
