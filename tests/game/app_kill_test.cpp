// A process killed inside the first-launch block leaves the store with all of the block or none of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "app/GameState.h"
#include "platform/Settings.h"
#include "support/app_support.h"
#include "support/child.h"
#include "support/temp_dir.h"

namespace {
// Child: open the store in `dir`, tell the parent through the pipe, run the launch, exit.
void launchIn(const std::string& dir, int readyFd) {
    HarnessOptions o = testOptions();
    o.dataDir = dir;
    GameHarness h(o);
    char c = 'r';
    (void)!write(readyFd, &c, 1);
    h.launch();
}

// True when the store holds the whole block (`all`) or nothing of it.
void checkAllOrNothing(const std::string& dir, int* complete, int* empty) {
    auto store = stage::SqliteStore::open(storePathIn(dir));
    ASSERT_TRUE(store);
    const bool marker = store->getBool("isGameLaunchFirstTime1");
    int items = 0;
    for (int c = 1; c <= 20; ++c)
        for (int i = 1; i <= 30; ++i) items += store->has(dressupCoinKey(c, i));
    if (marker) {
        EXPECT_EQ(items, 600);
        EXPECT_EQ(store->getInt("TotalCoin"), 1000);
        EXPECT_TRUE(store->getBool("isAdmobEnable"));
        EXPECT_GE(store->getInt("UserUd"), 1000000);
        ++*complete;
    } else {
        EXPECT_EQ(items, 0);
        EXPECT_FALSE(store->has("TotalCoin"));
        EXPECT_FALSE(store->has("UserUd"));
        ++*empty;
    }
}
} // namespace

TEST(AppKill, FirstLaunchBlockIsAllOrNothing) {
    namespace fs = std::filesystem;
    // How long a whole child launch takes here, so the kills spread over it.
    testsupport::TempDir temp("lookbook-kill");
    const fs::path base = temp.path();
    std::chrono::steady_clock::time_point t0;
    {
        testsupport::Child child([&](int fd) { launchIn((base / "calibrate").string(), fd); });
        ASSERT_GT(child.pid(), 0);
        char c;
        (void)!read(child.reports(), &c, 1);
        t0 = std::chrono::steady_clock::now();
        int status = child.reap();
        ASSERT_TRUE(WIFEXITED(status));
    }
    auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    std::mt19937 rng(12345);
    std::uniform_int_distribution<long> delay(0, std::max<long>(span.count(), 2000));

    int complete = 0, empty = 0;
    const int trials = 40;
    for (int t = 0; t < trials; ++t) {
        std::string dir = (base / ("trial" + std::to_string(t))).string();
        testsupport::Child child([&](int fd) { launchIn(dir, fd); });
        ASSERT_GT(child.pid(), 0);
        char c;
        (void)!read(child.reports(), &c, 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        child.kill();
        checkAllOrNothing(dir, &complete, &empty);
    }
    EXPECT_EQ(complete + empty, trials);
    // Both outcomes should occur over the trials; this only reports it, the check is all-or-nothing.
    RecordProperty("complete", complete);
    RecordProperty("empty", empty);
}
