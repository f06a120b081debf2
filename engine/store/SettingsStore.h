#pragma once
// Typed key-value settings. Missing keys read 0, false, 0.0 or empty text; a value stored under another
// type converts where it sensibly can (an int read as float, "12" read as int) and reads the default
// otherwise. Writes outside a transaction are committed by flush(); writes inside one commit together.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace stage {

using SettingValue = std::variant<bool, int64_t, double, std::string>;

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
    bool getBool(const std::string& key) const override;
    int getInt(const std::string& key) const override;
    float getFloat(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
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
    std::map<std::string, SettingValue> map_;
};

// SQLite in WAL mode. A damaged or unreadable file is renamed aside ("<file>.damaged-<timestamp>") and a
// fresh store started, with one clear log line.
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

private:
    SqliteStore() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_, quarantined_;
};

} // namespace stage
