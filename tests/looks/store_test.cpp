// The lookbook's database on real files: what goes in comes out after a reopen, the cap, and the rules it
// shares with the settings store (damage kept aside byte for byte, a locked or full store reported and
// never overwritten).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "support/looks_support.h"
#include "looks/LookStore.h"
#include "looks/Lookbook.h"

using looks::LookStore;
using looks::StoreError;
using namespace lookstest;

namespace {

std::unique_ptr<LookStore> openIn(const TempDir& dir) { return LookStore::open(looks::looksPathIn(dir.path())); }

int64_t mustSave(LookStore& s, const looks::Look& l, const std::vector<uint8_t>& card = smallPng()) {
    StoreError err;
    auto id = s.save(l, card, &err);
    EXPECT_TRUE(id) << err.message;
    return id.value_or(0);
}

size_t listed(LookStore& s) {
    StoreError err;
    auto all = s.list(&err);
    EXPECT_FALSE(err) << err.message;
    return all.size();
}

} // namespace

TEST(LookStore, WhatIsSavedComesBackAfterAReopenNewestFirst) {
    TempDir dir;
    std::vector<int64_t> ids;
    const std::vector<uint8_t> card = smallPng(720, 1280, 77);
    {
        auto s = openIn(dir);
        ASSERT_TRUE(s->isOpen()) << s->openError().message;
        for (int v = 0; v < 4; ++v) ids.push_back(mustSave(*s, sampleLook(v), card));
    }
    auto s = openIn(dir);
    StoreError err;
    auto all = s->list(&err);
    ASSERT_EQ(all.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const looks::Look& got = all[i];
        const looks::Look want = sampleLook(3 - i);
        EXPECT_EQ(got.id, ids[3 - i]);
        EXPECT_EQ(got.items, want.items);
        EXPECT_EQ(got.background, want.background);
        EXPECT_EQ(got.mode, want.mode);
        EXPECT_EQ(got.score, want.score);
        EXPECT_EQ(got.won, want.won);
        EXPECT_EQ(got.savedMs, want.savedMs);
        EXPECT_EQ(got.cardWidth, 720);
        EXPECT_EQ(got.cardHeight, 1280);
    }
    std::vector<uint8_t> back;
    ASSERT_TRUE(s->card(ids[2], &back, &err));
    EXPECT_EQ(back, card);

    // Deleting: gone for good, and a number is never given out again.
    ASSERT_TRUE(s->remove(ids[3], &err)) << err.message;
    EXPECT_FALSE(s->remove(ids[3], &err));
    EXPECT_EQ(err.kind, StoreError::Kind::NotFound);
    EXPECT_FALSE(s->find(ids[3], &err));
    EXPECT_GT(mustSave(*s, sampleLook(9)), ids[3]);
    s.reset();
    EXPECT_EQ(listed(*openIn(dir)), 4u);
}

TEST(LookStore, TheCapStopsSavingWithAClearMessageUntilALookIsDeleted) {
    TempDir dir;
    auto s = openIn(dir);
    mustSave(*s, sampleLook(0));
    {
        // The rest written the quick way, as a long-time player's file would hold them.
        Sql sql(looks::looksPathIn(dir.path()));
        ASSERT_EQ(sql.exec("BEGIN"), SQLITE_OK);
        for (int i = 1; i < LookStore::kMaxLooks; ++i)
            ASSERT_EQ(sql.exec("INSERT INTO looks(saved, mode, items, background, score, won, card) "
                               "SELECT saved, mode, items, background, score, won, card FROM looks WHERE id = 1"),
                      SQLITE_OK);
        ASSERT_EQ(sql.exec("COMMIT"), SQLITE_OK);
    }
    StoreError err;
    EXPECT_FALSE(s->save(sampleLook(1), smallPng(), &err));
    EXPECT_EQ(err.kind, StoreError::Kind::Cap);
    EXPECT_NE(err.message.find("500"), std::string::npos) << err.message;
    EXPECT_EQ(s->count(&err), LookStore::kMaxLooks);
    ASSERT_TRUE(s->remove(7, &err));
    EXPECT_TRUE(s->save(sampleLook(1), smallPng(), &err)) << err.message;
}

// Anything that is not a usable lookbook is moved aside exactly as it was, and a fresh one takes its place.
TEST(LookStore, ADamagedFileIsKeptAsideByteForByteAndAFreshOneStarted) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const std::vector<Case> cases = {
        {"text", [](const std::string& p) { writeAll(p, "my notes, not a database\n"); }},
        {"torn header", [](const std::string& p) { writeAll(p, std::string("SQLite format 3\0", 16) + std::string(300, 'x')); }},
        {"another program's tables",
         [](const std::string& p) {
             Sql sql(p);
             sql.exec("CREATE TABLE photos(name TEXT); INSERT INTO photos VALUES('beach')");
         }},
        {"a lookbook with a broken page",
         [](const std::string& p) {
             {
                 auto s = LookStore::open(p);
                 for (int v = 0; v < 30; ++v) mustSave(*s, sampleLook(v), smallPng(40, 40, uint8_t(v)));
             }
             std::string bytes = readAll(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             for (size_t i = 2 * 4096; i < 2 * 4096 + 64; ++i) bytes[i] = char(0xA5);
             writeAll(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = looks::looksPathIn(dir.path());
        c.make(path);
        // A write-ahead companion goes with it.
        writeAll(path + "-wal", "");
        const std::string before = readAll(path);
        auto s = LookStore::open(path);
        ASSERT_TRUE(s->isOpen()) << s->openError().message;
        ASSERT_FALSE(s->keptAside().empty());
        EXPECT_EQ(readAll(s->keptAside()), before);
        EXPECT_TRUE(fs::exists(s->keptAside() + "-wal"));
        EXPECT_EQ(listed(*s), 0u);
        mustSave(*s, sampleLook(1));
        s.reset();
        auto again = LookStore::open(path);
        EXPECT_TRUE(again->keptAside().empty());
        EXPECT_EQ(listed(*again), 1u);
    }
}

TEST(LookStore, ALockedStoreIsReportedAndNeverOverwritten) {
    TempDir dir;
    const std::string path = looks::looksPathIn(dir.path());
    auto s = LookStore::open(path);
    mustSave(*s, sampleLook(0));
    {
        // Another copy of the game in the middle of its own save.
        Sql other(path);
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        StoreError err;
        EXPECT_FALSE(s->save(sampleLook(1), smallPng(), &err));
        EXPECT_EQ(err.kind, StoreError::Kind::Locked);
        EXPECT_NE(err.message.find("in use"), std::string::npos) << err.message;
        EXPECT_FALSE(s->remove(1, &err));
        EXPECT_EQ(err.kind, StoreError::Kind::Locked);
        // Reading goes on meanwhile.
        EXPECT_EQ(listed(*s), 1u);
        other.exec("ROLLBACK");
    }
    EXPECT_EQ(listed(*s), 1u);
    mustSave(*s, sampleLook(1));
    s.reset();

    // Held when the game starts: reported, the file left where and as it is.
    Sql holder(path);
    ASSERT_EQ(holder.exec("PRAGMA journal_mode=DELETE"), SQLITE_OK);
    ASSERT_EQ(holder.exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"), SQLITE_OK);
    const std::string before = readAll(path);
    auto blocked = LookStore::open(path);
    EXPECT_FALSE(blocked->isOpen());
    EXPECT_EQ(blocked->openError().kind, StoreError::Kind::Locked);
    EXPECT_TRUE(blocked->keptAside().empty());
    StoreError err;
    EXPECT_FALSE(blocked->save(sampleLook(2), smallPng(), &err));
    EXPECT_EQ(err.kind, StoreError::Kind::Locked);
    EXPECT_EQ(readAll(path), before);
}

// The disk runs out in the middle of a save: reported, the looks already there untouched, and the next
// save works once there is room again.
TEST(LookStore, AFullDiskIsReportedAndLosesNothing) {
    TempDir dir;
    const std::string path = looks::looksPathIn(dir.path());
    auto s = LookStore::open(path);
    for (int v = 0; v < 3; ++v) mustSave(*s, sampleLook(v));
    // A file-size limit stands in for the full disk: the big card cannot be written.
    std::vector<uint8_t> big = smallPng();
    big.resize(big.size() + 2 * 1024 * 1024, 0);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit low = old;
    low.rlim_cur = std::max<rlim_t>(fs::file_size(path), fs::file_size(path + "-wal")) + 256 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    StoreError err;
    auto id = s->save(sampleLook(5), big, &err);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(id);
    EXPECT_EQ(err.kind, StoreError::Kind::Full) << err.message;
    EXPECT_NE(err.message.find("not saved"), std::string::npos) << err.message;
    EXPECT_EQ(listed(*s), 3u);
    mustSave(*s, sampleLook(6), big);
    s.reset();
    EXPECT_EQ(listed(*openIn(dir)), 4u);
}

TEST(LookStore, AFileFromANewerGameEditedRowsAndAFolderAreLeftAsTheyAre) {
    TempDir dir;
    const std::string path = looks::looksPathIn(dir.path());
    {
        auto s = LookStore::open(path);
        mustSave(*s, sampleLook(0));
    }
    {
        // Rows a hand put there: out of range, two exclusive outfits, a mode and a card that are not.
        Sql sql(path);
        const std::string ok20 = "'0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0'";
        ASSERT_EQ(sql.exec("INSERT INTO looks(saved, mode, items, background, score, won, card) SELECT saved, mode, "
                           "'99 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0', background, score, won, card FROM looks;"
                           "INSERT INTO looks(saved, mode, items, background, score, won, card) SELECT saved, mode, "
                           "'2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0', background, score, won, card FROM looks WHERE id=1;"
                           "INSERT INTO looks(saved, mode, items, background, score, won, card) SELECT saved, 'duet', " +
                           ok20 + ", background, score, won, card FROM looks WHERE id=1;" +
                           "INSERT INTO looks(saved, mode, items, background, score, won, card) SELECT saved, mode, " +
                           ok20 + ", 28, score, won, card FROM looks WHERE id=1;" +
                           "INSERT INTO looks(saved, mode, items, background, score, won, card) SELECT saved, mode, " +
                           ok20 + ", background, score, won, x'00' FROM looks WHERE id=1;"),
                  SQLITE_OK);
    }
    {
        auto s = LookStore::open(path);
        StoreError err;
        auto all = s->list(&err);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].id, 1);
        EXPECT_FALSE(s->find(2, &err));
        EXPECT_EQ(err.kind, StoreError::Kind::NotFound);
        // Such a row can still be deleted.
        EXPECT_TRUE(s->remove(2, &err)) << err.message;
    }
    {
        Sql sql(path);
        sql.exec("PRAGMA user_version = 7");
    }
    const std::string before = readAll(path);
    auto s = LookStore::open(path);
    EXPECT_FALSE(s->isOpen());
    EXPECT_NE(s->openError().message.find("newer"), std::string::npos) << s->openError().message;
    EXPECT_TRUE(s->keptAside().empty());
    EXPECT_EQ(readAll(path), before);

    // A folder where the file belongs.
    TempDir other;
    fs::create_directory(looks::looksPathIn(other.path()));
    auto folder = LookStore::open(looks::looksPathIn(other.path()));
    EXPECT_FALSE(folder->isOpen());
    EXPECT_NE(folder->openError().message.find("folder"), std::string::npos) << folder->openError().message;
    EXPECT_TRUE(fs::is_directory(looks::looksPathIn(other.path())));
}

// The window's lookbook opens with the game: held by another copy then, it is tried again at the next use.
TEST(LookStore, ALookbookHeldAtTheStartIsOpenedOnceItIsFree) {
    TempDir dir;
    const std::string path = looks::looksPathIn(dir.path());
    LookStore::open(path).reset();
    auto holder = std::make_unique<Sql>(path);
    ASSERT_EQ(holder->exec("PRAGMA journal_mode=DELETE"), SQLITE_OK);
    ASSERT_EQ(holder->exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"), SQLITE_OK);
    looks::Lookbook book(dir.path());
    EXPECT_FALSE(book.store().isOpen());
    holder.reset();
    ASSERT_TRUE(book.store().isOpen());
    EXPECT_EQ(listed(book.store()), 0u);
}
