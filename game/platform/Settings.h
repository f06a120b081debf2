#pragma once
// Settings outside the store: the store page address and the two ad-network keys. Read from
// $XDG_CONFIG_HOME/lookbook/settings.ini (or ~/.config/lookbook/settings.ini), lines "name = value",
// then from the environment (LOOKBOOK_STORE_URL, LOOKBOOK_APPLOVIN_KEY, LOOKBOOK_IRONSOURCE_KEY), which
// wins. Each value is validated; an invalid one is dropped (back to its default: the built-in store page,
// no ad keys) with a log line that names the setting but never shows the value. Values are never logged
// or dumped.
#include <cstddef>
#include <string>

// The store page the rate buttons open when no setting names another (a build setting, like the host
// class path).
#ifndef LOOKBOOK_STORE_URL
#define LOOKBOOK_STORE_URL "https://lookbook.example/store"
#endif
inline constexpr const char* kDefaultStoreUrl = LOOKBOOK_STORE_URL;

// Size limits: a longer value is not valid, a larger file is ignored whole (with a log line).
inline constexpr size_t kMaxSettingBytes = 2048;
inline constexpr size_t kMaxSettingsFileBytes = 64 * 1024;

struct AppSettings {
    std::string storeUrl = kDefaultStoreUrl;  // "store_url": an http or https address
    std::string applovinKey;    // "applovin_key": 86 characters of [A-Za-z0-9_]
    std::string ironSourceKey;  // "ironsource_key": 8 lower-case hexadecimal digits
};

bool isValidStoreUrl(const std::string& v);
bool isValidApplovinKey(const std::string& v);
bool isValidIronSourceKey(const std::string& v);

// Reads the file (empty path: the default location) and the environment.
AppSettings loadAppSettings(const std::string& iniPath = {});
// Parses the text of a settings file (no environment); unknown names are ignored.
AppSettings parseAppSettings(const std::string& iniText);

// The process's settings, loaded on first use.
const AppSettings& appSettings();
void setAppSettings(const AppSettings& s);

// Where the user's files live: $XDG_DATA_HOME/lookbook (or ~/.local/share/lookbook), and the settings
// store's file inside a data folder.
std::string defaultDataDir();
std::string storePathIn(const std::string& dataDir);

// Tells the player, once, through the host's message box, when the installed settings store cannot keep
// this run's progress (the store's own log line says why). False when the game must not start at all:
// another program holds the store, and playing on would show a game that is not hers.
bool announceSettingsStore();
