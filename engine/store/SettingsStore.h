#pragma once
// Typed key-value settings. Missing keys read 0, false, 0.0 or empty text; a value stored under another
// type converts where it sensibly can (an int read as float, "12" read as int) and reads the default
// otherwise. Writes outside a transaction are durable once flush() returns; writes inside one commit
// together.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace stage {

using SettingValue = std::variant<bool, int64_t, double, std::string>;

// The one set of read conversions every store applies (null = missing key). Numbers out of the int range
// clamp to its ends; NaN, unparsable text and anything else unreadable give the default.
bool settingAsBool(const SettingValue* v);
int settingAsInt(const SettingValue* v);
float settingAsFloat(const SettingValue* v);
std::string settingAsString(const SettingValue* v);

// Whether a store keeps what is written to it.
enum class StoreStatus {
    Ready,    // a file that takes every write
    NotSaved, // this run plays from a copy in memory (of what could be read, if anything): nothing is kept
    Locked,   // another program holds the file: nothing was read and nothing may be written
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual bool getBool(const std::string& key) const = 0;
    virtual int getInt(const std::string& key) const = 0;
    virtual float getFloat(const std::string& key) const = 0;
    virtual std::string getString(const std::string& key) const = 0;
    virtual bool has(const std::string& key) const = 0;
    // Each setter says whether the value is stored; false leaves the key as it was.
    [[nodiscard]] virtual bool setBool(const std::string& key, bool v) = 0;
    [[nodiscard]] virtual bool setInt(const std::string& key, int v) = 0;
    [[nodiscard]] virtual bool setFloat(const std::string& key, float v) = 0;
    [[nodiscard]] virtual bool setString(const std::string& key, const std::string& v) = 0;
    // Makes every write so far durable.
    virtual void flush() = 0;
    // Writes between begin and commit land together or not at all; flush() inside a transaction is a
    // no-op. Nested begins join the outer transaction. A transaction that could not start, or in which a
    // write failed, takes no more writes (the setters return false) and its commit lands nothing and
    // returns false.
    virtual bool beginTransaction() = 0;
    virtual bool commitTransaction() = 0;
    // Every key with its stored value (for the automation dump).
    virtual std::map<std::string, SettingValue> entries() const = 0;
    virtual StoreStatus status() const { return StoreStatus::Ready; }
    // For a store that is not Ready: one sentence for the player saying what is wrong and what it means.
    virtual std::string statusText() const { return {}; }
};

// Runs `fn` inside one transaction; true when all of it was stored, false when none of it was.
template <class F>
[[nodiscard]] bool inTransaction(SettingsStore& s, F&& fn) {
    s.beginTransaction();
    fn();
    return s.commitTransaction();
}

class MemoryStore : public SettingsStore {
public:
    bool getBool(const std::string& key) const override { return settingAsBool(find(key)); }
    int getInt(const std::string& key) const override { return settingAsInt(find(key)); }
    float getFloat(const std::string& key) const override { return settingAsFloat(find(key)); }
    std::string getString(const std::string& key) const override { return settingAsString(find(key)); }
    bool has(const std::string& key) const override { return map_.count(key) != 0; }
    bool setBool(const std::string& key, bool v) override { return put(key, v); }
    bool setInt(const std::string& key, int v) override { return put(key, int64_t(v)); }
    bool setFloat(const std::string& key, float v) override { return put(key, double(v)); }
    bool setString(const std::string& key, const std::string& v) override { return put(key, v); }
    void flush() override {}
    bool beginTransaction() override { return true; }
    bool commitTransaction() override { return true; }
    std::map<std::string, SettingValue> entries() const override { return map_; }

private:
    bool put(const std::string& key, SettingValue v) {
        map_[key] = std::move(v);
        return true;
    }
    const SettingValue* find(const std::string& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    std::map<std::string, SettingValue> map_;
};

// How long a locked file is waited for, in all, before the store gives up (with backoff between tries).
inline constexpr int kStoreBusyBudgetMs = 5000;

// SQLite in WAL mode, opened with care for the player's file:
// - a file that SQLite reports as not a database or damaged, or whose schema the store cannot use, is
//   moved aside untouched (keepAside, KeepAside.h) before anything writes to it, and a fresh store starts;
// - a file another program holds locked is waited for (kStoreBusyBudgetMs); if it stays locked the store
//   is Locked and the file is left alone;
// - a file that cannot be written (read-only folder, full disk) or is not a regular file is left as it
//   is: the store is NotSaved and holds what could be read, in memory, for this run;
// each with one clear log line. A fresh file that could not be made is removed again.
//
// Durability: WAL with synchronous=NORMAL. Every write outside a transaction is its own committed
// statement before the setter returns, so flush() has nothing left to do. A commit is in the WAL (the
// operating system's file cache) when it returns: a killed or crashed process loses nothing, and only an
// operating-system crash or power cut can lose the last few commits (never tear one: the file stays
// consistent). Syncing every commit (synchronous=FULL) would cost one disk sync per write, and the game
// writes 600 keys one by one on its first launch.
class SqliteStore : public SettingsStore {
public:
    static std::unique_ptr<SqliteStore> open(const std::string& path, int busyBudgetMs = kStoreBusyBudgetMs);
    ~SqliteStore() override;
    bool getBool(const std::string& key) const override;
    int getInt(const std::string& key) const override;
    float getFloat(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    bool has(const std::string& key) const override;
    bool setBool(const std::string& key, bool v) override;
    bool setInt(const std::string& key, int v) override;
    bool setFloat(const std::string& key, float v) override;
    bool setString(const std::string& key, const std::string& v) override;
    void flush() override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    std::map<std::string, SettingValue> entries() const override;
    StoreStatus status() const override;
    std::string statusText() const override;
    const std::string& path() const { return path_; }
    // Where a damaged file was moved at open, empty if none.
    const std::string& quarantinedPath() const { return quarantined_; }
    // False when this run keeps its settings in memory only (NotSaved) or has none (Locked).
    bool isPersistent() const;

private:
    SqliteStore() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_, quarantined_;
};

} // namespace stage
