// The lookbook on SQLite. The file belongs to the player: it may be damaged, edited or held by another
// copy of the game, so opening checks it through a read-only connection first (nothing of a damaged
// file changes before it is moved aside) and every failure says what it means for the look at hand.
#include "looks/LookStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "stage.h"
#include "base/Files.h"
#include "store/KeepAside.h"

namespace looks {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS looks("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"  // numbers are never reused: an old export keeps its meaning
    " saved INTEGER NOT NULL,"                // wall clock, ms since the Unix epoch
    " mode TEXT NOT NULL,"                    // "single" or "battle"
    " items TEXT NOT NULL,"                   // 20 numbers, categories 1 to 20, separated by spaces
    " background INTEGER NOT NULL,"
    " score INTEGER,"  // null: not saved from a score board
    " won INTEGER,"    // null: no battle result
    " card BLOB NOT NULL)";
constexpr const char* kColumns[] = {"id", "saved", "mode", "items", "background", "score", "won", "card"};

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

struct Db {
    sqlite3* db = nullptr;
    ~Db() { close(); }
    void close() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
};

std::string itemsText(const Look& look) {
    std::string out;
    for (int c = 1; c <= kCategories; ++c) {
        if (c > 1) out += ' ';
        out += std::to_string(look.items[c]);
    }
    return out;
}

bool parseItems(const std::string& text, Look* look) {
    std::istringstream in(text);
    for (int c = 1; c <= kCategories; ++c) {
        long long v = 0;
        if (!(in >> v) || v < 0 || v > 1000) return false;
        look->items[c] = int(v);
    }
    std::string rest;
    return !(in >> rest);
}

// The error of a failed statement as the player reads it; `outcome` says what it meant ("The look was
// not saved.").
StoreError errorFor(int rc, const std::string& outcome) {
    if (stage::classifySqliteError(rc) == stage::StoreFault::Contention)
        return {StoreError::Kind::Locked,
                "The lookbook is in use by another copy of the game. " + outcome + " Try again in a moment."};
    // A write the disk refused is out of room (or a quota) in all but name.
    if ((rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC || rc == SQLITE_IOERR_TRUNCATE)
        return {StoreError::Kind::Full, "The disk is full or cannot be written. " + outcome};
    return {StoreError::Kind::Failed, std::string("The lookbook could not be used (") + sqlite3_errstr(rc) + "). " + outcome};
}

bool isDamage(int rc) { return stage::classifySqliteError(rc) == stage::StoreFault::Damage; }

// What checking an existing file found.
struct Check {
    enum class Verdict { Usable, Damaged, Refused } verdict = Verdict::Usable;
    std::string why;        // Damaged: what is wrong with the file
    StoreError error;       // Refused: why it cannot be used now (it stays as it is)
};

Check damaged(std::string why) { return {Check::Verdict::Damaged, std::move(why), {}}; }
Check refused(StoreError e) { return {Check::Verdict::Refused, {}, std::move(e)}; }

constexpr const char* kProbe = "SELECT count(*) FROM sqlite_master";

// Opens `name` into `d` and reads its schema once (SQLite opens lazily: this is where a file shows what
// it is); SQLITE_OK, or the extended code of the failure with `d` closed.
int openAndProbe(const std::string& name, int flags, Db& d) {
    d.close();
    int rc = sqlite3_open_v2(name.c_str(), &d.db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(d.db, 1000);
        sqlite3_extended_result_codes(d.db, 1);
        Stmt st;
        rc = sqlite3_prepare_v2(d.db, kProbe, -1, &st.s, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st.s);
        if (rc == SQLITE_ROW) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) d.close();
    return rc;
}

// A read-only connection to the file. A journal left by a program that stopped in the middle of a change
// (a hot journal) is played back first through a connection that may write, as any SQLite program
// opening the file does; SQLITE_READONLY_ROLLBACK when that cannot be done here. A folder or a disk that
// cannot take the log's index (read-only, full) is read from the main file alone (`immutable`).
int openReader(const std::string& path, Db& d, bool* immutable) {
    *immutable = false;
    int rc = openAndProbe(path, SQLITE_OPEN_READONLY, d);
    if (rc == SQLITE_READONLY_ROLLBACK) {
        Db writer;
        const int played = openAndProbe(path, SQLITE_OPEN_READWRITE, writer);
        writer.close();
        if (played != SQLITE_OK) return played;
        rc = openAndProbe(path, SQLITE_OPEN_READONLY, d);
    }
    if (rc != SQLITE_OK && rc != SQLITE_READONLY_ROLLBACK && stage::classifySqliteError(rc) == stage::StoreFault::Failure) {
        rc = openAndProbe(stage::sqliteFileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, d);
        *immutable = rc == SQLITE_OK;
    }
    return rc;
}

std::string halfChanged(const std::string& path) {
    return "The lookbook (" + path + ") was left in the middle of a change by another program, and its journal (" +
           path + "-journal) can only be played back where the file can be written. Make the folder writable " +
           "(or copy both files into one that is) and open the lookbook again; nothing was changed.";
}

// Reads the file without writing to it (but for playing back a hot journal): is it a lookbook of ours
// that SQLite finds whole? When it is, `d` stays open on it, read-only.
Check checkExisting(const std::string& path, Db& d, bool* immutable) {
    if (!stage::hasDatabaseMagic(path)) return damaged("not a lookbook database");
    int rc = openReader(path, d, immutable);
    if (rc == SQLITE_READONLY_ROLLBACK) return refused({StoreError::Kind::Failed, halfChanged(path)});
    if (rc != SQLITE_OK)
        return isDamage(rc) ? damaged(sqlite3_errstr(rc)) : refused(errorFor(rc, "Looks cannot be saved or shown now."));
    auto fail = [&](int code) {
        return isDamage(code) ? damaged(sqlite3_errmsg(d.db)) : refused(errorFor(code, "Looks cannot be saved or shown now."));
    };
    {
        Stmt st;
        rc = sqlite3_prepare_v2(d.db, "PRAGMA quick_check", -1, &st.s, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(st.s);
        if (rc != SQLITE_ROW) return fail(rc);
        const unsigned char* r = sqlite3_column_text(st.s, 0);
        if (!r || std::strcmp(reinterpret_cast<const char*>(r), "ok") != 0) {
            std::string first = r ? reinterpret_cast<const char*>(r) : "?";
            if (first.size() > 120) first.resize(120);
            return damaged("damaged: " + first);
        }
    }
    {
        Stmt st;
        rc = sqlite3_prepare_v2(d.db, "PRAGMA user_version", -1, &st.s, nullptr);
        if (rc != SQLITE_OK || (rc = sqlite3_step(st.s)) != SQLITE_ROW) return fail(rc);
        if (sqlite3_column_int(st.s, 0) > LookStore::kSchemaVersion)
            return refused({StoreError::Kind::Failed,
                            "The lookbook was written by a newer version of the game; it was left as it is."});
    }
    int tables = 0;
    bool ours = false;
    {
        Stmt st;
        rc = sqlite3_prepare_v2(d.db,
                                "SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                -1, &st.s, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
            ++tables;
            const unsigned char* n = sqlite3_column_text(st.s, 0);
            if (n && std::strcmp(reinterpret_cast<const char*>(n), "looks") == 0) ours = true;
        }
        if (rc != SQLITE_DONE) return fail(rc);
    }
    if (!ours) return tables > 0 ? damaged("it holds another program's tables") : Check{};
    Stmt st;
    rc = sqlite3_prepare_v2(d.db, "PRAGMA table_info(looks)", -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    int found = 0;
    while (sqlite3_step(st.s) == SQLITE_ROW) {
        const unsigned char* c = sqlite3_column_text(st.s, 1);
        for (const char* want : kColumns)
            if (c && std::strcmp(reinterpret_cast<const char*>(c), want) == 0) ++found;
    }
    if (found != int(std::size(kColumns))) return damaged("its looks table is not ours");
    return {};
}

} // namespace

struct LookStore::Impl {
    Db d;
    sqlite3* db() const { return d.db; }

    // A lookbook with no looks, for a file that is not there and cannot be made: the lookbook shows as
    // empty rather than failing.
    bool openEmpty() {
        d.close();
        if (sqlite3_open_v2(":memory:", &d.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(d.db, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK) {
            d.close();
            return false;
        }
        return true;
    }

    // Takes over a connection opened elsewhere.
    void adopt(Db& other) {
        d.close();
        d.db = other.db;
        other.db = nullptr;
    }

    // Opens for writing a file known to be usable (or absent) and makes it a lookbook; `failedRc` is the
    // code of a failure.
    StoreError openForWriting(const std::string& path, int* failedRc) {
        int rc = sqlite3_open_v2(path.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            d.close();
            *failedRc = rc;
            return errorFor(rc, "Looks cannot be saved or shown now.");
        }
        sqlite3_busy_timeout(d.db, 1000);
        sqlite3_extended_result_codes(d.db, 1);
        // Write-ahead logging before the first table, so that no rollback journal ever exists beside it.
        // A save is rare and precious: each commit is synced (synchronous=FULL), a power cut keeps it.
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                                "BEGIN IMMEDIATE", kCreate, "PRAGMA user_version=1", "COMMIT"}) {
            Stmt st;
            rc = sqlite3_prepare_v2(d.db, sql, -1, &st.s, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(st.s);
            if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
                StoreError e = errorFor(rc, "Looks cannot be saved or shown now.");
                d.close();
                *failedRc = rc;
                return e;
            }
            if (std::strcmp(sql, "PRAGMA journal_mode=WAL") == 0) {
                const unsigned char* mode = sqlite3_column_text(st.s, 0);
                if (!mode || std::strcmp(reinterpret_cast<const char*>(mode), "wal") != 0) {
                    d.close();
                    *failedRc = SQLITE_CANTOPEN;
                    return {StoreError::Kind::Failed, "The lookbook cannot use write-ahead logging here."};
                }
            }
        }
        return {};
    }
};

std::string looksPathIn(const std::string& dataDir) { return dataDir + "/looks.sqlite"; }

namespace {

bool present(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// Why a failed writing open means the file cannot be written, in the player's words.
std::string cannotWrite(int rc) {
    if (errorFor(rc, "").kind == StoreError::Kind::Full) return "the disk is full";
    switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return "its file or folder is read-only";
    case SQLITE_IOERR: return "the disk is full or cannot be written";
    default: return sqlite3_errstr(rc);
    }
}

// For a store opened to read only: why its file could not be written, empty when it could.
std::string whyNotWritable(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const std::string folder = parent.empty() ? "." : parent.string();
    // A folder not made yet is made by the game when it first saves.
    if (!present(folder)) return {};
    if (::access(folder.c_str(), W_OK) != 0 || (present(path) && ::access(path.c_str(), W_OK) != 0))
        return "its file or folder is read-only";
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) == 0 && vfs.f_bavail == 0) return "the disk is full";
    return {};
}

const char* const kCompanions[] = {"", "-wal", "-shm"};

} // namespace

void LookStore::setReadOnly(const std::string& why) {
    writable_ = false;
    if (why.empty()) return;
    readOnlyReason_ = why;
    readOnlyWhy_ = "The lookbook (" + path_ + ") cannot be written (" + why + ").";
    readOnlyNote_ = readOnlyWhy_ + " Its looks can be seen and exported, but new looks cannot be saved.";
}

std::unique_ptr<LookStore> LookStore::open(const std::string& path, Access access) {
    std::unique_ptr<LookStore> s(new LookStore());
    s->impl_ = std::make_unique<Impl>();
    s->path_ = path;
    const bool game = access == Access::ReadWrite;
    // A command that only reads reports its failure itself, once; the game's log keeps every one.
    auto failed = [&](StoreError e) {
        s->openError_ = std::move(e);
        if (game) stage::log("lookbook %s: %s", path.c_str(), s->openError_.message.c_str());
        return std::move(s);
    };
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (game && !parent.empty()) fs::create_directories(parent, ec);

    // A folder or a FIFO where the file belongs is nobody's lookbook to move: it is left alone.
    if (const std::string kind = stage::notARegularFile(path); !kind.empty())
        return failed({StoreError::Kind::Failed, "The lookbook's file is " + kind + "; it was left as it is."});
    // Files that were not there before belong to this open: one that ends without writing removes them
    // again, so that a read-only folder or a full disk is left as it was.
    bool made[3];
    for (int i = 0; i < 3; ++i) made[i] = !present(path + kCompanions[i]);
    auto removeWhatWasMade = [&] {
        for (int i = 0; i < 3; ++i)
            if (made[i]) std::remove((path + kCompanions[i]).c_str());
    };
    Db reader;
    bool usable = false, immutable = false;
    if (fs::exists(path, ec) && fs::file_size(path, ec) > 0) {
        Check c = checkExisting(path, reader, &immutable);
        if (c.verdict == Check::Verdict::Refused) return failed(c.error);
        if (c.verdict == Check::Verdict::Damaged) {
            reader.close();
            if (!game)
                return failed({StoreError::Kind::Failed, "The lookbook is damaged (" + c.why +
                                                             "). The game sets it aside and starts a new one "
                                                             "when it next opens it; nothing was changed."});
            s->keptAside_ = stage::keepAside(path);
            if (s->keptAside_.empty())
                return failed({StoreError::Kind::Failed,
                               "The lookbook is damaged (" + c.why + ") and could not be moved aside."});
            stage::log("lookbook %s could not be used (%s); it was moved to %s and a new lookbook started",
                       path.c_str(), c.why.c_str(), s->keptAside_.c_str());
            for (bool& m : made) m = true;  // the path is free again: what appears there now is ours
        } else {
            usable = true;
        }
    }
    // Read from the main file alone: whatever the attempt to read its log left there goes.
    if (immutable) made[0] = false, removeWhatWasMade();
    if (!game) {
        // A reader that made the log and its index leaves them; closing the way a writer does (the last
        // one out removes both) leaves the folder as it was found.
        s->tidyAtClose_ = usable && !immutable && (made[1] || made[2]);
        if (usable) s->impl_->adopt(reader);
        else if (!s->impl_->openEmpty()) return failed({StoreError::Kind::Failed, "The lookbook could not be read."});
        std::string why = whyNotWritable(path);
        s->setReadOnly(immutable && why.empty() ? "the disk is full or cannot be written" : why);
        return s;
    }

    int rc = SQLITE_OK;
    StoreError writing = s->impl_->openForWriting(path, &rc);
    if (!writing) return s;
    if (writing.kind == StoreError::Kind::Locked) return failed(writing);
    if (usable) made[0] = false;
    removeWhatWasMade();

    // The file cannot be written: what it holds is still the player's to see.
    if (usable) s->impl_->adopt(reader);
    else if (!s->impl_->openEmpty()) return failed(writing);
    s->setReadOnly(cannotWrite(rc));
    stage::log("lookbook %s cannot be written (%s); its looks are read as they are and new looks cannot be saved",
               path.c_str(), sqlite3_errstr(rc));
    return s;
}

LookStore::~LookStore() {
    if (!tidyAtClose_) return;
    impl_->d.close();
    Db writer;
    openAndProbe(path_, SQLITE_OPEN_READWRITE, writer);
}

bool LookStore::isOpen() const { return impl_->db() != nullptr; }

bool LookStore::writing(const std::string& outcome, StoreError* err) const {
    if (writable_) return true;
    *err = {StoreError::Kind::ReadOnly,
            (readOnlyWhy_.empty() ? std::string("The lookbook was opened only to read it.") : readOnlyWhy_) + " " + outcome};
    return false;
}

bool LookStore::ready(StoreError* err) const {
    *err = {};
    if (isOpen()) return true;
    *err = openError_ ? openError_ : StoreError{StoreError::Kind::Failed, "The lookbook is not open."};
    return false;
}

namespace {

// Reads the columns id, saved, mode, items, background, score, won, card header (24 bytes) of a row.
bool readLook(sqlite3_stmt* st, Look* out) {
    Look l;
    l.id = sqlite3_column_int64(st, 0);
    l.savedMs = sqlite3_column_int64(st, 1);
    const unsigned char* mode = sqlite3_column_text(st, 2);
    if (!mode) return false;
    if (std::strcmp(reinterpret_cast<const char*>(mode), "battle") == 0)
        l.mode = Mode::Battle;
    else if (std::strcmp(reinterpret_cast<const char*>(mode), "single") == 0)
        l.mode = Mode::Single;
    else
        return false;
    const unsigned char* items = sqlite3_column_text(st, 3);
    if (!items || !parseItems(reinterpret_cast<const char*>(items), &l)) return false;
    if (sqlite3_column_type(st, 4) != SQLITE_INTEGER) return false;
    l.background = int(std::clamp<sqlite3_int64>(sqlite3_column_int64(st, 4), -1, 1000));
    if (sqlite3_column_type(st, 5) != SQLITE_NULL) {
        if (sqlite3_column_type(st, 5) != SQLITE_INTEGER) return false;
        l.score = int(std::clamp<sqlite3_int64>(sqlite3_column_int64(st, 5), -1, 1000));
    }
    if (sqlite3_column_type(st, 6) != SQLITE_NULL) l.won = sqlite3_column_int64(st, 6) != 0;
    const void* head = sqlite3_column_blob(st, 7);
    const int n = sqlite3_column_bytes(st, 7);
    if (!head || !stage::pngHeaderSize(static_cast<const unsigned char*>(head), size_t(n), &l.cardWidth,
                                       &l.cardHeight))
        return false;
    if (!isShowable(l)) return false;
    *out = l;
    return true;
}

constexpr const char* kSelect = "SELECT id, saved, mode, items, background, score, won, substr(card, 1, 24) FROM looks";


} // namespace

std::optional<int64_t> LookStore::save(const Look& look, const std::vector<uint8_t>& cardPng, StoreError* err) {
    const std::string outcome = "The look was not saved.";
    if (!ready(err) || !writing(outcome, err)) return std::nullopt;
    sqlite3* db = impl_->db();
    auto failed = [&](int rc) {
        *err = errorFor(rc, outcome);
        stage::log("lookbook: saving failed: %s", sqlite3_errmsg(db));
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return std::nullopt;
    };
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    // Counted inside the transaction: two copies of the game saving at once still stop at the cap.
    {
        Stmt st;
        rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM looks", -1, &st.s, nullptr);
        if (rc != SQLITE_OK || (rc = sqlite3_step(st.s)) != SQLITE_ROW) return failed(rc);
        if (sqlite3_column_int(st.s, 0) >= kMaxLooks) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            *err = {StoreError::Kind::Cap, "The lookbook is full (" + std::to_string(kMaxLooks) +
                                               " looks). Delete a look to make room. " + outcome};
            return std::nullopt;
        }
    }
    {
        Stmt st;
        rc = sqlite3_prepare_v2(db,
                                "INSERT INTO looks(saved, mode, items, background, score, won, card) "
                                "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                                -1, &st.s, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
        const std::string items = itemsText(look);
        sqlite3_bind_int64(st.s, 1, look.savedMs);
        sqlite3_bind_text(st.s, 2, modeName(look.mode), -1, SQLITE_STATIC);
        sqlite3_bind_text(st.s, 3, items.data(), int(items.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st.s, 4, look.background);
        if (look.score) sqlite3_bind_int(st.s, 5, *look.score); else sqlite3_bind_null(st.s, 5);
        if (look.won) sqlite3_bind_int(st.s, 6, *look.won ? 1 : 0); else sqlite3_bind_null(st.s, 6);
        sqlite3_bind_blob(st.s, 7, cardPng.data(), int(cardPng.size()), SQLITE_STATIC);
        rc = sqlite3_step(st.s);
        if (rc != SQLITE_DONE) return failed(rc);
    }
    const int64_t id = sqlite3_last_insert_rowid(db);
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    return id;
}

std::vector<Look> LookStore::list(StoreError* err) const {
    std::vector<Look> out;
    if (!ready(err)) return out;
    Stmt st;
    int rc = sqlite3_prepare_v2(impl_->db(), (std::string(kSelect) + " ORDER BY id DESC").c_str(), -1, &st.s, nullptr);
    if (rc != SQLITE_OK) {
        *err = errorFor(rc, "The looks cannot be listed.");
        return out;
    }
    int skipped = 0;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        Look l;
        if (readLook(st.s, &l))
            out.push_back(l);
        else
            ++skipped;
    }
    if (rc != SQLITE_DONE) *err = errorFor(rc, "The looks cannot be listed.");
    if (skipped) stage::log("lookbook: %d look(s) with values out of range were left out", skipped);
    return out;
}

std::optional<Look> LookStore::find(int64_t id, StoreError* err) const {
    if (!ready(err)) return std::nullopt;
    Stmt st;
    int rc = sqlite3_prepare_v2(impl_->db(), (std::string(kSelect) + " WHERE id = ?1").c_str(), -1, &st.s, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(st.s, 1, id);
        rc = sqlite3_step(st.s);
    }
    Look l;
    if (rc == SQLITE_ROW && readLook(st.s, &l)) return l;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        *err = {StoreError::Kind::NotFound, "There is no look number " + std::to_string(id) + "."};
    else
        *err = errorFor(rc, "The look cannot be read.");
    return std::nullopt;
}

bool LookStore::card(int64_t id, std::vector<uint8_t>* png, StoreError* err) const {
    if (!find(id, err)) return false;
    Stmt st;
    int rc = sqlite3_prepare_v2(impl_->db(), "SELECT card FROM looks WHERE id = ?1", -1, &st.s, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(st.s, 1, id);
        rc = sqlite3_step(st.s);
    }
    if (rc != SQLITE_ROW) {
        *err = rc == SQLITE_DONE ? StoreError{StoreError::Kind::NotFound, "There is no look number " + std::to_string(id) + "."}
                                 : errorFor(rc, "The card cannot be read.");
        return false;
    }
    const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(st.s, 0));
    png->assign(p, p + sqlite3_column_bytes(st.s, 0));
    return true;
}

bool LookStore::remove(int64_t id, StoreError* err) {
    if (!ready(err) || !writing("Nothing was deleted.", err)) return false;
    Stmt st;
    int rc = sqlite3_prepare_v2(impl_->db(), "DELETE FROM looks WHERE id = ?1", -1, &st.s, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(st.s, 1, id);
        rc = sqlite3_step(st.s);
    }
    if (rc != SQLITE_DONE) {
        *err = errorFor(rc, "Nothing was deleted.");
        return false;
    }
    if (sqlite3_changes(impl_->db()) == 0) {
        *err = {StoreError::Kind::NotFound, "There is no look number " + std::to_string(id) + "."};
        return false;
    }
    return true;
}

int LookStore::count(StoreError* err) const {
    if (!ready(err)) return 0;
    Stmt st;
    int rc = sqlite3_prepare_v2(impl_->db(), "SELECT count(*) FROM looks", -1, &st.s, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st.s)) == SQLITE_ROW) return sqlite3_column_int(st.s, 0);
    *err = errorFor(rc, "The looks cannot be counted.");
    return 0;
}

} // namespace looks
