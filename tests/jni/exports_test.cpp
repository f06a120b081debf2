// The shipped JNI library exports the JVM's load hook and the host's native callbacks, and nothing else:
// no test entry points and none of the game's own symbols.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "ads/NativeCallbacks.h"

namespace {
std::set<std::string> definedDynamicSymbols(const std::string& library) {
    std::set<std::string> out;
    const std::string command = std::string(LOOKBOOK_NM) + " -D --defined-only '" + library + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char line[4096];
    while (fgets(line, sizeof line, pipe)) {
        // "address type name": the name is the last field.
        std::istringstream fields(line);
        std::string field, last;
        while (fields >> field) last = field;
        if (!last.empty()) out.insert(last);
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}
} // namespace

TEST(JniExports, OnlyTheLoadHookAndTheHostsCallbacks) {
    std::set<std::string> expected{"JNI_OnLoad"};
    for (const auto& name : nativeCallbackNames()) expected.insert(std::string(LOOKBOOK_JNI_PREFIX_TEXT) + name);
    ASSERT_EQ(expected.size(), 19u);

    const auto exported = definedDynamicSymbols(LOOKBOOK_JNI_LIBRARY);
    EXPECT_EQ(exported, expected);
    for (const auto& name : exported)
        EXPECT_NE(name.rfind(std::string(LOOKBOOK_JNI_PREFIX_TEXT) + "test", 0), 0u) << name << " is a test native";
}
