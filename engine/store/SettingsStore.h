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

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual bool getBool(const std::string& key) const = 0;
    virtual int getInt(const std::string& key) const = 0;
    virtual float getFloat(const std::string& key) const = 0;
    virtual std::string getString(const std::string& key) const = 0;
    virtual bool has(const std::string& key) const = 0;
    virtual void setBool(const std::string& key, bool v) = 0;
    virtual void setInt(const std::string& key, int v) = 0;
    virtual void setFloat(const std::string& key, float v) = 0;
    virtual void setString(const std::string& key, const std::string& v) = 0;
    // Makes every write so far durable.
    virtual void flush() = 0;
    // Writes between begin and commit land together or not at all; flush() inside a transaction is a
    // no-op. Nested begins join the outer transaction.
    virtual void beginTransaction() = 0;
    virtual void commitTransaction() = 0;
    // Every key with its stored value (for the automation dump).
    virtual std::map<std::string, SettingValue> entries() const = 0;
};

// Runs `fn` inside one transaction.
template <class F>
void inTransaction(SettingsStore& s, F&& fn) {
    s.beginTransaction();
    fn();
    s.commitTransaction();
}

class MemoryStore : public SettingsStore {
public:
    bool getBool(const std::string& key) const override { return settingAsBool(find(key)); }
    int getInt(const std::string& key) const override { return settingAsInt(find(key)); }
    float getFloat(const std::string& key) const override { return settingAsFloat(find(key)); }
    std::string getString(const std::string& key) const override { return settingAsString(find(key)); }
    bool has(const std::string& key) const override { return map_.count(key) != 0; }
    void setBool(const std::string& key, bool v) override { map_[key] = v; }
    void setInt(const std::string& key, int v) override { map_[key] = int64_t(v); }
    void setFloat(const std::string& key, float v) override { map_[key] = double(v); }
    void setString(const std::string& key, const std::string& v) override { map_[key] = v; }
    void flush() override {}
    void beginTransaction() override {}
    void commitTransaction() override {}
    std::map<std::string, SettingValue> entries() const override { return map_; }

private:
    const SettingValue* find(const std::string& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    std::map<std::string, SettingValue> map_;
};

// SQLite in WAL mode. A damaged or unreadable file is renamed aside ("<file>.damaged-<timestamp>") and a
// fresh store started, with one clear log line.
//
// Durability: WAL with synchronous=NORMAL. Every write outside a transaction is its own committed
// statement before the setter returns, so flush() has nothing left to do. A commit is in the WAL (the
// operating system's file cache) when it returns: a killed or crashed process loses nothing, and only an
// operating-system crash or power cut can lose the last few commits (never tear one: the file stays
// consistent). Syncing every commit (synchronous=FULL) would cost one disk sync per write, and the game
// writes 600 keys one by one on its first launch.
class SqliteStore : public SettingsStore {
public:
    static std::unique_ptr<SqliteStore> open(const std::string& path);
    ~SqliteStore() override;
    bool getBool(const std::string& key) const override;
    int getInt(const std::string& key) const override;
    float getFloat(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    bool has(const std::string& key) const override;
    void setBool(const std::string& key, bool v) override;
    void setInt(const std::string& key, int v) override;
    void setFloat(const std::string& key, float v) override;
    void setString(const std::string& key, const std::string& v) override;
    void flush() override;
    void beginTransaction() override;
    void commitTransaction() override;
    std::map<std::string, SettingValue> entries() const override;
    const std::string& path() const { return path_; }
    // Where a damaged file was moved at open, empty if none.
    const std::string& quarantinedPath() const { return quarantined_; }
    // False when no file could be used at all and this run keeps its settings in memory only.
    bool isPersistent() const;

private:
    SqliteStore() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_, quarantined_;
};

} // namespace stage
