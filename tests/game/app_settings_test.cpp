// The settings outside the store: validated, and never written to the log.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/app_support.h"
#include "platform/Settings.h"

// Checks how the store address and the two ad keys are validated, read and reported. The
// validators run alone against a table, parseAppSettings works on text, and loadAppSettings reads
// a file and lets environment variables override it. The tests that load a file use a GameHarness
// for its data folder and its collected log lines, and call takeLogs just before a load so that
// only that load's lines are judged. Environment variables belong to the whole process, so those
// tests clear the ones that would disturb them.
TEST(AppSettings, Validation) {
    // The accepted length is exactly 86, so 85 and 87 fail. The mixed row adds up to 43 + 42 + 1 =
    // 86 and shows that capitals, underscores and digits pass, while the rows ending in a hyphen
    // or a space have the right length and fail on that character alone.
    const std::string key86(86, 'a');
    struct Case {
        bool (*check)(const std::string&);
        std::string value;
        bool ok;
    } cases[] = {
        {isValidApplovinKey, key86, true},
        {isValidApplovinKey, std::string(43, 'Z') + std::string(42, '_') + "9", true},
        {isValidApplovinKey, std::string(85, 'a'), false},
        {isValidApplovinKey, std::string(87, 'a'), false},
        {isValidApplovinKey, std::string(85, 'a') + "-", false},
        {isValidApplovinKey, std::string(85, 'a') + " ", false},
        {isValidIronSourceKey, "0123abcd", true},
        {isValidIronSourceKey, "0123ABCD", false},
        {isValidIronSourceKey, "0123abc", false},
        {isValidIronSourceKey, "0123abcdе", false},
        {isValidIronSourceKey, "0123abcg", false},
        {isValidStoreUrl, "https://example.org/app?id=1", true},
        {isValidStoreUrl, "http://example.org", true},
        {isValidStoreUrl, "file:///etc/passwd", false},
        {isValidStoreUrl, "javascript:alert(1)", false},
        {isValidStoreUrl, "https://exa mple.org", false},
        {isValidStoreUrl, "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.check(c.value), c.ok) << c.value;
}

TEST(AppSettings, FileThenEnvironmentAndBadValuesAreNeverLogged) {
    GameHarness h(testOptions());  // collects log lines
    namespace fs = std::filesystem;
    fs::path dir = fs::path(h.dataDir()) / "config";
    fs::create_directories(dir);
    const std::string secretBad = "SECRET-not-a-key";
    {
        std::ofstream f(dir / "settings.ini");
        // The lines mix spaced and unspaced equals signs. The unknown name must be passed over
        // silently, since exactly one log line is expected, the one for applovin_key.
        f << "# settings\nstore_url = https://example.org/store\napplovin_key = " << secretBad
          << "\nironsource_key=0123abcd\nunknown = 1\n";
    }
    // A value left in the environment would override the file and hide what was read from it.
    unsetenv("LOOKBOOK_STORE_URL");
    unsetenv("LOOKBOOK_IRONSOURCE_KEY");
    setenv("LOOKBOOK_APPLOVIN_KEY", std::string(86, 'k').c_str(), 1);
    h.takeLogs();
    AppSettings s = loadAppSettings((dir / "settings.ini").string());
    // Cleared before the checks, because a failing ASSERT leaves the test at once and would let
    // the variable reach later tests.
    unsetenv("LOOKBOOK_APPLOVIN_KEY");
    EXPECT_EQ(s.storeUrl, "https://example.org/store");
    EXPECT_EQ(s.ironSourceKey, "0123abcd");
    EXPECT_EQ(s.applovinKey, std::string(86, 'k')) << "the environment wins";
    auto logs = h.takeLogs();
    ASSERT_EQ(logs.size(), 1u) << "one line for the bad file value";
    EXPECT_EQ(logs[0].find(secretBad), std::string::npos);
    EXPECT_NE(logs[0].find("applovin_key"), std::string::npos);

    // Eight characters is the right length, so this value fails only because it is not lowercase
    // hexadecimal. The file still holds a valid key, which must not be used in its place.
    setenv("LOOKBOOK_IRONSOURCE_KEY", "ZZZZZZZZ", 1);
    s = loadAppSettings((dir / "settings.ini").string());
    unsetenv("LOOKBOOK_IRONSOURCE_KEY");
    EXPECT_EQ(s.ironSourceKey, "") << "a bad environment value is dropped, not replaced by the file's";
    for (const auto& l : h.takeLogs()) EXPECT_EQ(l.find("ZZZZZZZZ"), std::string::npos);
}

TEST(AppSettings, TheStorePageHasABuiltInDefault) {
    // Nothing configured, or a value that fails validation: the rate buttons still have a page to open.
    for (const char* ini : {"", "# nothing here\n", "store_url = file:///etc/passwd\n", "store_url =\n"}) {
        SCOPED_TRACE(ini);
        AppSettings s = parseAppSettings(ini);
        // The settings fall back differently: the store address to its default, the two keys to an
        // empty string.
        EXPECT_EQ(s.storeUrl, kDefaultStoreUrl);
        EXPECT_EQ(s.applovinKey, "");
        EXPECT_EQ(s.ironSourceKey, "");
    }
    // The loop only shows that the default is returned; this shows that it meets the rule set for
    // configured addresses.
    EXPECT_TRUE(isValidStoreUrl(kDefaultStoreUrl));
}

// What stands where settings.ini should be: nothing blocks, nothing grows without end, and a byte-order
// mark does not hide the first name.
TEST(AppSettings, TheFileIsReadOnlyWhenItIsASensibleRegularFile) {
    GameHarness h(testOptions());  // collects log lines
    namespace fs = std::filesystem;
    const fs::path ini = fs::path(h.dataDir()) / "settings.ini";
    const std::string good = "store_url = https://example.org/mine\n";
    auto write = [&](const std::string& bytes) {
        fs::remove(ini);
        // Binary mode keeps the byte-order mark and line ends as given. The temporary stream
        // closes at the end of the statement, so the bytes are in the file before the load.
        std::ofstream(ini, std::ios::binary) << bytes;
    };
    unsetenv("LOOKBOOK_STORE_URL");
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* storeUrl;
        const char* logged; // part of the one log line, or null for none
    };
    const Case cases[] = {
        {"plain", [&] { write(good); }, "https://example.org/mine", nullptr},
        {"byte-order mark", [&] { write("\xEF\xBB\xBF" + good); }, "https://example.org/mine", nullptr},
        {"FIFO", [&] { fs::remove(ini); ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0); }, kDefaultStoreUrl, "FIFO"},
        {"folder", [&] { fs::remove(ini); fs::create_directory(ini); }, kDefaultStoreUrl, "folder"},
        {"link to an endless device", [&] { fs::remove(ini); fs::create_symlink("/dev/zero", ini); }, kDefaultStoreUrl, "device"},
        {"too large", [&] { write(good + "# " + std::string(kMaxSettingsFileBytes, 'x') + "\n"); }, kDefaultStoreUrl, "larger than"},
        {"one value too long",
         [&] { write("store_url = https://example.org/" + std::string(kMaxSettingBytes, 'a') + "\n"); },
         kDefaultStoreUrl, "store_url is not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        h.takeLogs();
        AppSettings s = loadAppSettings(ini.string());
        EXPECT_EQ(s.storeUrl, c.storeUrl);
        auto logs = h.takeLogs();
        if (!c.logged) {
            EXPECT_TRUE(logs.empty());
        } else {
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_NE(logs[0].find(c.logged), std::string::npos) << logs[0];
        }
        // A folder, a FIFO or a link may stand here. remove_all deals with all three and removes
        // the link itself, not the device it points to.
        fs::remove_all(ini);
    }
}
