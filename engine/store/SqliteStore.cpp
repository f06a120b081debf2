// The settings store on SQLite. The file belongs to the player and may be damaged, truncated, replaced by
// hand, held by another program or sitting on a full or read-only disk, so every step of opening is checked
// and every failure is told apart (SettingsStore.h): only damage moves a file aside, intact, never deleted.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "../base/Files.h"
#include "../base/Format.h"
#include "../base/Log.h"
#include "KeepAside.h"
#include "SettingsStore.h"

namespace stage {

namespace fs = std::filesystem;

namespace {

// The type column keeps what the caller wrote: SQLite alone cannot tell a bool from an int.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value, type TEXT)";

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

// Reads one row's value as the caller wrote it; false for NULL (treated as missing).
bool columnValue(sqlite3_stmt* st, int valueCol, int typeCol, SettingValue* out) {
    int storage = sqlite3_column_type(st, valueCol);
    const unsigned char* t = sqlite3_column_text(st, typeCol);
    std::string type = t ? reinterpret_cast<const char*>(t) : "";
    switch (storage) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER: {
        int64_t i = sqlite3_column_int64(st, valueCol);
        if (type == "bool")
            *out = i != 0;
        else
            *out = i;
        return true;
    }
    case SQLITE_FLOAT:
        *out = sqlite3_column_double(st, valueCol);
        return true;
    default: { // TEXT, or a BLOB put there by hand: its bytes as text
        const void* p = storage == SQLITE_BLOB ? sqlite3_column_blob(st, valueCol)
                                               : static_cast<const void*>(sqlite3_column_text(st, valueCol));
        int n = sqlite3_column_bytes(st, valueCol);
        *out = std::string(p ? static_cast<const char*>(p) : "", p ? size_t(n) : 0);
        return true;
    }
    }
}

struct Outcome {
    StoreFault fault = StoreFault::None;
    std::string why;
    bool ok() const { return fault == StoreFault::None; }
};

using SteadyClock = std::chrono::steady_clock;

} // namespace

struct SqliteStore::Impl {
    enum class Tx { None, Open, Doomed };
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    int depth = 0; // nested beginTransaction calls
    Tx tx = Tx::None;
    StoreStatus status = StoreStatus::Ready;
    std::string statusText;
    int budgetMs = kStoreBusyBudgetMs;
    mutable SteadyClock::time_point deadline;
    mutable int errorsLogged = 0;

    ~Impl() { close(); }
    void close() {
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        get = put = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    // Every wait for a lock shares one deadline per operation (or per open), so that the whole wait stays
    // bounded however SQLite splits it.
    void arm() const { deadline = SteadyClock::now() + std::chrono::milliseconds(budgetMs); }
    // Sleeps a little longer each time; false once the deadline has passed.
    bool backoff(int attempt) const {
        auto now = SteadyClock::now();
        if (now >= deadline) return false;
        auto step = std::chrono::milliseconds(std::min(100, 1 << std::min(attempt, 7)));
        std::this_thread::sleep_for(std::min<SteadyClock::duration>(step, deadline - now));
        return true;
    }
    static int onBusy(void* self, int attempt) { return static_cast<Impl*>(self)->backoff(attempt) ? 1 : 0; }

    // Runs `step` until it gives something other than contention or the deadline passes. SQLite calls the
    // busy handler for most waits; a few (a log being recovered, a snapshot gone stale) come back at once.
    template <class Step> int retrying(Step step) const {
        int rc = step();
        for (int attempt = 0; classifySqliteError(rc) == StoreFault::Contention && backoff(attempt + 4); ++attempt)
            rc = step();
        return rc;
    }

    // Runtime failures (disk full, a lock held too long) must not flood the log.
    void report(const char* what, int rc) const {
        if (errorsLogged >= 5) return;
        ++errorsLogged;
        log("settings store: %s failed: %s%s", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc),
            errorsLogged == 5 ? " (further failures are not logged)" : "");
    }

    int exec(const char* sql) {
        if (!db) return SQLITE_MISUSE;
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }

    Outcome fault(int rc) const {
        return {classifySqliteError(rc) == StoreFault::None ? StoreFault::Failure : classifySqliteError(rc),
                db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    }

    // Opens `path` and makes sure it is a usable settings database; on failure the connection is closed
    // and the outcome says how it failed.
    Outcome openAndCheck(const std::string& path, bool memory = false) {
        if (!memory) {
            for (const char* suffix : {"", "-wal", "-shm"}) {
                std::string kind = notARegularFile(path + suffix);
                if (!kind.empty()) return {StoreFault::Failure, path + suffix + " is " + kind + ", not a file"};
            }
            if (!hasDatabaseMagic(path)) return {StoreFault::Damage, "not a settings database"};
        }
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            Outcome o = fault(rc);
            close();
            return o;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_handler(db, onBusy, this);
        Outcome o = checkFile(memory);
        if (!o.ok()) close();
        return o;
    }

    // Nothing here writes to the file before it is known to be a usable settings store, so that a file
    // moved aside is exactly what was found.
    Outcome checkFile(bool memory) {
        {
            Stmt st;
            int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st.s, nullptr);
            if (rc != SQLITE_OK) return fault(rc);
            rc = sqlite3_step(st.s);
            if (rc != SQLITE_ROW) return fault(sqlite3_extended_errcode(db));
            const unsigned char* r = sqlite3_column_text(st.s, 0);
            if (!r || std::strcmp(reinterpret_cast<const char*>(r), "ok") != 0) {
                // The first problem is enough to say; the check lists every damaged page.
                std::string first = r ? reinterpret_cast<const char*>(r) : "?";
                if (size_t nl = first.find('\n', first.find("***") == 0 ? first.find('\n') + 1 : 0);
                    nl != std::string::npos)
                    first = first.substr(0, nl);
                if (first.size() > 120) first.resize(120);
                return {StoreFault::Damage, "damaged: " + first};
            }
        }
        // Tables of some other program and no settings table of ours: not our file. It is moved aside
        // untouched rather than written into, so whatever it holds stays exactly as it was.
        int tables = 0;
        std::string settingsKind;
        {
            Stmt st;
            int rc = sqlite3_prepare_v2(db, "SELECT name, type FROM sqlite_master WHERE type IN ('table','view')",
                                        -1, &st.s, nullptr);
            if (rc != SQLITE_OK) return fault(rc);
            while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
                ++tables;
                const unsigned char* n = sqlite3_column_text(st.s, 0);
                const unsigned char* t = sqlite3_column_text(st.s, 1);
                if (n && t && std::strcmp(reinterpret_cast<const char*>(n), "settings") == 0)
                    settingsKind = reinterpret_cast<const char*>(t);
            }
            if (rc != SQLITE_DONE) return fault(sqlite3_extended_errcode(db));
        }
        bool hasType = false;
        if (settingsKind == "view") return {StoreFault::Damage, "its settings are a view, not a table"};
        if (settingsKind == "table") {
            bool hasKey = false, hasValue = false;
            Stmt st;
            int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &st.s, nullptr);
            if (rc != SQLITE_OK) return fault(rc);
            while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
                const unsigned char* c = sqlite3_column_text(st.s, 1);
                std::string col = c ? reinterpret_cast<const char*>(c) : "";
                if (col == "key") hasKey = true;
                if (col == "value") hasValue = true;
                if (col == "type") hasType = true;
            }
            if (rc != SQLITE_DONE) return fault(sqlite3_extended_errcode(db));
            if (!hasKey || !hasValue) return {StoreFault::Damage, "its settings table is not ours"};
            // Writes need a unique key; compiling the write (without running it) tells, and writes nothing.
            Stmt probe;
            rc = sqlite3_prepare_v2(db,
                                    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                    -1, &probe.s, nullptr);
            if ((rc & 0xff) == SQLITE_ERROR)
                return {StoreFault::Damage, std::string("its settings table cannot be used: ") + sqlite3_errmsg(db)};
            if (rc != SQLITE_OK) return fault(rc);
        } else if (tables > 0) {
            return {StoreFault::Damage, "it holds another program's tables"};
        }
        // Only now, with the file judged to be ours, may anything be written to it.
        if (settingsKind.empty()) {
            if (int rc = exec(kSchema); rc != SQLITE_OK) return fault(rc);
        } else if (!hasType) {
            // A key-value table without the type column still reads (by storage class); adding the column
            // changes nothing that is there.
            if (int rc = exec("ALTER TABLE settings ADD COLUMN type TEXT"); rc != SQLITE_OK) return fault(rc);
        }
        {
            Stmt st;
            int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st.s, nullptr);
            if (rc != SQLITE_OK) return fault(rc);
            if (sqlite3_step(st.s) != SQLITE_ROW) return fault(sqlite3_extended_errcode(db));
            const unsigned char* mode = sqlite3_column_text(st.s, 0);
            if (!mode || std::strcmp(reinterpret_cast<const char*>(mode), memory ? "memory" : "wal") != 0)
                return {StoreFault::Failure, "cannot use write-ahead logging"};
        }
        if (int rc = exec("PRAGMA synchronous=NORMAL"); rc != SQLITE_OK) return fault(rc);
        if (int rc = sqlite3_prepare_v2(db, "SELECT value, type FROM settings WHERE key = ?1", -1, &get, nullptr);
            rc != SQLITE_OK)
            return fault(rc);
        if (int rc = sqlite3_prepare_v2(db,
                                        "INSERT INTO settings(key, value, type) VALUES(?1, ?2, ?3) "
                                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value, type = excluded.type",
                                        -1, &put, nullptr);
            rc != SQLITE_OK)
            return fault(rc);
        // The write lock must be ours to take: another program holding it would make every write of this
        // run wait and fail. An empty transaction takes it and writes nothing.
        if (sqlite3_db_readonly(db, "main") == 1) return {StoreFault::Failure, "the file is read-only"};
        if (int rc = exec("BEGIN IMMEDIATE"); rc != SQLITE_OK) return fault(rc);
        if (int rc = exec("COMMIT"); rc != SQLITE_OK) {
            Outcome o = fault(rc);
            exec("ROLLBACK");
            return o;
        }
        return {};
    }

    // Copies every row of the file at `path` (opened read-only, never written) into this memory store;
    // false when nothing could be read.
    bool copyFrom(const std::string& path) {
        if (!notARegularFile(path).empty() || !hasDatabaseMagic(path)) return false;
        // Read-only with its log first (a log left by a killed run holds the latest commits); a folder that
        // cannot even take the log's index is read from the main file alone.
        for (int attempt = 0; attempt < 2; ++attempt) {
            sqlite3* ro = nullptr;
            const std::string name = attempt == 0 ? path : sqliteFileUri(path, "immutable=1");
            const int flags = SQLITE_OPEN_READONLY | (attempt == 0 ? 0 : SQLITE_OPEN_URI);
            if (sqlite3_open_v2(name.c_str(), &ro, flags, nullptr) == SQLITE_OK) {
                sqlite3_busy_handler(ro, onBusy, this);
                bool copied = false;
                for (const char* q : {"SELECT key, value, type FROM settings", "SELECT key, value, NULL FROM settings"}) {
                    Stmt st;
                    if (sqlite3_prepare_v2(ro, q, -1, &st.s, nullptr) != SQLITE_OK) continue;
                    exec("BEGIN");
                    int rc;
                    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
                        sqlite3_reset(put);
                        sqlite3_bind_value(put, 1, sqlite3_column_value(st.s, 0));
                        sqlite3_bind_value(put, 2, sqlite3_column_value(st.s, 1));
                        sqlite3_bind_value(put, 3, sqlite3_column_value(st.s, 2));
                        sqlite3_step(put);
                    }
                    sqlite3_reset(put);
                    sqlite3_clear_bindings(put);
                    if (rc == SQLITE_DONE) {
                        exec("COMMIT");
                        copied = true;
                    } else {
                        exec("ROLLBACK");
                    }
                    break;
                }
                sqlite3_close_v2(ro);
                if (copied) return true;
            } else {
                sqlite3_close_v2(ro);
            }
        }
        return false;
    }

    bool lookup(const std::string& key, SettingValue* out) const {
        if (!get) return false;
        sqlite3_reset(get);
        sqlite3_bind_text(get, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        arm();
        int rc = retrying([&] {
            sqlite3_reset(get);
            return sqlite3_step(get);
        });
        bool found = false;
        if (rc == SQLITE_ROW)
            found = columnValue(get, 0, 1, out);
        else if (rc != SQLITE_DONE)
            report("reading a setting", rc);
        sqlite3_reset(get);
        sqlite3_clear_bindings(get);
        return found;
    }

    template <class Bind> bool store(const std::string& key, const char* type, Bind bind) {
        if (!put || tx == Tx::Doomed) return false;
        sqlite3_reset(put);
        sqlite3_bind_text(put, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        bind(put);
        sqlite3_bind_text(put, 3, type, -1, SQLITE_STATIC);
        arm();
        int rc = retrying([&] {
            sqlite3_reset(put);
            return sqlite3_step(put);
        });
        sqlite3_reset(put);
        sqlite3_clear_bindings(put);
        if (rc == SQLITE_DONE) return true;
        report("saving a setting", rc);
        // One write of a group lost: the group lands nothing (SQLite may have rolled it back already).
        if (tx == Tx::Open) tx = Tx::Doomed;
        return false;
    }
};

namespace {

bool exists(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

} // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, int busyBudgetMs) {
    std::unique_ptr<SqliteStore> s(new SqliteStore());
    s->impl_ = std::make_unique<Impl>();
    s->path_ = path;
    Impl& im = *s->impl_;
    im.budgetMs = std::max(0, busyBudgetMs);

    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    // Files that were not there before belong to this open: if it fails they are removed again, so that a
    // full disk at a first launch leaves nothing behind.
    bool existed[4] = {exists(path)};
    for (int i = 0; i < 3; ++i) existed[i + 1] = exists(path + kCompanions[i]);
    auto removeWhatWeMade = [&] {
        if (!existed[0]) std::remove(path.c_str());
        for (int i = 0; i < 3; ++i)
            if (!existed[i + 1]) std::remove((path + kCompanions[i]).c_str());
    };

    im.arm();
    Outcome o;
    for (int attempt = 0;; ++attempt) {
        o = im.openAndCheck(path);
        if (o.ok()) return s;
        if (o.fault != StoreFault::Contention || !im.backoff(attempt + 4)) break;
    }

    if (o.fault == StoreFault::Contention) {
        log("settings store %s is in use by another program (%s); it was left as it is", path.c_str(), o.why.c_str());
        im.status = StoreStatus::Locked;
        im.statusText = "Another program is using the saved game (" + path +
                        "). Close it and start the game again; nothing was changed.";
        return s;
    }

    bool copied = false;
    if (o.fault == StoreFault::Damage) {
        s->quarantined_ = keepAside(path);
        if (!s->quarantined_.empty()) {
            for (bool& e : existed) e = false; // the path is free again: what appears there now is ours
            im.arm();
            Outcome again = im.openAndCheck(path);
            if (again.ok()) {
                log("settings store %s could not be used (%s); it was moved to %s and a new store started",
                    path.c_str(), o.why.c_str(), s->quarantined_.c_str());
                return s;
            }
            removeWhatWeMade();
            log("settings store %s could not be used (%s); it was moved to %s, and a new one cannot be made (%s)",
                path.c_str(), o.why.c_str(), s->quarantined_.c_str(), again.why.c_str());
            o = again;
        } else {
            log("settings store %s could not be used (%s) and cannot be moved aside; it was left as it is",
                path.c_str(), o.why.c_str());
        }
    } else {
        removeWhatWeMade();
    }

    // This run plays in memory, from what the file holds when it can be read, and writes nothing to it.
    im.status = StoreStatus::NotSaved;
    Outcome mem = im.openAndCheck(":memory:", true);
    if (!mem.ok()) log("settings store: no memory store either (%s)", mem.why.c_str());
    if (o.fault == StoreFault::Failure && existed[0]) copied = im.db && im.copyFrom(path);
    if (o.fault == StoreFault::Failure)
        log("settings store %s cannot be written (%s); it was left as it is and this run %s, without saving",
            path.c_str(), o.why.c_str(), copied ? "plays from what it holds" : "starts afresh");
    im.statusText = "Progress will not be saved in this run: the saved game (" + path + ") cannot be written (" +
                    o.why + "). It was left as it is.";
    return s;
}

SqliteStore::~SqliteStore() {
    if (impl_ && impl_->tx != Impl::Tx::None) {
        // A transaction left open means its writes never all happened: they land together or not at all.
        log("settings store: an unfinished transaction was rolled back at close");
        if (impl_->db && !sqlite3_get_autocommit(impl_->db)) impl_->exec("ROLLBACK");
    }
}

bool SqliteStore::isPersistent() const {
    return impl_->status == StoreStatus::Ready;
}

StoreStatus SqliteStore::status() const {
    return impl_->status;
}

std::string SqliteStore::statusText() const {
    return impl_->statusText;
}

bool SqliteStore::getBool(const std::string& key) const {
    SettingValue v;
    return settingAsBool(impl_->lookup(key, &v) ? &v : nullptr);
}
int SqliteStore::getInt(const std::string& key) const {
    SettingValue v;
    return settingAsInt(impl_->lookup(key, &v) ? &v : nullptr);
}
float SqliteStore::getFloat(const std::string& key) const {
    SettingValue v;
    return settingAsFloat(impl_->lookup(key, &v) ? &v : nullptr);
}
std::string SqliteStore::getString(const std::string& key) const {
    SettingValue v;
    return settingAsString(impl_->lookup(key, &v) ? &v : nullptr);
}
bool SqliteStore::has(const std::string& key) const {
    SettingValue v;
    return impl_->lookup(key, &v);
}

bool SqliteStore::setBool(const std::string& key, bool v) {
    return impl_->store(key, "bool", [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 2, v ? 1 : 0); });
}
bool SqliteStore::setInt(const std::string& key, int v) {
    return impl_->store(key, "int", [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 2, v); });
}
bool SqliteStore::setFloat(const std::string& key, float v) {
    // SQLite turns NaN into NULL; a NaN written is read back as the default like any unreadable value.
    return impl_->store(key, "float", [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 2, double(v)); });
}
bool SqliteStore::setString(const std::string& key, const std::string& v) {
    return impl_->store(key, "text", [&](sqlite3_stmt* st) {
        sqlite3_bind_text64(st, 2, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    });
}

// Writes outside a transaction are committed as they happen; inside one, flush must not split it.
void SqliteStore::flush() {}

bool SqliteStore::beginTransaction() {
    Impl& im = *impl_;
    if (im.depth++ > 0) return im.tx == Impl::Tx::Open;
    // A group that cannot start takes no writes at all: landing them one by one could tear it.
    int rc = SQLITE_MISUSE;
    if (im.db) {
        im.arm();
        rc = im.retrying([&] { return im.exec("BEGIN IMMEDIATE"); });
    }
    im.tx = rc == SQLITE_OK ? Impl::Tx::Open : Impl::Tx::Doomed;
    if (rc != SQLITE_OK && im.db) im.report("starting a group of writes", rc);
    return im.tx == Impl::Tx::Open;
}

bool SqliteStore::commitTransaction() {
    Impl& im = *impl_;
    if (im.depth == 0) return false; // unbalanced commit
    if (--im.depth > 0) return im.tx == Impl::Tx::Open;
    const Impl::Tx t = im.tx;
    im.tx = Impl::Tx::None;
    if (t != Impl::Tx::Open) {
        if (im.db && !sqlite3_get_autocommit(im.db)) im.exec("ROLLBACK");
        return false;
    }
    im.arm();
    int rc = im.retrying([&] { return im.exec("COMMIT"); });
    if (rc == SQLITE_OK) return true;
    im.report("saving a group of writes", rc);
    if (!sqlite3_get_autocommit(im.db)) im.exec("ROLLBACK");
    return false;
}

std::map<std::string, SettingValue> SqliteStore::entries() const {
    std::map<std::string, SettingValue> out;
    Stmt st;
    if (!impl_->db) return out;
    if (int rc = sqlite3_prepare_v2(impl_->db, "SELECT key, value, type FROM settings", -1, &st.s, nullptr);
        rc != SQLITE_OK) {
        impl_->report("listing settings", rc);
        return out;
    }
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st.s, 0);
        SettingValue v;
        if (k && columnValue(st.s, 1, 2, &v)) out[reinterpret_cast<const char*>(k)] = std::move(v);
    }
    if (rc != SQLITE_DONE) impl_->report("listing settings", rc);
    return out;
}

} // namespace stage
