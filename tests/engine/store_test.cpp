// The settings store: typed values, conversions, transactions, reopening, and files that are damaged,
// foreign or cut short. The store is real SQLite in a temporary folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "base/Log.h"
#include "store/KeepAside.h"
#include "store/SettingsStore.h"
#include "support/child.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace stage;

using enginetest::LogCapture;
using testsupport::TempDir;

namespace {

// Binary mode keeps each byte as it is on disk. A path that cannot be opened gives an empty string
// rather than an error, so an empty result may also mean a missing file.
std::string readAll(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Truncation makes the file exactly these bytes, and an empty string leaves a file of length zero.
// Zero bytes inside the string are written too, because the string carries its own length.
void writeAll(const std::string& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// Runs the statements on a connection of its own and closes it before returning, so the store
// opened next meets no lock from here. The function must return void because ASSERT_EQ leaves it
// with a plain return. The error text belongs to SQLite and goes back through sqlite3_free, which
// accepts null.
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
    // Held by the fixture, so the folder outlives a store that a test keeps in a local variable.
    TempDir dir;
    std::unique_ptr<SettingsStore> make() {
        if (GetParam()) return SqliteStore::open(dir.file("settings.db"));
        return std::make_unique<MemoryStore>();
    }
};

TEST_P(BothStores, TypedValuesAndMissingKeys) {
    auto s = make();
    // Each getter answers a missing key with the zero of its type, so only has() can tell a
    // missing key from a stored zero or empty string.
    EXPECT_FALSE(s->getBool("nothing"));
    EXPECT_EQ(s->getInt("nothing"), 0);
    EXPECT_EQ(s->getFloat("nothing"), 0.0f);
    EXPECT_EQ(s->getString("nothing"), "");
    EXPECT_FALSE(s->has("nothing"));

    EXPECT_TRUE(s->setBool("b", true));
    EXPECT_TRUE(s->setInt("i", -123456));
    EXPECT_TRUE(s->setFloat("f", 0.3f));
    // The quotes and semicolon would end the statement early if the value were pasted into SQL
    // text, so it must come back character for character.
    EXPECT_TRUE(s->setString("s", "it's \"quoted\"; DROP TABLE settings; --"));
    EXPECT_TRUE(s->setString("empty", ""));
    s->flush();
    EXPECT_TRUE(s->getBool("b"));
    EXPECT_EQ(s->getInt("i"), -123456);
    EXPECT_EQ(s->getFloat("f"), 0.3f);
    EXPECT_EQ(s->getString("s"), "it's \"quoted\"; DROP TABLE settings; --");
    // An empty string is a stored value: has() says true although getString() gives the same
    // result as for a missing key.
    EXPECT_TRUE(s->has("empty"));
    EXPECT_EQ(s->getString("empty"), "");

    // Overwriting changes the type too.
    EXPECT_TRUE(s->setInt("b", 7));
    EXPECT_EQ(s->getInt("b"), 7);
    auto e = s->entries();
    // Five keys, not six: the second write to "b" replaced its row.
    ASSERT_EQ(e.size(), 5u);
    // Equality of a variant compares the held type as well as the value, so a leftover bool or a
    // double 7 would not match. Integers are kept as 64 bits even though setInt takes a smaller
    // one.
    EXPECT_EQ(e["b"], SettingValue(int64_t(7)));
    EXPECT_EQ(e["i"], SettingValue(int64_t(-123456)));
    EXPECT_EQ(e["s"], SettingValue(std::string("it's \"quoted\"; DROP TABLE settings; --")));
    // The float is widened to a double without rounding, so the stored value equals double(0.3f),
    // which is slightly more than the double 0.3.
    EXPECT_EQ(std::get<double>(e["f"]), double(0.3f));
}

TEST_P(BothStores, ValuesReadUnderAnotherType) {
    auto s = make();
    EXPECT_TRUE(s->setInt("int", 42));
    EXPECT_TRUE(s->setFloat("float", -2.75f));
    EXPECT_TRUE(s->setString("text", "12"));
    EXPECT_TRUE(s->setBool("bool", true));
    EXPECT_TRUE(s->setString("words", "twelve"));
    EXPECT_EQ(s->getFloat("int"), 42.0f);
    // Fractions are cut toward zero: -2.75 gives -2, where rounding down would give -3.
    EXPECT_EQ(s->getInt("float"), -2);
    EXPECT_EQ(s->getInt("text"), 12);
    EXPECT_EQ(s->getInt("bool"), 1);
    EXPECT_TRUE(s->getBool("int"));
    // Text that is not a number reads as zero, and hence as false, although the key exists.
    EXPECT_EQ(s->getInt("words"), 0);
    EXPECT_FALSE(s->getBool("words"));
    EXPECT_EQ(s->getString("int"), "42");
}

// The generator turns the parameter into the last part of the test name, so a failure says which
// store it came from.
INSTANTIATE_TEST_SUITE_P(Store, BothStores, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SettingConversions, Table) {
    // One stored value with the result expected from each of the four conversions.
    struct Case {
        SettingValue v;
        bool b;
        int i;
        float f;
        std::string s;
    };
    // Numbers too large for the target stop at its limit: 1 << 40 is 1099511627776, so the int is
    // INT_MAX while the float still holds it, and 1e300 stops at FLT_MAX. Text counts as a number
    // only if all of it is one apart from outer spaces: " 12 " gives 12, but "12abc" and "0x10"
    // give 0. As text a value keeps its own spelling, spaces included.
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
        // The variant index is needed because different rows print alike: the integer 0, the
        // double 0.0 and the text "0" all show as "0".
        SCOPED_TRACE(settingAsString(&c.v) + " (variant " + std::to_string(c.v.index()) + ")");
        EXPECT_EQ(settingAsBool(&c.v), c.b);
        EXPECT_EQ(settingAsInt(&c.v), c.i);
        // Only the float comparison allows a few units of rounding; the other three must match
        // exactly.
        EXPECT_FLOAT_EQ(settingAsFloat(&c.v), c.f);
        EXPECT_EQ(settingAsString(&c.v), c.s);
    }
    // A null pointer stands for a value that is not there and gives the same defaults as a missing
    // key.
    EXPECT_FALSE(settingAsBool(nullptr));
    EXPECT_EQ(settingAsInt(nullptr), 0);
    EXPECT_EQ(settingAsFloat(nullptr), 0.0f);
    EXPECT_EQ(settingAsString(nullptr), "");
    // A float written reads back as the same text a player would expect.
    SettingValue third = double(0.3f);
    // Widened to double the value is about 0.3000000119, so printing every digit of the double
    // would show the noise that the float never promised.
    EXPECT_EQ(settingAsString(&third), "0.3");
}

// Values edited into the file by hand: any storage class, missing or unknown type, NULL.
TEST(SqliteStore, HandEditedValuesReadSafely) {
    TempDir dir;
    std::string path = dir.file("settings.db");
    // The returned store is dropped at once, which leaves a closed file that already has the
    // settings table for the inserts below.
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
    // The blob holds the two characters "42" and is read as text, then converted like any other
    // text.
    EXPECT_EQ(s->getInt("c"), 42);
    // A NULL value counts as no setting at all, even with a type named beside it.
    EXPECT_FALSE(s->has("d"));
    EXPECT_EQ(s->getInt("d"), 0);
    EXPECT_TRUE(s->getBool("e"));
    // SQLite has no boolean storage class, so the type column is what makes this integer 1 come
    // back as a bool and not as an int64.
    EXPECT_EQ(s->entries()["e"], SettingValue(true));
    EXPECT_EQ(s->getFloat("f"), 2.5f);
    EXPECT_FALSE(s->getBool("g"));
    // Seven rows went in; the one with NULL is left out.
    EXPECT_EQ(s->entries().size(), 6u);
}

TEST(SqliteStore, ReopenShowsCommittedValuesAndTransactionsNest) {
    TempDir dir;
    // The two folders above the file do not exist yet, so opening has to create them for the store
    // to be persistent.
    std::string path = dir.file("nested/folder/settings.db");
    {
        // The block ends the store's life before the second open, so the checks after it read what
        // reached the file and not what one object remembers.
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
        // This commit closes the outer group, and only now do both writes land: the earlier one
        // merely stepped back from the inner level.
        s->commitTransaction();
        s->commitTransaction(); // unbalanced: ignored
        // A new group must still start and land after the surplus commit, which a nesting count
        // below zero would spoil.
        EXPECT_TRUE(inTransaction(*s, [&] { s->setFloat("MusicSound", 0.3f); }));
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
        // Written outside a group, so it lands by itself and is the value to fall back to.
        s->setInt("kept", 1);
        s->beginTransaction();
        s->setInt("kept", 2);
        s->setInt("half", 2);
    }
    auto s = SqliteStore::open(path);
    // The store was destroyed with its group open, so the overwrite to 2 is undone along with the
    // new key.
    EXPECT_EQ(s->getInt("kept"), 1);
    EXPECT_FALSE(s->has("half"));
}

// A process killed at any moment leaves each transaction whole or absent, and never loses one that
// had committed. The child commits generation after generation of 100 keys and reports each commit.
TEST(SqliteStore, KilledInsideTransactionsLeavesAllOrNothing) {
    TempDir dir;
    std::string path = dir.file("settings.db");
    constexpr int kKeys = 100;
    // A fixed seed repeats the same waits on each run, though the moment the kill hits still
    // depends on scheduling.
    std::mt19937 rng(12345);
    // Counts the trials whose file stands exactly at the last reported generation, meaning that
    // the kill did not fall between a commit and its report.
    int sawPartialRisk = 0;
    for (int trial = 0; trial < 25; ++trial) {
        // The parent's store from the trial before is already closed here, as it lives inside the
        // loop body. That matters because a SQLite connection must not be carried across a fork.
        testsupport::Child child([&](int report) {
            auto s = SqliteStore::open(path);
            // Each child goes on from the generation its predecessor left, so the numbers keep
            // growing over the trials.
            int gen = s->getInt("gen");
            for (;;) {
                ++gen;
                s->beginTransaction();
                s->setInt("gen", gen);
                for (int k = 0; k < kKeys; ++k)
                    s->setInt("key" + std::to_string(k), gen);
                s->commitTransaction();
                // The report follows the commit, so a number that arrives is known to be
                // committed. The reverse order could report a generation that was never saved. On
                // failure _exit ends the child without running the test program's own exit
                // handlers.
                if (write(report, &gen, sizeof gen) != sizeof gen) _exit(1);
            }
        });
        ASSERT_GE(child.pid(), 0);
        // Let a few generations commit, then kill at a random moment.
        int committed = 0, g = 0;
        // Between 1 and 5 reports are awaited. Each read blocks until one arrives, so at least one
        // commit precedes the kill.
        int wanted = 1 + int(rng() % 5);
        for (int n = 0; n < wanted && read(child.reports(), &g, sizeof g) == sizeof g; ++n)
            committed = g;
        usleep(rng() % 3000);
        int status = child.kill();
        // Reports written before the kill can still wait in the pipe. Without draining them,
        // committed would lag and the upper bound below could fail for a store that is correct.
        while (read(child.reports(), &g, sizeof g) == sizeof g)
            committed = g;
        // Death by signal shows that the child was still working and had not left through its own
        // _exit.
        ASSERT_TRUE(WIFSIGNALED(status));

        auto s = SqliteStore::open(path);
        ASSERT_TRUE(s->quarantinedPath().empty());
        int gen = s->getInt("gen");
        // Reported commits are never lost; at most the one whose report was cut off is extra.
        EXPECT_GE(gen, committed);
        // If the last report was 57, the file may hold 57 or 58: 58 means the child died after the
        // commit but before its report got out.
        EXPECT_LE(gen, committed + 1);
        if (gen == committed) ++sawPartialRisk;
        // Every key was written with the generation number in the same group, so one key at 57
        // beside gen 58 would show half a transaction.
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
                 // The inner block closes the store before the file is cut, so the rows are in the
                 // main file and no open connection sees the change.
                 auto s = SqliteStore::open(p);
                 for (int i = 0; i < 2000; ++i)
                     s->setString("key" + std::to_string(i), std::string(50, 'x'));
             }
             // The extra 100 bytes put the cut inside a page instead of on a page boundary.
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
             // Starts at the second page and spoils 40 bytes in each page from there on. The first
             // page keeps its header, so the file still passes for a SQLite database and the
             // damage shows only when its pages are checked. Replacing 40 bytes by 40 keeps the
             // length.
             for (size_t i = 4096 + 8; i < b.size(); i += 4096)
                 b.replace(i, 40, 40, '\xff');
             writeAll(p, b);
         }},
        {"foreign database",
         [](const std::string& p) {
             // A healthy SQLite file: it is turned away for the tables it holds, not for damage.
             sql(p, "CREATE TABLE scores(name TEXT, points INT);"
                    "INSERT INTO scores VALUES('ann', 3);");
         }},
        {"foreign settings table",
         [](const std::string& p) { sql(p, "CREATE TABLE settings(id INTEGER PRIMARY KEY, blob BLOB);"); }},
        // Hand-made tables that look like ours but cannot take writes: judged before anything is written
        // (no column added, no switch to write-ahead logging), so the file kept is the file found.
        {"settings table without a unique key",
         [](const std::string& p) { sql(p, "CREATE TABLE settings(key TEXT, value); INSERT INTO settings VALUES('TotalCoin', 5);"); }},
        {"settings as a view", [](const std::string& p) { sql(p, "CREATE VIEW settings AS SELECT 'TotalCoin' AS key, 5 AS value;"); }},
        {"damaged file with its log and index",
         [](const std::string& p) {
             writeAll(p, "not a database at all, but 16+ bytes");
             writeAll(p + "-wal", "the log that belongs to it");
             writeAll(p + "-shm", "its index");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = dir.file("settings.db");
        c.make(path);
        // Must be read before the open, which moves the file away from this path.
        std::string before = readAll(path);
        std::map<std::string, std::string> companions;
        // Most cases have no companion files, and then the map stays empty and the later loop
        // checks nothing.
        for (const char* side : {"-wal", "-shm"})
            if (fs::exists(path + side)) companions[side] = readAll(path + side);
        LogCapture logs;
        auto s = SqliteStore::open(path);
        ASSERT_NE(s, nullptr);
        ASSERT_FALSE(s->quarantinedPath().empty());
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the new name begins with the old path.
        EXPECT_EQ(s->quarantinedPath().rfind(path + ".damaged-", 0), 0u) << s->quarantinedPath();
        // Comparing inside EXPECT_TRUE keeps thousands of binary bytes out of the failure message.
        EXPECT_TRUE(readAll(s->quarantinedPath()) == before) << "the file moved aside was changed";
        for (const auto& [side, bytes] : companions)
            EXPECT_TRUE(readAll(s->quarantinedPath() + side) == bytes) << side << " did not go with its file";
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find(s->quarantinedPath()), std::string::npos) << logs.lines[0];
        EXPECT_TRUE(s->isPersistent());
        EXPECT_TRUE(s->entries().empty());
        s->setInt("TotalCoin", 5);
        // Closes the fresh store first, so the next open proves that the replacement is itself
        // accepted and kept the value.
        s.reset();
        auto again = SqliteStore::open(path);
        EXPECT_TRUE(again->quarantinedPath().empty());
        EXPECT_EQ(again->getInt("TotalCoin"), 5);
    }
}

TEST(SqliteStore, EmptyFileIsANewStore) {
    TempDir dir;
    std::string path = dir.file("settings.db");
    // SQLite takes a file of zero length for an empty database, so there is nothing to move aside
    // and nothing to log.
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
    // Written after the store has closed, so the value is already in the main file and the junk
    // replaces no log that was still needed.
    writeAll(path + "-wal", junk);
    writeAll(path + "-shm", junk);
    LogCapture logs;
    auto s = SqliteStore::open(path);
    EXPECT_TRUE(s->quarantinedPath().empty());
    EXPECT_EQ(s->getInt("TotalCoin"), 1234);
    // Writing and reopening show that the junk neither blocks new commits nor comes back later.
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
    // Unlike the foreign databases above, this file has a proper settings table, and further
    // tables beside it do not count against it.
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
    EXPECT_TRUE(inTransaction(*s, [&] { s->setBool("isMusicOn", true); }));
    EXPECT_EQ(s->getInt("TotalCoin"), 3);
    EXPECT_TRUE(s->getBool("isMusicOn"));
    EXPECT_EQ(s->entries().size(), 2u);
}

namespace {

// A second connection to the store, as another program would hold it; closing it frees the file.
struct OtherProgram {
    sqlite3* db = nullptr;
    // The statements leave their transaction open, so the lock lasts until release(). The checks
    // are EXPECT because ASSERT returns from the function, which a constructor does not allow.
    OtherProgram(const std::string& path, const char* statements) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
    }
    ~OtherProgram() { release(); }
    // Closing rolls back the open transaction, so the other program's update never lands. Clearing
    // the pointer lets the destructor call this again after an explicit release.
    void release() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
};

// The ways another program can hold the file: an exclusive connection, a writer in the old rollback-journal
// mode that has not committed, and a writer of the log that has not committed.
const char* const kLocks[] = {
    "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM settings;",
    "PRAGMA journal_mode=DELETE; BEGIN IMMEDIATE; UPDATE settings SET value = 1 WHERE key = 'TotalCoin';",
    "BEGIN IMMEDIATE; UPDATE settings SET value = 2 WHERE key = 'TotalCoin';",
};

// The store is closed when this returns, leaving a free file with known values for a second
// connection to lock.
std::string savedStore(const TempDir& dir) {
    std::string path = dir.file("settings.db");
    auto s = SqliteStore::open(path);
    s->setInt("TotalCoin", 4321);
    s->setBool("DressupCoin_1_6", false);
    return path;
}

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

} // namespace

// A store another program holds is not damage: it is waited for, then reported, and left exactly as it is.
TEST(SqliteStore, LockedFileIsWaitedForThenLeftAlone) {
    for (const char* lock : kLocks) {
        SCOPED_TRACE(lock);
        TempDir dir;
        const std::string path = savedStore(dir);
        OtherProgram other(path, lock);
        // Taken after the other program has its lock, because its switch of journal mode can
        // itself change the file.
        const std::string before = readAll(path);
        LogCapture logs;
        const auto start = std::chrono::steady_clock::now();
        auto s = SqliteStore::open(path, 300);
        const double waited = secondsSince(start);
        // The limit passed to open is 300 milliseconds; 0.29 leaves a little room for timer
        // rounding.
        EXPECT_GE(waited, 0.29) << "the lock was not waited for";
        EXPECT_LT(waited, 3.0) << "the wait is bounded";
        EXPECT_EQ(s->status(), StoreStatus::Locked);
        EXPECT_NE(s->statusText().find("Another program"), std::string::npos) << s->statusText();
        EXPECT_TRUE(s->quarantinedPath().empty());
        EXPECT_FALSE(s->setInt("TotalCoin", 1000)) << "a locked store takes no writes";
        EXPECT_FALSE(inTransaction(*s, [&] { s->setInt("TotalCoin", 1000); }));
        // Closing comes before the comparison, so a write made on the way out would be caught as
        // well.
        s.reset();
        EXPECT_TRUE(readAll(path) == before) << "the held file was changed";
        for (const auto& e : fs::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().string().find(".damaged-"), std::string::npos) << e.path();
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find("in use by another program"), std::string::npos) << logs.lines[0];
        other.release();
        auto again = SqliteStore::open(path);
        EXPECT_EQ(again->status(), StoreStatus::Ready);
        // Neither the other program's uncommitted 1 or 2 nor the refused 1000 may show here.
        EXPECT_EQ(again->getInt("TotalCoin"), 4321);
    }
}

TEST(SqliteStore, LockReleasedWithinTheWaitIsUsed) {
    TempDir dir;
    const std::string path = savedStore(dir);
    auto other = std::make_unique<OtherProgram>(path, kLocks[0]);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        other->release();
    });
    const auto start = std::chrono::steady_clock::now();
    // No limit is passed, so the default wait has to outlast the 400 milliseconds for which the
    // lock is held.
    auto s = SqliteStore::open(path);
    // Joined before the first check, so the thread has finished with the other connection whatever
    // the checks find.
    releaser.join();
    // The thread may begin its sleep before the clock is read, so slightly less than 0.4 seconds
    // is accepted.
    EXPECT_GE(secondsSince(start), 0.35);
    EXPECT_EQ(s->status(), StoreStatus::Ready);
    EXPECT_EQ(s->getInt("TotalCoin"), 4321);
    EXPECT_TRUE(s->setInt("TotalCoin", 4000));
}

// A group whose start finds the write lock held lands nothing, not its writes one by one; a group that
// did start and lost one write lands nothing either.
TEST(SqliteStore, GroupsAreAllOrNothingWhenTheyCannotStart) {
    TempDir dir;
    const std::string path = savedStore(dir);
    // Opened while the file is still free, so the store is Ready and only its later writes meet
    // the lock.
    auto s = SqliteStore::open(path, 200);
    ASSERT_EQ(s->status(), StoreStatus::Ready);
    {
        // The update matches no row; BEGIN IMMEDIATE alone takes the write lock.
        OtherProgram other(path, "BEGIN IMMEDIATE; UPDATE settings SET value = 7 WHERE key = 'unrelated';");
        LogCapture logs;
        EXPECT_FALSE(s->beginTransaction());
        EXPECT_FALSE(s->setInt("TotalCoin", 4221));
        EXPECT_FALSE(s->setBool("DressupCoin_1_6", true));
        // The commit is still due after a failed begin: it ends the refused group and reports the
        // failure, so the write after it counts as a single one.
        EXPECT_FALSE(s->commitTransaction());
        EXPECT_FALSE(s->setInt("TotalCoin", 1)) << "a single write waits for the lock too, then fails";
        EXPECT_FALSE(logs.lines.empty());
    }
    // Freed: nothing of the refused group landed, and the next group lands whole.
    EXPECT_EQ(s->getInt("TotalCoin"), 4321);
    EXPECT_FALSE(s->getBool("DressupCoin_1_6"));
    // The same values as in the refused group, now expected to land together.
    EXPECT_TRUE(inTransaction(*s, [&] {
        s->setInt("TotalCoin", 4221);
        s->setBool("DressupCoin_1_6", true);
    }));
    s.reset();
    auto again = SqliteStore::open(path);
    EXPECT_EQ(again->getInt("TotalCoin"), 4221);
    EXPECT_TRUE(again->getBool("DressupCoin_1_6"));
}

// What stands where the store should be is judged without opening it for reading first, so nothing
// blocks; it is left where it is and this run keeps its settings in memory.
TEST(SqliteStore, NotARegularFileIsRefusedWithoutBlocking) {
    struct Case {
        const char* name;
        const char* at; // the store itself or a companion
        // A plain function pointer is enough because these lambdas capture nothing.
        void (*make)(const std::string& p);
    };
    // Opening a FIFO for reading waits for a writer that never comes, and /dev/zero never ends, so
    // a store that read first would hang here.
    const Case cases[] = {
        {"FIFO", "", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"folder", "", [](const std::string& p) { fs::create_directory(p); }},
        {"FIFO as the log", "-wal", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"link to a device", "", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("settings.db");
        c.make(path + c.at);
        // Looks at the entry itself without following links, so the link to the device is recorded
        // as a link and can be compared as one afterwards.
        const auto kind = fs::symlink_status(path + c.at).type();
        LogCapture logs;
        auto s = SqliteStore::open(path);
        EXPECT_EQ(s->status(), StoreStatus::NotSaved);
        EXPECT_TRUE(s->quarantinedPath().empty());
        EXPECT_EQ(fs::symlink_status(path + c.at).type(), kind) << "left where it is";
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find("not a file"), std::string::npos) << logs.lines[0];
        // This differs from a locked store, which refuses writes: here there is no saved store to
        // contradict, so values are accepted for the run.
        EXPECT_TRUE(s->setInt("TotalCoin", 3)) << "the run plays on in memory";
        EXPECT_EQ(s->getInt("TotalCoin"), 3);
    }
}

TEST(StoreFaults, SqliteResultsAreToldApart) {
    EXPECT_EQ(classifySqliteError(SQLITE_OK), StoreFault::None);
    // The extended code SQLITE_CORRUPT_INDEX carries SQLITE_CORRUPT in its low byte and must land
    // in the same class as the plain code.
    for (int rc : {SQLITE_NOTADB, SQLITE_CORRUPT, SQLITE_CORRUPT_INDEX})
        EXPECT_EQ(classifySqliteError(rc), StoreFault::Damage) << rc;
    for (int rc : {SQLITE_BUSY, SQLITE_BUSY_RECOVERY, SQLITE_BUSY_SNAPSHOT, SQLITE_LOCKED})
        EXPECT_EQ(classifySqliteError(rc), StoreFault::Contention) << rc;
    // These say that the disk or the permissions failed, which proves neither damage in the file
    // nor another program holding it.
    for (int rc : {SQLITE_FULL, SQLITE_READONLY, SQLITE_IOERR_WRITE, SQLITE_IOERR_SHMSIZE, SQLITE_CANTOPEN, SQLITE_PERM})
        EXPECT_EQ(classifySqliteError(rc), StoreFault::Failure) << rc;
}
