// The soak's checks catch what they are there for: a fault slipped into a run (a store edited behind the
// game's back) stops it with the rule that broke, and the script it leaves replays through the real
// program to the same state.
#include "support/quality_support.h"

using namespace quality;

TEST(SoakChecks, EachBrokenRuleStopsTheRunAndNamesIt) {
    struct Case {
        const char* fault;  // a line slipped in after launch
        const char* rule;   // part of the failure text
    };
    const Case cases[] = {
        {"set DressupCoin_1_2 bool false", "was unlocked and is locked again"},
        {"set TotalCoin int 5000", "the global TotalCoin is 1000 but the store holds 5000"},
        {"set CurrentLevel int 9", "the global CurrentLevel is 1 but the store holds 9"},
        {"set isMusicOn bool false", "the global isMusicOn is true but the store holds false"},
        {"set nextAdmobTime text 12345", "the global nextAdmobTime is 0 but the store holds \"12345\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        TempDir dir;
        SoakOptions o;
        o.seed = 3;
        o.simulatedSeconds = 60;
        o.dataDir = dir.path();
        o.opening = {"wait 2", c.fault};
        SoakResult r = runSoak(o);
        ASSERT_FALSE(r.ok);
        EXPECT_NE(r.failure.find(c.rule), std::string::npos) << r.failure;
        EXPECT_EQ(r.script.back(), c.fault) << "the run stops at the line that broke the rule";
    }
}

TEST(SoakChecks, TheScriptOfARunReplaysThroughTheProgram) {
    TempDir dir, replayDir;
    SoakOptions o;
    o.seed = 8;
    o.simulatedSeconds = 240;
    o.dataDir = dir.path();
    o.scriptFile = dir.file("replay.txt");
    SoakResult r = runSoak(o);
    ASSERT_TRUE(r.ok) << r.failure;
    const int coins = stage::SqliteStore::open(storePathIn(dir.path()))->getInt("TotalCoin");
    // The file holds every line as it was carried out; the program plays it to the same store.
    writeAll(dir.file("replay.txt"), readAll(dir.file("replay.txt")) + "get TotalCoin\n");
    pid_t p = program::start(
        {LOOKBOOK_BIN, "--headless", "--script", dir.file("replay.txt"), "--data-dir", replayDir.path()}, {},
        dir.file("out.txt"), dir.file("err.txt"));
    ASSERT_EQ(program::wait(p), 0) << readAll(dir.file("err.txt"));
    const std::string out = readAll(dir.file("out.txt"));
    EXPECT_NE(out.find("{\"key\": \"TotalCoin\", \"value\": " + std::to_string(coins) + "}"), std::string::npos)
        << out.substr(out.size() > 300 ? out.size() - 300 : 0);
}
