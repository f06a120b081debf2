// The settings store: typed values, conversions, transactions, reopening, and files that are damaged,
// foreign or cut short. The store is real SQLite in a temporary folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "base/Log.h"
#include "store/SettingsStore.h"

namespace fs = std::filesystem;
using namespace stage;

using enginetest::LogCapture;
using testsupport::TempDir;

namespace {

std::string readAll(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void writeAll(const std::string& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

void sql(const std::string& path, const char* statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, statement, nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

} // namespace

// Both stores behave the same for the game: the memory store stands in where no file is wanted.
class BothStores : public ::testing::TestWithParam<bool> {
  protected:
    TempDir dir;
    std::unique_ptr<SettingsStore> make() {
        if (GetParam()) return SqliteStore::open(dir.file("settings.db"));
        return std::make_unique<MemoryStore>();
    }
};

TEST_P(BothStores, TypedValuesAndMissingKeys) {
    auto s = make();
    EXPECT_FALSE(s->getBool("nothing"));
    EXPECT_EQ(s->getInt("nothing"), 0);
    EXPECT_EQ(s->getFloat("nothing"), 0.0f);
    EXPECT_EQ(s->getString("nothing"), "");
    EXPECT_FALSE(s->has("nothing"));

    s->setBool("b", true);
    s->setInt("i", -123456);
    s->setFloat("f", 0.3f);
    s->setString("s", "it's \"quoted\"; DROP TABLE settings; --");
    s->setString("empty", "");
    s->flush();
    EXPECT_TRUE(s->getBool("b"));
    EXPECT_EQ(s->getInt("i"), -123456);
    EXPECT_EQ(s->getFloat("f"), 0.3f);
    EXPECT_EQ(s->getString("s"), "it's \"quoted\"; DROP TABLE settings; --");
    EXPECT_TRUE(s->has("empty"));
    EXPECT_EQ(s->getString("empty"), "");

    // Overwriting changes the type too.
    s->setInt("b", 7);
    EXPECT_EQ(s->getInt("b"), 7);
    auto e = s->entries();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e["b"], SettingValue(int64_t(7)));
    EXPECT_EQ(e["i"], SettingValue(int64_t(-123456)));
    EXPECT_EQ(e["s"], SettingValue(std::string("it's \"quoted\"; DROP TABLE settings; --")));
    EXPECT_EQ(std::get<double>(e["f"]), double(0.3f));
}

TEST_P(BothStores, ValuesReadUnderAnotherType) {
    auto s = make();
    s->setInt("int", 42);
    s->setFloat("float", -2.75f);
    s->setString("text", "12");
    s->setBool("bool", true);
    s->setString("words", "twelve");
    EXPECT_EQ(s->getFloat("int"), 42.0f);
    EXPECT_EQ(s->getInt("float"), -2);
    EXPECT_EQ(s->getInt("text"), 12);
    EXPECT_EQ(s->getInt("bool"), 1);
    EXPECT_TRUE(s->getBool("int"));
    EXPECT_EQ(s->getInt("words"), 0);
    EXPECT_FALSE(s->getBool("words"));
    EXPECT_EQ(s->getString("int"), "42");
}

INSTANTIATE_TEST_SUITE_P(Store, BothStores, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SettingConversions, Table) {
    struct Case {
        SettingValue v;
        bool b;
        int i;
        float f;
        std::string s;
    };
    const Case cases[] = {
        {true, true, 1, 1, "true"},
        {false, false, 0, 0, "false"},
        {int64_t(0), false, 0, 0, "0"},
        {int64_t(-5), true, -5, -5, "-5"},
        {int64_t(1) << 40, true, INT_MAX, float(int64_t(1) << 40), "1099511627776"},
        {-(int64_t(1) << 40), true, INT_MIN, -float(int64_t(1) << 40), "-1099511627776"},
        {2.9, true, 2, 2.9f, "2.9"},
        {-2.9, true, -2, -2.9f, "-2.9"},
        {0.0, false, 0, 0, "0"},
        {1e300, true, INT_MAX, FLT_MAX, "1e+300"},
        {-1e300, true, INT_MIN, -FLT_MAX, "-1e+300"},
        {std::nan(""), false, 0, 0, ""},
        {std::string("12"), true, 12, 12, "12"},
        {std::string(" 12 "), true, 12, 12, " 12 "},
        {std::string("-7.5"), true, -7, -7.5f, "-7.5"},
        {std::string("99999999999999999999"), true, INT_MAX, 1e20f, "99999999999999999999"},
        {std::string("0"), false, 0, 0, "0"},
        {std::string("true"), true, 0, 0, "true"},
        {std::string("false"), false, 0, 0, "false"},
        {std::string(""), false, 0, 0, ""},
        {std::string("12abc"), false, 0, 0, "12abc"},
        {std::string("nan"), false, 0, 0, "nan"},
        {std::string("inf"), false, 0, 0, "inf"},
        {std::string("0x10"), false, 0, 0, "0x10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(settingAsString(&c.v) + " (variant " + std::to_string(c.v.index()) + ")");
        EXPECT_EQ(settingAsBool(&c.v), c.b);
        EXPECT_EQ(settingAsInt(&c.v), c.i);
        EXPECT_FLOAT_EQ(settingAsFloat(&c.v), c.f);
        EXPECT_EQ(settingAsString(&c.v), c.s);
    }
    EXPECT_FALSE(settingAsBool(nullptr));
    EXPECT_EQ(settingAsInt(nullptr), 0);
    EXPECT_EQ(settingAsFloat(nullptr), 0.0f);
    EXPECT_EQ(settingAsString(nullptr), "");
    // A float written reads back as the same text a player would expect.
    SettingValue third = double(0.3f);
    EXPECT_EQ(settingAsString(&third), "0.3");
}

// Values edited into the file by hand: any storage class, missing or unknown type, NULL.
TEST(SqliteStore, HandEditedValuesReadSafely) {
    TempDir dir;
    std::string path = dir.file("settings.db");
    SqliteStore::open(path);
    sql(path, "INSERT INTO settings VALUES('a','12','int');"
              "INSERT INTO settings VALUES('b',3,NULL);"
              "INSERT INTO settings VALUES('c',X'3432',NULL);"
              "INSERT INTO settings VALUES('d',NULL,'int');"
              "INSERT INTO settings VALUES('e',1,'bool');"
              "INSERT INTO settings VALUES('f',2.5,'weird');"
              "INSERT INTO settings VALUES('g','x','bool');");
    auto s = SqliteStore::open(path);
    EXPECT_TRUE(s->quarantinedPath().empty());
    EXPECT_EQ(s->getInt("a"), 12);
    EXPECT_EQ(s->getInt("b"), 3);
    EXPECT_EQ(s->getInt("c"), 42);
    EXPECT_FALSE(s->has("d"));
    EXPECT_EQ(s->getInt("d"), 0);
    EXPECT_TRUE(s->getBool("e"));
    EXPECT_EQ(s->entries()["e"], SettingValue(true));
    EXPECT_EQ(s->getFloat("f"), 2.5f);
    EXPECT_FALSE(s->getBool("g"));
    EXPECT_EQ(s->entries().size(), 6u);
}

TEST(SqliteStore, ReopenShowsCommittedValuesAndTransactionsNest) {
    TempDir dir;
    std::string path = dir.file("nested/folder/settings.db");
    {
        auto s = SqliteStore::open(path);
        ASSERT_TRUE(s->isPersistent());
        s->setInt("TotalCoin", 1000);
        s->beginTransaction();
        s->setInt("TotalCoin", 900);
        s->beginTransaction(); // joins the outer one
        s->setBool("DressupCoin_3_12", true);
        s->commitTransaction();
        s->flush();                             // no-op inside a transaction
        EXPECT_EQ(s->getInt("TotalCoin"), 900); // the writer sees its own writes
        s->commitTransaction();
        s->commitTransaction(); // unbalanced: ignored
        inTransaction(*s, [&] { s->setFloat("MusicSound", 0.3f); });
    }
    auto s = SqliteStore::open(path);
    EXPECT_EQ(s->getInt("TotalCoin"), 900);
    EXPECT_TRUE(s->getBool("DressupCoin_3_12"));
    EXPECT_EQ(s->getFloat("MusicSound"), 0.3f);
}

TEST(SqliteStore, TransactionLeftOpenAtCloseLandsNothing) {
    TempDir dir;
    std::string path = dir.file("settings.db");
    LogCapture logs;
    {
        auto s = SqliteStore::open(path);
        s->setInt("kept", 1);
        s->beginTransaction();
        s->setInt("kept", 2);
        s->setInt("half", 2);
    }
    auto s = SqliteStore::open(path);
    EXPECT_EQ(s->getInt("kept"), 1);
    EXPECT_FALSE(s->has("half"));
}

// A process killed at any moment leaves each transaction whole or absent, and never loses one that
// had committed. The child commits generation after generation of 100 keys and reports each commit.
TEST(SqliteStore, KilledInsideTransactionsLeavesAllOrNothing) {
    TempDir dir;
    std::string path = dir.file("settings.db");
    constexpr int kKeys = 100;
    std::mt19937 rng(12345);
    int sawPartialRisk = 0;
    for (int trial = 0; trial < 25; ++trial) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            auto s = SqliteStore::open(path);
            int gen = s->getInt("gen");
            for (;;) {
                ++gen;
                s->beginTransaction();
                s->setInt("gen", gen);
                for (int k = 0; k < kKeys; ++k)
                    s->setInt("key" + std::to_string(k), gen);
                s->commitTransaction();
                if (write(fds[1], &gen, sizeof gen) != sizeof gen) _exit(1);
            }
        }
        close(fds[1]);
        // Let a few generations commit, then kill at a random moment.
        int committed = 0, g = 0;
        int wanted = 1 + int(rng() % 5);
        for (int n = 0; n < wanted && read(fds[0], &g, sizeof g) == sizeof g; ++n)
            committed = g;
        usleep(rng() % 3000);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        while (read(fds[0], &g, sizeof g) == sizeof g)
            committed = g;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto s = SqliteStore::open(path);
        ASSERT_TRUE(s->quarantinedPath().empty());
        int gen = s->getInt("gen");
        // Reported commits are never lost; at most the one whose report was cut off is extra.
        EXPECT_GE(gen, committed);
        EXPECT_LE(gen, committed + 1);
        if (gen == committed) ++sawPartialRisk;
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(s->getInt("key" + std::to_string(k)), gen) << "trial " << trial;
    }
    // The point of the test is kills inside a transaction; with 25 random kills many land there.
    EXPECT_GT(sawPartialRisk, 0);
}

// Files that cannot be used are moved aside byte for byte and a fresh store starts with one log line.
TEST(SqliteStore, UnusableFilesAreMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"random bytes",
         [](const std::string& p) {
             std::mt19937 rng(7);
             std::string bytes(10000, '\0');
             for (char& c : bytes)
                 c = char(rng());
             writeAll(p, bytes);
         }},
        {"text file", [](const std::string& p) { writeAll(p, "TotalCoin=1000000\n"); }},
        {"truncated store",
         [](const std::string& p) {
             {
                 auto s = SqliteStore::open(p);
                 for (int i = 0; i < 2000; ++i)
                     s->setString("key" + std::to_string(i), std::string(50, 'x'));
             }
             fs::resize_file(p, fs::file_size(p) / 2 + 100);
         }},
        {"damaged pages",
         [](const std::string& p) {
             {
                 auto s = SqliteStore::open(p);
                 for (int i = 0; i < 2000; ++i)
                     s->setString("key" + std::to_string(i), std::string(50, 'x'));
             }
             std::string b = readAll(p);
             for (size_t i = 4096 + 8; i < b.size(); i += 4096)
                 b.replace(i, 40, 40, '\xff');
             writeAll(p, b);
         }},
        {"foreign database",
         [](const std::string& p) {
             sql(p, "CREATE TABLE scores(name TEXT, points INT);"
                    "INSERT INTO scores VALUES('ann', 3);");
         }},
        {"foreign settings table",
         [](const std::string& p) { sql(p, "CREATE TABLE settings(id INTEGER PRIMARY KEY, blob BLOB);"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = dir.file("settings.db");
        c.make(path);
        std::string before = readAll(path);
        LogCapture logs;
        auto s = SqliteStore::open(path);
        ASSERT_NE(s, nullptr);
        ASSERT_FALSE(s->quarantinedPath().empty());
        EXPECT_EQ(s->quarantinedPath().rfind(path + ".damaged-", 0), 0u) << s->quarantinedPath();
        EXPECT_TRUE(readAll(s->quarantinedPath()) == before) << "the file moved aside was changed";
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find(s->quarantinedPath()), std::string::npos) << logs.lines[0];
        EXPECT_TRUE(s->isPersistent());
        EXPECT_TRUE(s->entries().empty());
        s->setInt("TotalCoin", 5);
        s.reset();
        auto again = SqliteStore::open(path);
        EXPECT_TRUE(again->quarantinedPath().empty());
        EXPECT_EQ(again->getInt("TotalCoin"), 5);
    }
}

TEST(SqliteStore, EmptyFileIsANewStore) {
    TempDir dir;
    std::string path = dir.file("settings.db");
    writeAll(path, "");
    LogCapture logs;
    auto s = SqliteStore::open(path);
    EXPECT_TRUE(s->quarantinedPath().empty());
    EXPECT_TRUE(logs.lines.empty());
    s->setBool("isGameLaunchFirstTime1", true);
    EXPECT_TRUE(s->getBool("isGameLaunchFirstTime1"));
}

// Companion files left damaged by a crash or a hand: SQLite checks its log and index itself, so the file
// opens with what was committed to it.
TEST(SqliteStore, DamagedLogAndIndexFilesDoNotLoseTheStore) {
    TempDir dir;
    std::string path = dir.file("settings.db");
    {
        auto s = SqliteStore::open(path);
        s->setInt("TotalCoin", 1234);
    }
    std::mt19937 rng(3);
    std::string junk(32768, '\0');
    for (char& c : junk)
        c = char(rng());
    writeAll(path + "-wal", junk);
    writeAll(path + "-shm", junk);
    LogCapture logs;
    auto s = SqliteStore::open(path);
    EXPECT_TRUE(s->quarantinedPath().empty());
    EXPECT_EQ(s->getInt("TotalCoin"), 1234);
    s->setInt("TotalCoin", 1300);
    s.reset();
    EXPECT_EQ(SqliteStore::open(path)->getInt("TotalCoin"), 1300);
    EXPECT_TRUE(logs.lines.empty());
}

TEST(SqliteStore, StoreWithExtraTablesIsKept) {
    TempDir dir;
    std::string path = dir.file("settings.db");
    {
        auto s = SqliteStore::open(path);
        s->setInt("TotalCoin", 77);
    }
    sql(path, "CREATE TABLE later_feature(x);");
    auto s = SqliteStore::open(path);
    EXPECT_TRUE(s->quarantinedPath().empty());
    EXPECT_EQ(s->getInt("TotalCoin"), 77);
}

// A folder that cannot be made (here a file stands where it should be): the run goes on in memory.
TEST(SqliteStore, UnusableFolderKeepsSettingsInMemory) {
    TempDir dir;
    writeAll(dir.file("occupied"), "a file, not a folder");
    LogCapture logs;
    auto s = SqliteStore::open(dir.file("occupied/settings.db"));
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isPersistent());
    EXPECT_EQ(logs.lines.size(), 1u);
    s->setInt("TotalCoin", 3);
    inTransaction(*s, [&] { s->setBool("isMusicOn", true); });
    EXPECT_EQ(s->getInt("TotalCoin"), 3);
    EXPECT_TRUE(s->getBool("isMusicOn"));
    EXPECT_EQ(s->entries().size(), 2u);
}
