/*
 * Default services that only write to the log, plus the single shared instance behind system().
 * Installing another object there redirects later calls; openURL here lets an address through to
 * the log only after isSafeWebAddress accepts it.
 */
#include "System.h"

#include <cctype>

#include "Log.h"

namespace stage {

void SystemServices::messageBox(const std::string& title, const std::string& text) {
    log("message box: %s: %s", title.c_str(), text.c_str());
}

void SystemServices::openURL(const std::string& url) {
    if (!isSafeWebAddress(url)) {
        logLine("open address refused: not an http(s) address");
        return;
    }
    log("open address: %s", url.c_str());
}

namespace {
std::shared_ptr<SystemServices>& current() {
    static std::shared_ptr<SystemServices> s = std::make_shared<SystemServices>();
    return s;
}
} // namespace

SystemServices& system() { return *current(); }

// Null brings back the logging default, so system() always has an object. The old one may be
// destroyed here: keep no reference across this call.
void setSystemServices(std::shared_ptr<SystemServices> s) {
    current() = s ? std::move(s) : std::make_shared<SystemServices>();
}

bool isSafeWebAddress(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        // A bare scheme with nothing after it is refused too.
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

} // namespace stage
