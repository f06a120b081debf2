// Damaged and hand-edited settings stores, played through: the game starts, a file it cannot use is
// kept aside untouched, and random play afterwards keeps every rule of the soak.
#include <sqlite3.h>

#include <random>

#include "support/quality_support.h"

using namespace quality;

namespace {

// A store as a first launch leaves it.
void firstLaunch(const std::string& dir) {
    // The harness is a local, so it is gone before this returns, and the damage cases touch the
    // store file only afterwards.
    HarnessOptions o;
    o.dataDir = dir;
    GameHarness h(o);
    h.launch();
    h.wait(1);
}

std::string randomBytes(size_t n, unsigned seed) {
    // The standard fixes the output of mt19937 for a given seed, so each case writes the same junk
    // on every run and a failure can be repeated.
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = char(rng() & 0xff);
    return s;
}

// Runs every statement in the schema string, so a table and its row come from one call. The result
// is a sound SQLite file whose content is not the game's. It returns void because the ASSERT
// macros need that.
void foreignDatabase(const std::string& path, const char* schema) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// One way to spoil a store. `make` gets the data folder as well as the store path because some
// cases need a real first launch there before they damage its file. It is a plain function
// pointer, so the lambdas in the table can capture nothing.
struct Damage {
    const char* name;
    void (*make)(const std::string& dir, const std::string& store);
};

const Damage kDamages[] = {
    {"truncated",
     [](const std::string& dir, const std::string& store) {
         firstLaunch(dir);
         std::string bytes = readAll(store);
         ASSERT_GT(bytes.size(), 8192u);
         // SQLite may replay pages from a leftover write-ahead log, so the side files go and the
         // cut file stands alone.
         for (const char* side : {"-wal", "-shm"}) fs::remove(store + side);
         // The extra 100 bytes make the cut fall inside a page: a file of 20480 bytes keeps 10340,
         // which is two pages of 4096 and part of a third.
         writeAll(store, bytes.substr(0, bytes.size() / 2 + 100));
     }},
    {"random_bytes", [](const std::string&, const std::string& store) { writeAll(store, randomBytes(65536, 1)); }},
    {"header_then_garbage",
     [](const std::string&, const std::string& store) {
         // The length 16 is given because the header string ends in a zero byte that counts;
         // without it the string would stop at 15 characters.
         writeAll(store, std::string("SQLite format 3\0", 16) + randomBytes(8192, 2));
     }},
    {"pages_overwritten",
     [](const std::string& dir, const std::string& store) {
         firstLaunch(dir);
         for (const char* side : {"-wal", "-shm"}) fs::remove(store + side);
         std::string bytes = readAll(store);
         ASSERT_GT(bytes.size(), 8192u);
         std::string junk = randomBytes(bytes.size() - 4096, 3);
         // The first 4096 bytes, with the file header, stay good and the length is unchanged:
         // 12288 bytes become 4096 kept and 8192 of junk. The damage shows only past the start of
         // the file.
         writeAll(store, bytes.substr(0, 4096) + junk);
     }},
    {"foreign_database",
     [](const std::string&, const std::string& store) {
         foreignDatabase(store, "CREATE TABLE people(name TEXT, age INT); INSERT INTO people VALUES('ann', 7);");
     }},
    {"settings_table_of_another_shape",
     [](const std::string&, const std::string& store) {
         foreignDatabase(store, "CREATE TABLE settings(a, b); INSERT INTO settings VALUES(1, 2);");
     }},
    // Shaped like ours but unusable: judged before anything is written, so the copy kept is the file found.
    {"settings_without_a_unique_key",
     [](const std::string&, const std::string& store) {
         // The 4321 coins are a marker: a game that took this table over would not show the 1000
         // the test expects.
         foreignDatabase(store, "CREATE TABLE settings(key TEXT, value); INSERT INTO settings VALUES('TotalCoin', 4321);");
     }},
    {"settings_as_a_view",
     [](const std::string&, const std::string& store) {
         // A view answers the same reads as the table would, but SQLite refuses plain writes to
         // it.
         foreignDatabase(store, "CREATE VIEW settings AS SELECT 'TotalCoin' AS key, 4321 AS value;");
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the type
// it prints.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedStore : public ::testing::TestWithParam<Damage> {};

} // namespace

TEST_P(DamagedStore, IsKeptAsideAndAFreshGamePlays) {
    TempDir dir;
    const std::string store = storePathIn(dir.path());
    // Several cases write the store directly without a launch, so its folder has to exist first.
    fs::create_directories(fs::path(store).parent_path());
    GetParam().make(dir.path(), store);
    // Taken after the damage and before the game starts, as the reference for the copy kept aside.
    const std::string damaged = readAll(store);
    {
        // The inner block ends the harness before the folder is listed and the store is opened
        // again.
        HarnessOptions o;
        o.dataDir = dir.path();
        GameHarness h(o);
        ASSERT_TRUE(h.launch());
        h.wait(1);
        EXPECT_FALSE(h.sceneName().empty());
        EXPECT_EQ(TotalCoin, 1000) << "a fresh store gets the first-launch defaults";
        EXPECT_EQ(h.store().getInt("TotalCoin"), 1000);
        EXPECT_TRUE(h.store().getBool("DressupCoin_20_5"));
    }
    auto aside = filesStartingWith(fs::path(store).parent_path().string(), fs::path(store).filename().string() + ".damaged-");
    ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept aside";
    // Compared inside EXPECT_TRUE so that a mismatch does not print two binary files.
    EXPECT_TRUE(readAll(aside[0]) == damaged) << "and kept as it was found";
    // Reopening the fresh store moves nothing more aside.
    play(dir.path(), {}, 240);
    // A second file here would mean that the fresh store was itself rejected on a later start.
    EXPECT_EQ(filesStartingWith(fs::path(store).parent_path().string(), fs::path(store).filename().string() + ".damaged-").size(), 1u);
}

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Quality, DamagedStore, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct Edit {
    const char* name;
    std::vector<std::string> sets;  // `set` lines written after a first launch, before a restart
};

// Several cases sit at arithmetic edges. In games_negative, -2147483648 divided by -1 is
// 2147483648, one more than an int holds; score_sum_huge_no_games pairs a large sum with a count
// of zero.
const Edit kEdits[] = {
    {"coins_as_text", {"set TotalCoin text lots of coins"}},
    {"coins_as_huge_float", {"set TotalCoin float 1e30"}},
    {"coins_at_the_int_limit", {"set TotalCoin int 2147483647"}},
    {"coins_just_below_the_limit", {"set TotalCoin int 2147483600"}},
    {"coins_negative", {"set TotalCoin int -50"}},
    {"coins_at_the_lowest_int", {"set TotalCoin int -2147483648"}},
    {"level_huge", {"set CurrentLevel int 2147483647"}},
    {"level_negative", {"set CurrentLevel int -3"}},
    {"avatar_zero", {"set AvatarSelected int 0"}},
    {"avatar_above_range", {"set AvatarSelected int 99"}},
    {"avatar_negative", {"set AvatarSelected int -7"}},
    {"tag_above_range", {"set AvatarTagSelected int 500"}},
    {"tag_negative", {"set AvatarTagSelected int -1"}},
    {"battle_wins_at_the_limit", {"set countBattleWin int 2147483647", "set MultiPlayerGamePlay int 2147483647"}},
    {"battle_wins_negative", {"set countBattleWin int -12", "set First3TimeMyAvatarWin int -100"}},
    {"score_sum_huge_no_games", {"set AverageScoreCount int 2147483647", "set SingalPlayerGamePlay int 0"}},
    {"games_negative", {"set SingalPlayerGamePlay int -1", "set AverageScoreCount int -2147483648"}},
    {"games_at_the_limit",
     {"set SingalPlayerGamePlay int 2147483647", "set SingalPlayerEarnCoin int 2147483647",
      "set MultiPlayerEarnCoin int 2147483647"}},
    {"player_number_as_text", {"set UserUd text nobody"}},
    {"volumes_out_of_range", {"set MusicSound float -5", "set SFXSound float 1e30"}},
    {"volumes_not_numbers", {"set MusicSound text loud", "set SFXSound text NaN"}},
    {"ad_spacing_lowest", {"set SECOND_AFTER_AD int -2147483648"}},
    {"banner_pause_unreadable",
     {"set isAdmobEnable bool false", "set nextAdmobTime text 99999999999999999999999",
      "set nextAdmobSeconds text -5"}},
    {"switches_as_text", {"set isAdmobEnable text maybe", "set isMusicOn int 7", "set IsVideoComplated float 0.5"}},
    {"item_keys_of_other_types", {"set DressupCoin_1_6 text yes", "set DressupCoin_3_2 int 7", "set DressupCoin_12_8 float 2"}},
};

void PrintTo(const Edit& e, std::ostream* os) { *os << e.name; }

class EditedStore : public ::testing::TestWithParam<Edit> {};

} // namespace

TEST_P(EditedStore, StartsAndPlaysByTheRules) {
    TempDir dir;
    // The edits follow a completed first launch, so they replace its defaults, and the restart
    // makes the game load them. A case with two edits gives five lines: launch, wait, both sets,
    // restart.
    std::vector<std::string> prelude = {"launch", "wait 1"};
    for (const auto& s : GetParam().sets) prelude.push_back(s);
    prelude.push_back("restart");
    SoakResult r = play(dir.path(), prelude, 420, 11);
    // Keeps a run that ended almost at once from passing.
    EXPECT_GT(r.steps, 50u);
}

INSTANTIATE_TEST_SUITE_P(Quality, EditedStore, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// Coins and counters edited to just below the int limit: what the game adds stops at the limit instead
// of wrapping to a negative balance.
TEST(EditedStoreLimits, CoinsAndCountersStopAtTheIntLimit) {
    TempDir dir;
    std::vector<std::string> prelude = {"launch", "wait 1"};
    // These start 47 below the limit, so a single gain of 100 would pass it.
    for (const char* k : {"TotalCoin", "SingalPlayerEarnCoin", "MultiPlayerEarnCoin"})
        prelude.push_back(std::string("set ") + k + " int 2147483600");
    // Already at the limit, so the very next increment is the one that must not wrap.
    for (const char* k : {"SingalPlayerGamePlay", "countBattleWin", "MultiPlayerGamePlay", "First3TimeMyAvatarWin"})
        prelude.push_back(std::string("set ") + k + " int 2147483647");
    prelude.push_back("set AverageScoreCount int 2147483640");
    prelude.push_back("restart");
    // The level screen's coin video earns 100 coins for certain; random play follows.
    const std::vector<std::string> earn = {"wait 9",
                                           "tappic play_button_lumivo.png",
                                           "wait 3",
                                           "tappic MS_Play.png",
                                           "wait 4",
                                           "tappic Coin_PanleAddBtn.png",
                                           "wait 2",
                                           "tappic TimeUPPopupWatchVideoBtn.png",
                                           "wait 1",
                                           "xpromo reward-earned",
                                           "wait 2"};
    SoakResult r = play(dir.path(), prelude, 300, 4, earn);
    EXPECT_GT(r.videoCoins + r.continues, 0) << "the run earned nothing, so it proves nothing";
    auto store = stage::SqliteStore::open(storePathIn(dir.path()));
    // The bound is 2147482350, below the starting balance because random play can also spend. A
    // wrapped 2147483600 + 100 would be -2147483596 and fail clearly.
    EXPECT_GE(store->getInt("TotalCoin"), 2147483600 - 1250);
}
