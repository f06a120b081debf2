#pragma once
// The JVM host: the game's host calls go to static methods of the host activity class through JNI. The
// library's exports (JniHost.cpp) are the host's native callbacks and nothing else.
#include <jni.h>

#include <optional>
#include <string>

#include "platform/Host.h"

// Forms an export's name from the host class path by the JNI rule (the prefix is a build setting).
#define LB_CAT2(a, b) a##b
#define LB_CAT(a, b) LB_CAT2(a, b)
#define LB_JNI(method) LB_CAT(LOOKBOOK_JNI_PREFIX, method)

class JniHost : public HostActivity {
public:
    std::optional<int> callStatic(const std::string& classPath, const std::string& method,
                                  const std::string& signature, std::optional<int> intArg) override;
};

jstring toJava(JNIEnv* e, const std::string& s);
std::string fromJava(JNIEnv* e, jstring s);
