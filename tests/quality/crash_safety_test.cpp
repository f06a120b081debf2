// The real program killed at random moments (SIGKILL, no chance to clean up) while it plays scripted
// sessions, then started again on the same data folder: the store always opens as it is, and the writes
// that belong together (the first-launch block, a purchase's coins and unlock) are all there or none.
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <random>
#include <thread>

#include "support/quality_support.h"
#include "app/GameState.h"
#include "play/PlayAreaModel.h"

using namespace quality;

namespace {

// The instrumented program is several times slower. gcc names the address sanitizer with a macro, clang
// (which builds the sanitizer build) only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define LOOKBOOK_KILLS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOOKBOOK_KILLS_SANITIZED 1
#endif
#endif
#ifdef LOOKBOOK_KILLS_SANITIZED
constexpr int kKills = 60;
#else
constexpr int kKills = 220;
#endif

struct Session {
    std::string file;
    double seconds = 0;  // real time a whole run takes
    int videoLines = 0;  // lines that may complete a reward video (100 coins each at most)
};

// What the store must show after any kill.
struct Ledger {
    int64_t worth = -1;  // coins plus the prices of the coin items bought; never falls
};

void checkStore(const std::string& dir, Ledger& ledger, int videosSoFar, int* firstLaunchComplete, int* before) {
    // Opened the way the game opens it: a file it had to move aside would be a lost store.
    auto store = stage::SqliteStore::open(storePathIn(dir));
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->isPersistent());
    ASSERT_EQ(store->quarantinedPath(), "") << "a killed run left a store that does not open";
    const bool marker = store->getBool("isGameLaunchFirstTime1");
    int items = 0;
    int64_t bought = 0;
    for (int c = 1; c <= 20; ++c)
        for (int l = 1; l <= 30; ++l) {
            const std::string k = dressupCoinKey(c, l);
            items += store->has(k);
            if (l % 2 == 0 && store->getBool(k)) bought += play::itemPriceOf(l);
        }
    if (!marker) {
        // Killed before the first-launch block committed: none of it is there.
        EXPECT_EQ(items, 0);
        EXPECT_FALSE(store->has("TotalCoin"));
        EXPECT_FALSE(store->has("UserUd"));
        EXPECT_FALSE(store->has("isAdmobEnable"));
        ++*before;
        return;
    }
    ++*firstLaunchComplete;
    EXPECT_EQ(items, 600) << "the first-launch block is all there";
    EXPECT_TRUE(store->has("TotalCoin"));
    EXPECT_GE(store->getInt("UserUd"), 1000000);
    EXPECT_LE(store->getInt("UserUd"), 3000000);
    // A purchase takes the price and unlocks the item in one commit: coins plus what was bought never
    // falls (coins taken, item lost) and never grows beyond what was earned (item unlocked, coins kept).
    const int64_t worth = int64_t(store->getInt("TotalCoin")) + bought;
    const int64_t earned = int64_t(store->getInt("SingalPlayerEarnCoin")) + store->getInt("MultiPlayerEarnCoin");
    EXPECT_GE(worth, ledger.worth) << "coins were taken for an item that is not unlocked";
    EXPECT_LE(worth, 1000 + earned + 100 * int64_t(videosSoFar)) << "an item was unlocked without its price";
    EXPECT_GE(store->getInt("TotalCoin"), 0);
    ledger.worth = worth;
}

double runToEnd(const std::string& script, const std::string& dir, const std::string& scratch) {
    auto t0 = std::chrono::steady_clock::now();
    pid_t p = program::start({LOOKBOOK_BIN, "--headless", "--script", script, "--data-dir", dir}, {},
                             scratch + "/out.txt", scratch + "/err.txt");
    EXPECT_EQ(program::wait(p), 0) << readAll(scratch + "/err.txt");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

TEST(CrashSafety, KilledAtRandomMomentsTheStoreKeepsItsGroupsWhole) {
    TempDir work;
    // Sessions: random play that buys, unlocks by video, scores and continues, battles, visits the
    // profile, taps banners and restarts, recorded as scripts; plus a first launch on its own.
    std::vector<Session> sessions;
    // Seeds are taken in turn until the sessions together hold every kind of write: a purchase, an item
    // unlocked by video, a game's coins on continue, a won battle (the profile's level rule runs there),
    // a visit to the profile, and (in every session) a burst of banner clicks that sets off the throttle.
    bool purchase = false, video = false, cont = false, won = false, profile = false;
    for (uint64_t seed = 1; seed <= 60 && !(purchase && video && cont && won && profile); ++seed) {
        TempDir d;
        SoakOptions o;
        o.seed = seed;
        o.simulatedSeconds = 400;
        o.dataDir = d.path();
        o.opening = {"wait 6"};
        for (int i = 0; i < 6; ++i) o.opening.push_back("native applovinBannerClick");
        SoakResult r = runSoak(o);
        ASSERT_TRUE(r.ok) << "seed " << seed << ": " << r.failure;
        bool visited = false;
        for (const auto& sc : r.scenesSeen) visited |= sc.rfind("UserProfile", 0) == 0;
        const bool adds = (r.purchases && !purchase) || (r.videoUnlocks && !video) || (r.continues && !cont) ||
                          (r.battlesWon && !won) || (visited && !profile);
        if (!adds) continue;
        purchase |= r.purchases > 0;
        video |= r.videoUnlocks > 0;
        cont |= r.continues > 0;
        won |= r.battlesWon > 0;
        profile |= visited;
        Session s;
        s.file = work.file("session-" + std::to_string(seed) + ".txt");
        std::string text;
        for (const auto& l : r.script) {
            if (l == "dump") continue;
            text += l + "\n";
            if (l == "xpromo reward-earned" || l == "native rewardAdShowDone") ++s.videoLines;
        }
        writeAll(s.file, text);
        sessions.push_back(s);
    }
    EXPECT_TRUE(purchase && video && cont && won && profile)
        << "the sessions miss a kind of write: purchase " << purchase << ", video unlock " << video << ", continue "
        << cont << ", won battle " << won << ", profile " << profile;
    {
        Session first;
        first.file = work.file("first-launch.txt");
        writeAll(first.file, "launch\nwait 2\n");
        sessions.push_back(first);
    }
    for (auto& s : sessions) {
        TempDir d;
        s.seconds = runToEnd(s.file, d.path(), work.path());
    }

    std::mt19937_64 rng(20260101);
    std::string dir = work.file("data-0");
    Ledger ledger;
    int videosSoFar = 0, kills = 0, completed = 0, fresh = 1, firstLaunchComplete = 0, before = 0;
    for (int round = 0; kills < kKills && round < kKills * 3; ++round) {
        if (round % 12 == 11) {
            // Now and then a new device: the kill may land inside the first-launch block.
            dir = work.file("data-" + std::to_string(fresh++));
            ledger = {};
            videosSoFar = 0;
        }
        const Session& s = sessions[rng() % sessions.size()];
        videosSoFar += s.videoLines;
        pid_t p = program::start({LOOKBOOK_BIN, "--headless", "--script", s.file, "--data-dir", dir}, {},
                                 work.file("out.txt"), work.file("err.txt"));
        const double at = std::uniform_real_distribution<double>(0, s.seconds * 0.9)(rng);
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        kill(p, SIGKILL);
        const int status = program::wait(p);
        if (status == 128 + SIGKILL) ++kills;
        else {
            ASSERT_EQ(status, 0) << readAll(work.file("err.txt"));
            ++completed;
        }
        checkStore(dir, ledger, videosSoFar, &firstLaunchComplete, &before);
        if (HasFatalFailure()) return;
        if (round % 20 == 0) {
            // Started again, the game runs and shows the stored balance.
            writeAll(work.file("check.txt"), "launch\nwait 1\nget TotalCoin\n");
            runToEnd(work.file("check.txt"), dir, work.path());
            EXPECT_NE(readAll(work.file("out.txt")).find("\"TotalCoin\""), std::string::npos);
        }
    }
    EXPECT_GE(kills, kKills);
    EXPECT_GT(firstLaunchComplete, 0);
    RecordProperty("kills", kills);
    RecordProperty("completed", completed);
    std::printf("%d kills, %d runs that ended first, %d fresh data folders, %d stores found before the first "
                "launch had committed\n", kills, completed, fresh, before);
}
