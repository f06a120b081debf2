/*
 * Builds the game's external settings from a file and then the environment, so a variable
 * overrides the same setting in the file. Both sources go through the kFields table and assign(),
 * which stores either the checked value or the default. appSettings() loads on first use and keeps
 * the result in the optional behind current(), which setAppSettings() fills directly. The
 * remaining functions choose the data folder and tell the player when the settings store is not
 * ready.
 */
#include "platform/Settings.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "app/GameState.h"
#include "stage.h"

namespace {
// A string of nothing but blanks comes back empty. The set includes '\r' because getline leaves it
// at the end of each line in a CRLF file.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

struct Field {
    const char* name;
    const char* env;
    std::string AppSettings::*member;
    bool (*valid)(const std::string&);
};

// Keeps a value only when valid, else the setting's default; the log line names the setting, never the
// value.
void assign(AppSettings& out, const Field& f, const std::string& name, const std::string& value) {
    if (value.size() <= kMaxSettingBytes && f.valid(value)) {
        out.*f.member = value;
    } else {
        // Goes back to the default instead of keeping what out held: a valid key from the file is
        // lost when its environment variable holds an invalid one.
        out.*f.member = AppSettings{}.*f.member;
        stage::log("setting %s is not valid and is ignored", name.c_str());
    }
}
const Field kFields[] = {
    {"store_url", "LOOKBOOK_STORE_URL", &AppSettings::storeUrl, isValidStoreUrl},
    {"applovin_key", "LOOKBOOK_APPLOVIN_KEY", &AppSettings::applovinKey, isValidApplovinKey},
    {"ironsource_key", "LOOKBOOK_IRONSOURCE_KEY", &AppSettings::ironSourceKey, isValidIronSourceKey},
};

std::optional<AppSettings>& current() {
    static std::optional<AppSettings> s;
    return s;
}
} // namespace

bool isValidStoreUrl(const std::string& v) { return stage::isSafeWebAddress(v); }

bool isValidApplovinKey(const std::string& v) {
    if (v.size() != 86) return false;
    // The unsigned type keeps isalnum defined for bytes above 127, and the last test refuses those
    // bytes even where the locale counts them as letters.
    for (unsigned char c : v)
        if (!(std::isalnum(c) || c == '_') || c > 127) return false;
    return true;
}

bool isValidIronSourceKey(const std::string& v) {
    if (v.size() != 8) return false;
    for (char c : v)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

AppSettings parseAppSettings(const std::string& iniText) {
    AppSettings out;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the first name.
    std::istringstream in(iniText.rfind("\xEF\xBB\xBF", 0) == 0 ? iniText.substr(3) : iniText);
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
        // Splits at the first '=', so a value may contain more of them: "a = b=c" gives the name a
        // and the value b=c.
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        for (const Field& f : kFields)
            if (name == f.name) assign(out, f, f.name, value);
    }
    return out;
}

AppSettings loadAppSettings(const std::string& iniPath) {
    std::string path = iniPath;
    if (path.empty()) {
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg)
            path = std::string(xdg) + "/lookbook/settings.ini";
        else if (home && *home)
            path = std::string(home) + "/.config/lookbook/settings.ini";
    }
    AppSettings out;
    if (!path.empty()) {
        // Never blocks on a FIFO nor streams a device: the file is read only when it is a regular file of
        // sensible size.
        std::string text, why;
        switch (stage::readRegularFile(path, kMaxSettingsFileBytes, &text, &why)) {
        case stage::FileRead::Ok: out = parseAppSettings(text); break;
        case stage::FileRead::Missing: break;
        case stage::FileRead::Refused: stage::log("settings file %s is ignored: %s", path.c_str(), why.c_str()); break;
        }
    }
    for (const Field& f : kFields) {
        const char* v = std::getenv(f.env);
        // A variable that is set but empty still counts: both key validators refuse an empty
        // string, so it clears a key read from the file.
        if (v) assign(out, f, f.env, trim(v));
    }
    return out;
}

const AppSettings& appSettings() {
    auto& c = current();
    if (!c) c = loadAppSettings();
    return *c;
}

// Called before the first appSettings(), this keeps the file and environment from being loaded;
// called later, it changes the object that earlier references point to.
void setAppSettings(const AppSettings& s) { current() = s; }

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/lookbook";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/lookbook";
    return "lookbook-data";
}

std::string storePathIn(const std::string& dataDir) { return dataDir + "/settings.sqlite"; }

bool announceSettingsStore() {
    stage::SettingsStore& store = settingsStore();
    if (store.status() == stage::StoreStatus::Ready) return true;
    stage::system().messageBox("Lookbook", store.statusText());
    // Only a locked store stops the start; after any other status the game goes on.
    return store.status() != stage::StoreStatus::Locked;
}
