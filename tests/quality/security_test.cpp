// Secrets and addresses: the two ad-network keys never reach a log line, the dump, the node list, the
// analytics or any file the game writes; only web addresses are ever opened.
#include <chrono>
#include <thread>

#include "support/quality_support.h"
#include "ads/NativeCallbacks.h"
#include "automation/ScriptRunner.h"

using namespace quality;

namespace {
// Made-up keys of the right shape, distinctive enough to search for.
const std::string kApplovin =
    "QzAPPLOVINsecretKEY_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_012";
const std::string kIronSource = "9f8e7d6c";

void expectNoKey(const std::string& where, const std::string& text) {
    EXPECT_EQ(text.find(kApplovin), std::string::npos) << "the AppLovin key is in " << where;
    EXPECT_EQ(text.find(kIronSource), std::string::npos) << "the IronSource key is in " << where;
    // Half of the long key is just as bad.
    EXPECT_EQ(text.find(kApplovin.substr(0, 40)), std::string::npos) << "part of the AppLovin key is in " << where;
}
} // namespace

TEST(Security, TheKeysAreTheRightShapeForTheTest) {
    ASSERT_EQ(kApplovin.size(), 86u);
    EXPECT_TRUE(isValidApplovinKey(kApplovin));
    EXPECT_TRUE(isValidIronSourceKey(kIronSource));
}

TEST(Security, AdKeysNeverReachTheDumpLogsOrStoreDuringPlay) {
    setAppSettings({"https://store.example/lookbook", kApplovin, kIronSource});
    TempDir dir;
    std::string seen;
    size_t observed = 0;
    SoakOptions o;
    o.seed = 9;
    o.simulatedSeconds = 300;
    o.dataDir = dir.path();
    o.opening = {"native applovinIdSet", "native ironSourceIdSet", "wait 6", "native applovinIdSet"};
    o.observe = [&](GameHarness& h) {
        // The dump empties its lists, so every line the game put out passes through here once.
        seen += h.dump();
        if (++observed % 25 == 0) seen += h.nodes();
        std::string got;
        if (observed == 1) {
            ASSERT_TRUE(h.native("applovinIdSet", {}, &got));
            EXPECT_EQ(got, kApplovin) << "the key was in effect";
        }
    };
    SoakResult r = runSoak(o);
    EXPECT_TRUE(r.ok) << r.failure;
    EXPECT_GT(seen.size(), 10000u);
    expectNoKey("the dumps", seen);
    std::string script;
    for (const auto& l : r.script) script += l + "\n";
    expectNoKey("the replay script", script);
    for (const auto& [path, bytes] : everyFile(dir.path())) expectNoKey(path, bytes);
    setAppSettings({});
}

TEST(Security, TheProgramKeepsKeysOutOfItsOutputsAndFiles) {
    TempDir dir;
    fs::create_directories(dir.file("config/lookbook"));
    // A settings file with a bad key: the log names the setting, never the value.
    const std::string badKey = "BADkey-" + kApplovin.substr(0, 30);
    writeAll(dir.file("config/lookbook/settings.ini"), "applovin_key = " + badKey + "\nironsource_key = " + kIronSource + "\n");
    writeAll(dir.file("script.txt"),
             "launch\nwait 7\nnative applovinIdSet\nnative ironSourceIdSet\ndump\nnodes\n"
             "tappic play_button_lumivo.png\nwait 3\ndump\nrestart\nwait 2\nnative ironSourceIdSet\ndump\n");
    pid_t p = program::start(
        {LOOKBOOK_BIN, "--headless", "--script", dir.file("script.txt"), "--data-dir", dir.file("data")},
        {"XDG_CONFIG_HOME=" + dir.file("config"), "XDG_DATA_HOME=" + dir.file("xdg"),
         "LOOKBOOK_APPLOVIN_KEY=" + kApplovin},
        dir.file("out.txt"), dir.file("err.txt"));
    ASSERT_EQ(program::wait(p), 0) << readAll(dir.file("err.txt"));
    EXPECT_NE(readAll(dir.file("out.txt")).find("\"scene\""), std::string::npos);
    for (const auto& [path, bytes] : everyFile(dir.path())) {
        if (path.find("config/lookbook") != std::string::npos) continue;  // where the keys were put
        expectNoKey(path, bytes);
        EXPECT_EQ(bytes.find(badKey), std::string::npos) << "the rejected value is in " << path;
    }
    EXPECT_NE((readAll(dir.file("out.txt")) + readAll(dir.file("err.txt"))).find("applovin_key"), std::string::npos)
        << "the rejected setting is named";
}

TEST(Security, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://store.example/app?id=1", true},  {"HTTP://store.example/", true},
        {"http://", false},                        {"https://", false},
        {"file:///etc/passwd", false},             {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},          {"ftp://store.example/", false},
        {" https://store.example/", false},        {"https://store.example/a b", false},
        {"https://store.example/\n--flag", false}, {"mailto:someone@example.com", false},
        {"-https://store.example/", false},        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(stage::isSafeWebAddress(c.url), c.opens);
        RecordingSystem sys;
        sys.openURL(c.url);
        EXPECT_EQ(sys.urls.size(), c.opens ? 1u : 0u);
        // The store page setting keeps only what may be opened (anything else gives way to the built-in
        // page). A settings file trims its values and ends them at the line's end, so those cases read
        // differently there.
        const std::string u = c.url;
        if (u.find('\n') == std::string::npos && (u.empty() || u[0] != ' ')) {
            const std::string kept = parseAppSettings("store_url = " + u).storeUrl;
            EXPECT_EQ(kept == u, c.opens);
            EXPECT_TRUE(kept.empty() || stage::isSafeWebAddress(kept)) << kept;
        }
    }
}

// The window build too: its analytics log, its outputs and every file it writes, with the keys set,
// after its launch has started the ad services.
TEST(Security, TheWindowKeepsKeysOutOfItsAnalyticsLogAndFiles) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb";
    TempDir dir;
    program::XServer x;
    ASSERT_TRUE(x.up()) << "Xvfb did not start";
    const std::string disp = x.display();
    fs::create_directories(dir.file("config/lookbook"));
    writeAll(dir.file("config/lookbook/settings.ini"), "ironsource_key = " + kIronSource + "\n");
    pid_t game =
        program::start({LOOKBOOK_BIN, "--device", "360x780", "--data-dir", dir.file("data")},
                       {"DISPLAY=" + disp, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                        "XDG_CONFIG_HOME=" + dir.file("config"), "LOOKBOOK_APPLOVIN_KEY=" + kApplovin},
                       dir.file("out.txt"), dir.file("err.txt"));
    // Past the publisher screen's start of the ad services and its count to 100 percent.
    std::this_thread::sleep_for(std::chrono::seconds(10));
    kill(game, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(game, SIGKILL);
    program::wait(game);
    EXPECT_TRUE(fs::exists(dir.file("data/analytics.jsonl"))) << readAll(dir.file("err.txt"));
    EXPECT_NE(readAll(dir.file("data/analytics.jsonl")).find("\"init\": true"), std::string::npos);
    for (const auto& [path, bytes] : everyFile(dir.path())) {
        if (path.find("config/lookbook") != std::string::npos) continue;
        expectNoKey(path, bytes);
    }
}
