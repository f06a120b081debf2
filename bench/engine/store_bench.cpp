// The settings store's write costs. The first launch writes 600 item keys one by one, each committed on
// its own (the game flushes after every write); target: 600 single commits in 30 ms or less.
//
// Durability: WAL with synchronous=NORMAL. A commit is in the write-ahead log when the setter returns,
// so a killed or crashed game process loses nothing it earned; only an operating-system crash or power
// cut can lose the last commits before the next sync (never tear the file). FULL would sync the disk on
// every commit: the FULL figure below shows what that costs per write on this disk, beside one fsync.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/Format.h"
#include "store/SettingsStore.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace stage;

namespace {

// Beside the benchmark program (the build folder), so that the figures are for the disk the project
// lives on rather than a memory file system, and nothing is left in the source tree.
struct Folder : testsupport::TempDir {
    Folder() : TempDir("store-bench", besideProgram()) {}
    static fs::path besideProgram() {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : exe.parent_path();
    }
};

std::vector<std::string> itemKeys() {
    std::vector<std::string> keys;
    for (int c = 1; c <= 20; ++c)
        for (int i = 1; i <= 30; ++i)
            keys.push_back(format("DressupCoin_%d_%d", c, i));
    return keys;
}

} // namespace

static void BM_Store600SingleCommits(benchmark::State& state) {
    Folder f;
    auto store = SqliteStore::open(f.file("settings.db"));
    auto keys = itemKeys();
    bool v = false;
    for (auto _ : state) {
        v = !v;
        for (size_t i = 0; i < keys.size(); ++i) {
            store->setBool(keys[i], v ? i % 30 < 5 : i % 30 >= 5);
            store->flush();
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(keys.size()));
}
BENCHMARK(BM_Store600SingleCommits)->Unit(benchmark::kMillisecond);

static void BM_Store600InOneTransaction(benchmark::State& state) {
    Folder f;
    auto store = SqliteStore::open(f.file("settings.db"));
    auto keys = itemKeys();
    bool v = false;
    for (auto _ : state) {
        v = !v;
        const bool stored = inTransaction(*store, [&] {
            for (size_t i = 0; i < keys.size(); ++i)
                store->setBool(keys[i], v ? i % 30 < 5 : i % 30 >= 5);
        });
        if (!stored) {
            state.SkipWithError("the store refused the transaction");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(keys.size()));
}
BENCHMARK(BM_Store600InOneTransaction)->Unit(benchmark::kMillisecond);

// What synchronous=FULL would cost: the same 600 single commits, each synced to disk.
static void BM_Store600SingleCommitsFullSync(benchmark::State& state) {
    Folder f;
    sqlite3* db = nullptr;
    sqlite3_open(f.file("full.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value, type TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings VALUES(?1, ?2, 'bool') ON CONFLICT(key) DO UPDATE SET value = "
                       "excluded.value",
                       -1, &put, nullptr);
    auto keys = itemKeys();
    int v = 0;
    for (auto _ : state) {
        v = !v;
        for (const auto& k : keys) {
            sqlite3_bind_text(put, 1, k.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(put, 2, v);
            sqlite3_step(put);
            sqlite3_reset(put);
        }
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * int64_t(keys.size()));
}
BENCHMARK(BM_Store600SingleCommitsFullSync)->Unit(benchmark::kMillisecond);

// One fsync of a small file on the same disk, the unit any durable-per-write scheme pays.
static void BM_OneFsync(benchmark::State& state) {
    Folder f;
    int fd = ::open(f.file("sync.bin").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    char byte = 0;
    for (auto _ : state) {
        if (::write(fd, &byte, 1) != 1) state.SkipWithError("write failed");
        ::fsync(fd);
        ++byte;
    }
    ::close(fd);
}
BENCHMARK(BM_OneFsync)->Unit(benchmark::kMicrosecond);
