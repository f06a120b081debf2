// The settings store on SQLite. The file belongs to the player and may be damaged, truncated or replaced
// by hand, so every step of opening is checked and anything that cannot be used is moved aside intact
// (never deleted) before a fresh store starts. Durability is explained in SettingsStore.h.
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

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

} // namespace

struct SqliteStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    int depth = 0;          // nested beginTransaction calls
    bool open = false;      // a BEGIN is in effect
    bool persistent = true; // false when we fell back to memory
    mutable int errorsLogged = 0;

    ~Impl() { close(); }
    void close() {
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        get = put = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    // Runtime failures (disk full, a file damaged while we run) must not flood the log.
    void report(const char* what) const {
        if (errorsLogged >= 5) return;
        ++errorsLogged;
        log("settings store: %s failed: %s", what, db ? sqlite3_errmsg(db) : "no database");
    }

    bool exec(const char* sql) {
        if (!db) return false;
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        sqlite3_free(err);
        return rc == SQLITE_OK;
    }

    // Opens `path` and makes sure it is a usable settings database. On false, `why` says what is wrong and
    // the connection is closed.
    bool openAndCheck(const std::string& path, std::string* why, bool memory = false) {
        if (!memory && !hasDatabaseMagic(path)) {
            *why = "not a settings database";
            return false;
        }
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            *why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            close();
            return false;
        }
        sqlite3_busy_timeout(db, 2000);
        sqlite3_extended_result_codes(db, 1);
        if (!checkFile(why, memory)) {
            close();
            return false;
        }
        return true;
    }

    // Nothing here writes to the file before it is known to be a usable settings store, so that a file
    // moved aside is exactly what was found.
    bool checkFile(std::string* why, bool memory) {
        {
            Stmt st;
            if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st.s, nullptr) != SQLITE_OK) {
                *why = sqlite3_errmsg(db);
                return false;
            }
            int rc = sqlite3_step(st.s);
            if (rc != SQLITE_ROW) {
                *why = sqlite3_errmsg(db);
                return false;
            }
            const unsigned char* r = sqlite3_column_text(st.s, 0);
            if (!r || std::strcmp(reinterpret_cast<const char*>(r), "ok") != 0) {
                // The first problem is enough to say; the check lists every damaged page.
                std::string first = r ? reinterpret_cast<const char*>(r) : "?";
                if (size_t nl = first.find('\n', first.find("***") == 0 ? first.find('\n') + 1 : 0);
                    nl != std::string::npos)
                    first = first.substr(0, nl);
                if (first.size() > 120) first.resize(120);
                *why = "damaged: " + first;
                return false;
            }
        }
        // Tables of some other program and no settings table of ours: not our file. It is moved aside
        // untouched rather than written into, so whatever it holds stays exactly as it was.
        int tables = 0;
        bool hasSettings = false, hasKey = false, hasValue = false, hasType = false;
        {
            Stmt st;
            if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type IN ('table','view')", -1,
                                   &st.s, nullptr) != SQLITE_OK) {
                *why = sqlite3_errmsg(db);
                return false;
            }
            int rc;
            while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
                ++tables;
                const unsigned char* n = sqlite3_column_text(st.s, 0);
                if (n && std::strcmp(reinterpret_cast<const char*>(n), "settings") == 0) hasSettings = true;
            }
            if (rc != SQLITE_DONE) {
                *why = sqlite3_errmsg(db);
                return false;
            }
        }
        if (hasSettings) {
            Stmt st;
            if (sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &st.s, nullptr) != SQLITE_OK) {
                *why = sqlite3_errmsg(db);
                return false;
            }
            while (sqlite3_step(st.s) == SQLITE_ROW) {
                const unsigned char* c = sqlite3_column_text(st.s, 1);
                std::string col = c ? reinterpret_cast<const char*>(c) : "";
                if (col == "key") hasKey = true;
                if (col == "value") hasValue = true;
                if (col == "type") hasType = true;
            }
            if (!hasKey || !hasValue) {
                *why = "its settings table is not ours";
                return false;
            }
            // A key-value table without the type column still reads (by storage class); adding the column
            // changes nothing that is there.
            if (!hasType && !exec("ALTER TABLE settings ADD COLUMN type TEXT")) {
                *why = sqlite3_errmsg(db);
                return false;
            }
        } else if (tables > 0) {
            *why = "it holds another program's tables";
            return false;
        } else if (!exec(kSchema)) {
            *why = sqlite3_errmsg(db);
            return false;
        }
        // Only now, with the file known to be ours, may its header change to write-ahead logging.
        {
            Stmt st;
            if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st.s, nullptr) != SQLITE_OK ||
                sqlite3_step(st.s) != SQLITE_ROW) {
                *why = sqlite3_errmsg(db);
                return false;
            }
            const unsigned char* mode = sqlite3_column_text(st.s, 0);
            if (!mode || std::strcmp(reinterpret_cast<const char*>(mode), memory ? "memory" : "wal") != 0) {
                *why = "cannot use write-ahead logging";
                return false;
            }
        }
        if (!exec("PRAGMA synchronous=NORMAL")) {
            *why = sqlite3_errmsg(db);
            return false;
        }
        // A settings table without a unique key cannot take upserts; prepare tells us.
        if (sqlite3_prepare_v2(db, "SELECT value, type FROM settings WHERE key = ?1", -1, &get, nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v2(db,
                               "INSERT INTO settings(key, value, type) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value, type = excluded.type",
                               -1, &put, nullptr) != SQLITE_OK) {
            *why = sqlite3_errmsg(db);
            return false;
        }
        return true;
    }

    bool lookup(const std::string& key, SettingValue* out) const {
        if (!get) return false;
        sqlite3_reset(get);
        sqlite3_bind_text(get, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(get);
        bool found = false;
        if (rc == SQLITE_ROW)
            found = columnValue(get, 0, 1, out);
        else if (rc != SQLITE_DONE)
            report("reading a setting");
        sqlite3_reset(get);
        sqlite3_clear_bindings(get);
        return found;
    }

    template <class Bind> void store(const std::string& key, const char* type, Bind bind) {
        if (!put) return;
        sqlite3_reset(put);
        sqlite3_bind_text(put, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        bind(put);
        sqlite3_bind_text(put, 3, type, -1, SQLITE_STATIC);
        if (sqlite3_step(put) != SQLITE_DONE) report("writing a setting");
        sqlite3_reset(put);
        sqlite3_clear_bindings(put);
    }
};

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path) {
    std::unique_ptr<SqliteStore> s(new SqliteStore());
    s->impl_ = std::make_unique<Impl>();
    s->path_ = path;
    Impl& im = *s->impl_;

    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string why;
    if (im.openAndCheck(path, &why)) return s;

    bool exists = fs::exists(path, ec);
    if (exists) {
        s->quarantined_ = keepAside(path);
        if (!s->quarantined_.empty()) {
            std::string again;
            if (im.openAndCheck(path, &again)) {
                log("settings store %s could not be used (%s); it was moved to %s and a new store started",
                    path.c_str(), why.c_str(), s->quarantined_.c_str());
                return s;
            }
            why = again;
        }
    }
    // No file we can write: keep the game playable for this run, in memory.
    log("settings store %s cannot be opened (%s); settings will not be kept after this run", path.c_str(),
        why.c_str());
    im.persistent = false;
    std::string ignored;
    if (!im.openAndCheck(":memory:", &ignored, true))
        log("settings store: no memory store either (%s)", ignored.c_str());
    return s;
}

SqliteStore::~SqliteStore() {
    if (impl_ && impl_->open) {
        // A transaction left open means its writes never all happened: they land together or not at all.
        log("settings store: an unfinished transaction was rolled back at close");
        impl_->exec("ROLLBACK");
    }
}

bool SqliteStore::isPersistent() const {
    return impl_->persistent;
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

void SqliteStore::setBool(const std::string& key, bool v) {
    impl_->store(key, "bool", [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 2, v ? 1 : 0); });
}
void SqliteStore::setInt(const std::string& key, int v) {
    impl_->store(key, "int", [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 2, v); });
}
void SqliteStore::setFloat(const std::string& key, float v) {
    // SQLite turns NaN into NULL; a NaN written is read back as the default like any unreadable value.
    impl_->store(key, "float", [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 2, double(v)); });
}
void SqliteStore::setString(const std::string& key, const std::string& v) {
    impl_->store(key, "text", [&](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 2, v.data(), int(v.size()), SQLITE_TRANSIENT);
    });
}

// Writes outside a transaction are committed as they happen; inside one, flush must not split it.
void SqliteStore::flush() {}

void SqliteStore::beginTransaction() {
    if (impl_->depth++ > 0) return;
    // When BEGIN fails the writes still land, each on its own, and commit has nothing to end.
    impl_->open = impl_->exec("BEGIN IMMEDIATE");
    if (!impl_->open) impl_->report("starting a transaction");
}

void SqliteStore::commitTransaction() {
    if (impl_->depth == 0) return; // unbalanced commit
    if (--impl_->depth > 0) return;
    if (!impl_->open) return;
    impl_->open = false;
    if (!impl_->exec("COMMIT")) {
        impl_->report("committing a transaction");
        impl_->exec("ROLLBACK");
    }
}

std::map<std::string, SettingValue> SqliteStore::entries() const {
    std::map<std::string, SettingValue> out;
    Stmt st;
    if (!impl_->db) return out;
    if (sqlite3_prepare_v2(impl_->db, "SELECT key, value, type FROM settings", -1, &st.s, nullptr) !=
        SQLITE_OK) {
        impl_->report("listing settings");
        return out;
    }
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st.s, 0);
        SettingValue v;
        if (k && columnValue(st.s, 1, 2, &v)) out[reinterpret_cast<const char*>(k)] = std::move(v);
    }
    if (rc != SQLITE_DONE) impl_->report("listing settings");
    return out;
}

} // namespace stage
