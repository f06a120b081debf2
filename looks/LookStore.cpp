// The lookbook on SQLite. The file belongs to the player: it may be damaged, edited or held by another
// copy of the game, so opening checks it through a read-only connection first (nothing of a damaged
// file changes before it is moved aside) and every failure says what it means for the look at hand.
#include "looks/LookStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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

// The colours of a look saved before they were kept: every piece in its own (an SQL literal).
const std::string kOwnColours = "'0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0'";
// Schema 2; a schema-1 file (no colours, skin or challenge) is brought up to it in one transaction.
const std::string kCreate =
    "CREATE TABLE IF NOT EXISTS looks("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"  // numbers are never reused: an old export keeps its meaning
    " saved INTEGER NOT NULL,"                // wall clock, ms since the Unix epoch
    " mode TEXT NOT NULL,"                    // "single" or "battle"
    " items TEXT NOT NULL,"                   // 20 numbers, categories 1 to 20, separated by spaces
    " background INTEGER NOT NULL,"
    " score INTEGER,"  // null: not saved from a score board
    " won INTEGER,"    // null: no battle result
    " card BLOB NOT NULL,"
    " colours TEXT NOT NULL DEFAULT " + kOwnColours + ","  // a swatch per category
    " skin INTEGER NOT NULL DEFAULT 0,"
    " brief INTEGER,"  // null: not saved after a challenge's show
    " stars REAL,"
    " ribbon TEXT)";   // "gold", "silver", "bronze"; null: none
// What schema 1 had, and what schema 2 added to it (with the defaults a look saved before reads as).
constexpr const char* kColumns[] = {"id", "saved", "mode", "items", "background", "score", "won", "card"};
constexpr const char* kAddedColumns[] = {"colours", "skin", "brief", "stars", "ribbon"};
const std::string kUpgrade[] = {
    "ALTER TABLE looks ADD COLUMN colours TEXT NOT NULL DEFAULT " + kOwnColours,
    "ALTER TABLE looks ADD COLUMN skin INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE looks ADD COLUMN brief INTEGER",
    "ALTER TABLE looks ADD COLUMN stars REAL",
    "ALTER TABLE looks ADD COLUMN ribbon TEXT",
};

// Finalizes its statement on every way out of a scope. Finalizing a null statement does nothing,
// so a failed prepare needs no special care.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

// sqlite3_close_v2 puts off the real closing until the last statement is finalized, so a
// connection may be closed while a Stmt on it is still in scope. The pointer is cleared because
// isOpen() judges by it.
struct Db {
    sqlite3* db = nullptr;
    ~Db() { close(); }
    void close() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
};

std::string numbersText(const std::array<int, kCategories + 1>& byCategory) {
    std::string out;
    for (int c = 1; c <= kCategories; ++c) {
        if (c > 1) out += ' ';
        out += std::to_string(byCategory[c]);
    }
    return out;
}

// 20 numbers by category, each 0..1000 (whether they are items or swatches is checked by isShowable).
bool parseNumbers(const std::string& text, std::array<int, kCategories + 1>* byCategory) {
    std::istringstream in(text);
    for (int c = 1; c <= kCategories; ++c) {
        long long v = 0;
        if (!(in >> v) || v < 0 || v > 1000) return false;
        (*byCategory)[c] = int(v);
    }
    std::string rest;
    return !(in >> rest);
}

// The error of a failed statement as the player reads it; `outcome` says what it meant ("The look was
// not saved.").
StoreError errorFor(int rc, const std::string& outcome) {
    // Contention is tested first, as it passes by itself and is the one case where trying again is
    // advised. The SQLITE_IOERR_ codes further down are extended codes, which SQLite reports only
    // on connections where extended result codes are switched on.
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
    int schema = LookStore::kSchemaVersion;  // Usable: the schema its looks table has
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
    int version = 0;
    {
        Stmt st;
        rc = sqlite3_prepare_v2(d.db, "PRAGMA user_version", -1, &st.s, nullptr);
        if (rc != SQLITE_OK || (rc = sqlite3_step(st.s)) != SQLITE_ROW) return fail(rc);
        version = sqlite3_column_int(st.s, 0);
        if (version > LookStore::kSchemaVersion)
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
    int found = 0, added = 0;
    while (sqlite3_step(st.s) == SQLITE_ROW) {
        const unsigned char* c = sqlite3_column_text(st.s, 1);
        for (const char* want : kColumns)
            if (c && std::strcmp(reinterpret_cast<const char*>(c), want) == 0) ++found;
        for (const char* want : kAddedColumns)
            if (c && std::strcmp(reinterpret_cast<const char*>(c), want) == 0) ++added;
    }
    // A schema-1 table has none of the added columns (the upgrade adds them all in one transaction).
    const int schema = version >= 2 ? 2 : 1;
    if (found != int(std::size(kColumns)) || added != (schema == 2 ? int(std::size(kAddedColumns)) : 0))
        return damaged("its looks table is not ours");
    Check usable;
    usable.schema = schema;
    return usable;
}

} // namespace

struct LookStore::Impl {
    Db d;
    int schema = kSchemaVersion;  // of the file open: a schema-1 file read as it is has no colours
    sqlite3* db() const { return d.db; }

    // A lookbook with no looks, for a file that is not there and cannot be made: the lookbook shows as
    // empty rather than failing.
    bool openEmpty() {
        d.close();
        if (sqlite3_open_v2(":memory:", &d.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(d.db, kCreate.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            d.close();
            return false;
        }
        schema = kSchemaVersion;
        return true;
    }

    // Takes over a connection opened elsewhere, on a file of `schemaOfIt`.
    void adopt(Db& other, int schemaOfIt) {
        d.close();
        d.db = other.db;
        other.db = nullptr;
        schema = schemaOfIt;
    }

    // Opens for writing a file known to be usable (or absent) and makes it a lookbook of the current
    // schema, bringing a schema-1 file up to it (see upgrade()); `failedRc` is the code of a failure.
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
        int version = 0;
        {
            Stmt st;
            rc = sqlite3_prepare_v2(d.db, "PRAGMA user_version", -1, &st.s, nullptr);
            if (rc == SQLITE_OK && (rc = sqlite3_step(st.s)) == SQLITE_ROW) version = sqlite3_column_int(st.s, 0), rc = SQLITE_OK;
            if (rc != SQLITE_OK) {
                StoreError e = errorFor(rc, "Looks cannot be saved or shown now.");
                d.close();
                *failedRc = rc;
                return e;
            }
        }
        if (version == 1) return upgrade(path, failedRc);
        // Made new, or one whose creation never committed (user_version 0 and no table).
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                                "BEGIN IMMEDIATE", kCreate.c_str(), "PRAGMA user_version=2", "COMMIT"}) {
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
        schema = kSchemaVersion;
        removeCopy(path);  // an upgrade stopped after its commit left its copy
        return {};
    }

    // Brings a schema-1 lookbook up to schema 2 in one transaction. A copy of the file is kept beside
    // it until the change commits; if the change fails it is rolled back, the file stays as it was (and
    // is read as schema 1), and the copy goes. A program killed meanwhile leaves the file at schema 1
    // (the log's frames of an uncommitted change are never read), and the next open upgrades it again.
    StoreError upgrade(const std::string& path, int* failedRc) {
        auto failed = [&](int rc, const std::string& what) -> StoreError {
            if (!sqlite3_get_autocommit(d.db)) sqlite3_exec(d.db, "ROLLBACK", nullptr, nullptr, nullptr);
            stage::log("lookbook %s: %s failed (%s); it was left at schema 1", path.c_str(), what.c_str(),
                       sqlite3_errstr(rc));
            d.close();
            removeCopy(path);
            *failedRc = rc;
            return errorFor(rc, "The lookbook could not be brought up to this version of the game; it was left as it was.");
        };
        int rc = SQLITE_OK;
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"})
            if ((rc = sqlite3_exec(d.db, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc, sql);
        if ((rc = copyTo(upgradeCopyOf(path))) != SQLITE_OK) return failed(rc, "copying it");
        if ((rc = sqlite3_exec(d.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc, "upgrading it");
        for (const std::string& sql : kUpgrade)
            if ((rc = sqlite3_exec(d.db, sql.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc, "upgrading it");
        if ((rc = sqlite3_exec(d.db, "PRAGMA user_version=2", nullptr, nullptr, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_exec(d.db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return failed(rc, "upgrading it");
        schema = kSchemaVersion;
        removeCopy(path);
        stage::log("lookbook %s: brought up to schema 2 (colours, skin tones and challenges)", path.c_str());
        return {};
    }

    // The whole database as it is now into a file of its own, through SQLite's backup (a log's frames
    // included), synced before the change it guards begins.
    int copyTo(const std::string& copy) {
        std::remove(copy.c_str());
        for (const char* c : {"-journal", "-wal", "-shm"}) std::remove((copy + c).c_str());
        Db to;
        int rc = sqlite3_open_v2(copy.c_str(), &to.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return rc;
        sqlite3_backup* b = sqlite3_backup_init(to.db, "main", d.db, "main");
        if (!b) return sqlite3_errcode(to.db);
        rc = sqlite3_backup_step(b, -1);
        const int finished = sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE) return rc;
        if (finished != SQLITE_OK) return finished;
        // A file of its own, with no log beside it (the backup's commit has synced it).
        return sqlite3_exec(to.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }

    static void removeCopy(const std::string& path) {
        const std::string copy = upgradeCopyOf(path);
        for (const char* c : {"", "-journal", "-wal", "-shm"}) std::remove((copy + c).c_str());
    }
};


std::string looksPathIn(const std::string& dataDir) { return dataDir + "/looks.sqlite"; }

std::string upgradeCopyOf(const std::string& looksPath) { return looksPath + ".schema1"; }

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
    int readSchema = kSchemaVersion;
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
            for (bool& m : made) m = true;  // the path is free again: what appears there now is ours
            // The copy an unfinished upgrade kept holds every look up to it: it takes the file's place.
            const std::string copy = upgradeCopyOf(path);
            // (One whose own journal is there was still being written when the program stopped: not whole.)
            if (stage::notARegularFile(copy).empty() && present(copy) && !present(copy + "-journal") &&
                std::rename(copy.c_str(), path.c_str()) == 0) {
                c = checkExisting(path, reader, &immutable);
                if (c.verdict == Check::Verdict::Usable) {
                    stage::log("lookbook %s could not be used; it was moved to %s and the copy kept by an upgrade "
                               "put in its place", path.c_str(), s->keptAside_.c_str());
                    usable = true;
                    readSchema = c.schema;
                    made[0] = false;
                } else {
                    reader.close();
                    stage::keepAside(path);
                }
            }
            if (!usable)
                stage::log("lookbook %s could not be used (%s); it was moved to %s and a new lookbook started",
                           path.c_str(), c.why.c_str(), s->keptAside_.c_str());
        } else {
            usable = true;
            readSchema = c.schema;
        }
    }
    // Read from the main file alone: whatever the attempt to read its log left there goes.
    if (immutable) made[0] = false, removeWhatWasMade();
    if (!game) {
        // A reader that made the log and its index leaves them; closing the way a writer does (the last
        // one out removes both) leaves the folder as it was found.
        s->tidyAtClose_ = usable && !immutable && (made[1] || made[2]);
        if (usable) s->impl_->adopt(reader, readSchema);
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
    if (usable) s->impl_->adopt(reader, readSchema);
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

// Each operation that reports an error passes through here first, so an old error in *err is
// cleared before the work begins. err must not be null.
bool LookStore::ready(StoreError* err) const {
    *err = {};
    if (isOpen()) return true;
    *err = openError_ ? openError_ : StoreError{StoreError::Kind::Failed, "The lookbook is not open."};
    return false;
}

namespace {

// Reads the columns id, saved, mode, items, background, score, won, card header (24 bytes), colours, skin,
// brief, stars, ribbon of a row.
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
    if (!items || !parseNumbers(reinterpret_cast<const char*>(items), &l.items)) return false;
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
    const unsigned char* colours = sqlite3_column_text(st, 8);
    if (!colours || !parseNumbers(reinterpret_cast<const char*>(colours), &l.colours)) return false;
    if (sqlite3_column_type(st, 9) != SQLITE_INTEGER) return false;
    l.skin = int(std::clamp<sqlite3_int64>(sqlite3_column_int64(st, 9), -1, 1000));
    if (sqlite3_column_type(st, 10) != SQLITE_NULL) {
        if (sqlite3_column_type(st, 10) != SQLITE_INTEGER) return false;
        l.brief = int(std::clamp<sqlite3_int64>(sqlite3_column_int64(st, 10), -1, 1000000));
    }
    if (sqlite3_column_type(st, 11) != SQLITE_NULL) {
        const int t = sqlite3_column_type(st, 11);
        if (t != SQLITE_FLOAT && t != SQLITE_INTEGER) return false;
        l.stars = sqlite3_column_double(st, 11);
    }
    if (sqlite3_column_type(st, 12) != SQLITE_NULL) {
        const unsigned char* r = sqlite3_column_text(st, 12);
        auto ribbon = r ? ribbonNamed(reinterpret_cast<const char*>(r)) : std::nullopt;
        if (!ribbon || *ribbon == Ribbon::None) return false;
        l.ribbon = *ribbon;
    }
    if (!isShowable(l)) return false;
    *out = l;
    return true;
}

// The columns readLook() reads; a schema-1 file read as it is (one that cannot be written) gives the
// added columns' defaults.
std::string selectLooks(int schema) {
    return std::string("SELECT id, saved, mode, items, background, score, won, substr(card, 1, 24), ") +
           (schema >= 2 ? "colours, skin, brief, stars, ribbon"
                        : kOwnColours + ", 0, NULL, NULL, NULL") +
           " FROM looks";
}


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
                                "INSERT INTO looks(saved, mode, items, background, score, won, card, colours, skin, "
                                "brief, stars, ribbon) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
                                -1, &st.s, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
        const std::string items = numbersText(look.items), colours = numbersText(look.colours);
        sqlite3_bind_int64(st.s, 1, look.savedMs);
        sqlite3_bind_text(st.s, 2, modeName(look.mode), -1, SQLITE_STATIC);
        sqlite3_bind_text(st.s, 3, items.data(), int(items.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st.s, 4, look.background);
        if (look.score) sqlite3_bind_int(st.s, 5, *look.score); else sqlite3_bind_null(st.s, 5);
        if (look.won) sqlite3_bind_int(st.s, 6, *look.won ? 1 : 0); else sqlite3_bind_null(st.s, 6);
        sqlite3_bind_blob(st.s, 7, cardPng.data(), int(cardPng.size()), SQLITE_STATIC);
        sqlite3_bind_text(st.s, 8, colours.data(), int(colours.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st.s, 9, look.skin);
        if (look.brief) sqlite3_bind_int(st.s, 10, *look.brief); else sqlite3_bind_null(st.s, 10);
        // Stars keep the one decimal they are shown with.
        if (look.stars) sqlite3_bind_double(st.s, 11, std::round(*look.stars * 10) / 10); else sqlite3_bind_null(st.s, 11);
        if (look.ribbon != Ribbon::None) sqlite3_bind_text(st.s, 12, ribbonName(look.ribbon), -1, SQLITE_STATIC);
        else sqlite3_bind_null(st.s, 12);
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
    int rc = sqlite3_prepare_v2(impl_->db(), (selectLooks(impl_->schema) + " ORDER BY id DESC").c_str(), -1, &st.s, nullptr);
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
    int rc = sqlite3_prepare_v2(impl_->db(), (selectLooks(impl_->schema) + " WHERE id = ?1").c_str(), -1, &st.s, nullptr);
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
    // Going through find() first means a card is only handed out for a look that passes every
    // check; find() also fills *err.
    if (!find(id, err)) return false;
    Stmt st;
    int rc = sqlite3_prepare_v2(impl_->db(), "SELECT card FROM looks WHERE id = ?1", -1, &st.s, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(st.s, 1, id);
        rc = sqlite3_step(st.s);
    }
    // The look was there a moment ago, but another copy of the game may have deleted it between
    // the two queries.
    if (rc != SQLITE_ROW) {
        *err = rc == SQLITE_DONE ? StoreError{StoreError::Kind::NotFound, "There is no look number " + std::to_string(id) + "."}
                                 : errorFor(rc, "The card cannot be read.");
        return false;
    }
    // The pointer belongs to the statement and ends with it, so the bytes are copied out before
    // returning.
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

// Gives 0 both for an empty lookbook and on failure; *err tells them apart. Rows that list() would
// leave out are counted too, as they are by the cap in save().
int LookStore::count(StoreError* err) const {
    if (!ready(err)) return 0;
    Stmt st;
    int rc = sqlite3_prepare_v2(impl_->db(), "SELECT count(*) FROM looks", -1, &st.s, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st.s)) == SQLITE_ROW) return sqlite3_column_int(st.s, 0);
    *err = errorFor(rc, "The looks cannot be counted.");
    return 0;
}

} // namespace looks
