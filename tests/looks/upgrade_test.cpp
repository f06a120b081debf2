// A lookbook written before looks kept colours (schema 1, a real file saved by that game) brought up to
// date: every look and card kept, the copy gone once the change commits, a failure and a kill in the
// middle leaving a file that opens with every look; the new fields round trip through save, reopen and
// the command line.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>

#include "support/child.h"
#include "support/looks_support.h"
#include "support/program.h"
#include "looks/LookStore.h"

using looks::LookStore;
using looks::StoreError;
using namespace lookstest;

namespace {

const std::string kFixture = std::string(LOOKBOOK_LOOKS_FIXTURES) + "/looks-schema1.sqlite";

// The fixture's looks as that game saved them (looks 1 and 3; look 2 was deleted).
struct Row {
    int64_t id;
    std::string items;
    long long score;  // -1: null
    std::string card;
};

std::vector<Row> rowsOf(const std::string& path) {
    Sql sql(path);
    std::vector<Row> out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(sql.db, "SELECT id, items, ifnull(score, -1), card FROM looks ORDER BY id DESC", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(st, 0), reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                       sqlite3_column_int64(st, 2),
                       std::string(static_cast<const char*>(sqlite3_column_blob(st, 3)), size_t(sqlite3_column_bytes(st, 3)))});
    sqlite3_finalize(st);
    return out;
}

long long schemaOf(const std::string& path) { return Sql(path).one("PRAGMA user_version"); }

std::string itemsText(const looks::Look& l) {
    std::string out;
    for (int c = 1; c <= looks::kCategories; ++c) out += (c > 1 ? " " : "") + std::to_string(l.items[c]);
    return out;
}

// Every look of the fixture is in `s`, in its own colours, with its card byte for byte.
void expectTheFixturesLooks(LookStore& s, const std::vector<Row>& want) {
    StoreError err;
    auto all = s.list(&err);
    ASSERT_FALSE(err) << err.message;
    ASSERT_EQ(all.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("look " + std::to_string(want[i].id));
        EXPECT_EQ(all[i].id, want[i].id);
        EXPECT_EQ(itemsText(all[i]), want[i].items);
        EXPECT_EQ(all[i].score.value_or(-1), want[i].score);
        EXPECT_EQ(all[i].colours, (std::array<int, looks::kCategories + 1>{})) << "its own colours";
        EXPECT_EQ(all[i].skin, 0);
        EXPECT_FALSE(all[i].brief || all[i].stars || all[i].ribbon != looks::Ribbon::None);
        std::vector<uint8_t> png;
        ASSERT_TRUE(s.card(want[i].id, &png, &err)) << err.message;
        EXPECT_EQ(std::string(png.begin(), png.end()), want[i].card);
    }
}

// A look restyled and saved after a show.
looks::Look restyled() {
    looks::Look l = sampleLook(2);
    l.colours[3] = 17;
    l.colours[4] = 30;
    l.colours[12] = 5;
    l.skin = 6;
    l.brief = 12;
    l.stars = 4.26;
    l.ribbon = looks::Ribbon::Silver;
    return l;
}

} // namespace

TEST(LookUpgrade, ASchemaOneFileKeepsEveryLookAndGainsColoursSkinAndChallenges) {
    TempDir work, data;
    const std::string path = looks::looksPathIn(data.path());
    fs::copy_file(kFixture, path);
    const std::vector<Row> want = rowsOf(kFixture);
    ASSERT_EQ(want.size(), 2u);
    ASSERT_EQ(schemaOf(path), 1);

    // Read only (`lookbook looks`): read as it is, nothing written.
    {
        auto s = LookStore::open(path, LookStore::Access::ReadOnly);
        ASSERT_TRUE(s->isOpen()) << s->openError().message;
        expectTheFixturesLooks(*s, want);
    }
    EXPECT_EQ(readAll(path), readAll(kFixture));

    // The game's open brings it up to date; the copy it kept is gone once the change committed.
    {
        auto s = LookStore::open(path);
        ASSERT_TRUE(s->isOpen() && s->writable()) << s->openError().message;
        EXPECT_TRUE(s->keptAside().empty());
        expectTheFixturesLooks(*s, want);
        StoreError err;
        auto id = s->save(restyled(), smallPng(), &err);
        ASSERT_TRUE(id) << err.message;
        EXPECT_EQ(*id, 4) << "look numbers go on from the old file's, never reused";
    }
    EXPECT_EQ(schemaOf(path), 2);
    EXPECT_FALSE(fs::exists(looks::upgradeCopyOf(path)));

    // After a restart, and from the command line: the colours, skin and the show's result as saved.
    auto s = LookStore::open(path);
    StoreError err;
    auto back = s->find(4, &err);
    ASSERT_TRUE(back) << err.message;
    EXPECT_EQ(back->colours, restyled().colours);
    EXPECT_EQ(back->skin, 6);
    EXPECT_EQ(back->brief, 12);
    EXPECT_EQ(back->stars, 4.3) << "stars keep one decimal";
    EXPECT_EQ(back->ribbon, looks::Ribbon::Silver);
    s.reset();
    const program::Result r = program::run({LOOKBOOK_BIN, "looks", "--data-dir", data.path()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto listed = nlohmann::json::parse(r.out)["looks"];
    ASSERT_EQ(listed.size(), 3u);
    std::vector<int> colours(20, 0);
    colours[2] = 17, colours[3] = 30, colours[11] = 5;
    EXPECT_EQ(listed[0]["colours"], nlohmann::json(colours));
    EXPECT_EQ(listed[0]["skin"], 6);
    EXPECT_EQ(listed[0]["brief"], 12);
    EXPECT_EQ(listed[0]["stars"], 4.3);
    EXPECT_EQ(listed[0]["ribbon"], "silver");
    EXPECT_EQ(listed[1]["colours"], nlohmann::json(std::vector<int>(20, 0)));
    EXPECT_TRUE(listed[1]["brief"].is_null() && listed[1]["stars"].is_null() && listed[1]["ribbon"].is_null());
}

// The disk fills while the copy is made: the file is left exactly as it was, its looks are still shown,
// and the next open with room upgrades it.
TEST(LookUpgrade, AFailedUpgradeLeavesTheFileAsItWas) {
    TempDir data;
    const std::string path = looks::looksPathIn(data.path());
    fs::copy_file(kFixture, path);
    testsupport::Child c([&](int report) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit l{};
        getrlimit(RLIMIT_FSIZE, &l);
        l.rlim_cur = 128 * 1024;  // the log and its index fit, the copy does not
        setrlimit(RLIMIT_FSIZE, &l);
        auto s = LookStore::open(path);
        StoreError err;
        const std::string seen = std::to_string(s->list(&err).size()) + " " + (s->writable() ? "writable" : s->readOnlyReason());
        if (write(report, seen.data(), seen.size()) < 0) _exit(1);
    });
    ASSERT_GT(c.pid(), 0);
    char buf[128] = {};
    const ssize_t n = read(c.reports(), buf, sizeof buf - 1);
    EXPECT_EQ(WEXITSTATUS(c.reap()), 0);
    EXPECT_EQ(std::string(buf, size_t(std::max<ssize_t>(n, 0))), "2 the disk is full");
    EXPECT_EQ(readAll(path), readAll(kFixture));
    EXPECT_FALSE(fs::exists(looks::upgradeCopyOf(path)));
    EXPECT_TRUE(quality::filesStartingWith(data.path(), "looks.sqlite.damaged").empty());

    auto s = LookStore::open(path);
    ASSERT_TRUE(s->writable()) << s->readOnlyNote();
    expectTheFixturesLooks(*s, rowsOf(kFixture));
}

// Killed at random moments of the upgrade (before the copy, during it, inside the change, after the
// commit): every time, the next open finds every look, upgrades, and leaves no copy behind.
TEST(LookUpgrade, AKillDuringTheUpgradeLosesNothing) {
    TempDir data;
    const std::string path = looks::looksPathIn(data.path());
    const std::vector<Row> want = rowsOf(kFixture);
    auto fresh = [&] {
        for (const char* c : {"", "-wal", "-shm"}) fs::remove(path + c);
        fs::copy_file(kFixture, path);
    };
    // How long an upgrade takes here, from the moment the child says it starts.
    auto upgradeIn = [&](int killAfterUs) {
        testsupport::Child c([&](int report) {
            if (write(report, "s", 1) != 1) _exit(1);
            LookStore::open(path);
            if (write(report, "d", 1) != 1) _exit(1);
        });
        char b = 0;
        EXPECT_EQ(read(c.reports(), &b, 1), 1);
        const auto t0 = std::chrono::steady_clock::now();
        if (killAfterUs < 0) {
            EXPECT_EQ(read(c.reports(), &b, 1), 1);
            c.reap();
            return int(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());
        }
        usleep(useconds_t(killAfterUs));
        c.kill();
        return 0;
    };
    fresh();
    const int took = std::max(upgradeIn(-1), 200);
    ASSERT_EQ(schemaOf(path), 2);
    std::mt19937 rng(20270102);
    int inside = 0;
    for (int run = 0; run < 24; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        fresh();
        upgradeIn(std::uniform_int_distribution<int>(0, took)(rng));
        if (fs::exists(looks::upgradeCopyOf(path))) ++inside;
        auto s = LookStore::open(path);
        ASSERT_TRUE(s->isOpen() && s->writable()) << s->openError().message;
        EXPECT_TRUE(s->keptAside().empty());
        expectTheFixturesLooks(*s, want);
        s.reset();
        EXPECT_EQ(schemaOf(path), 2);
        EXPECT_FALSE(fs::exists(looks::upgradeCopyOf(path)));
    }
    EXPECT_GT(inside, 0) << "some kills came while the copy was kept";
}

// The file itself damaged while the upgrade's copy is still there: the damaged file is kept aside and
// the copy, with every look, takes its place.
TEST(LookUpgrade, TheCopyReplacesAFileDamagedBeforeTheUpgradeEnded) {
    TempDir data;
    const std::string path = looks::looksPathIn(data.path());
    writeAll(path, "not a lookbook at all");
    fs::copy_file(kFixture, looks::upgradeCopyOf(path));
    auto s = LookStore::open(path);
    ASSERT_TRUE(s->isOpen() && s->writable()) << s->openError().message;
    ASSERT_FALSE(s->keptAside().empty());
    EXPECT_EQ(readAll(s->keptAside()), "not a lookbook at all");
    expectTheFixturesLooks(*s, rowsOf(kFixture));
    s.reset();
    EXPECT_EQ(schemaOf(path), 2);
    EXPECT_FALSE(fs::exists(looks::upgradeCopyOf(path)));
}
