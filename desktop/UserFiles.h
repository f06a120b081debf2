#pragma once
// What the desktop keeps for the player and what it asks of the machine: its config and state folders,
// the analytics log, opening web addresses with the desktop's opener, and whether the machine has a
// usable network.
#include <cstdio>
#include <functional>
#include <string>

#include "common/UserFolders.h"
#include "platform/Analytics.h"
#include "stage.h"

namespace desktop {

// The data folder is the game's (defaultDataDir(), platform/Settings.h): the window and the script runner
// both take it from there. The config and state folders are common/UserFolders.h's.
using common::configFolder;
using common::makeFolders;
using common::stateFolder;

// Appends one JSON object per line to a file: {"t": ms, "screen": ..., "class": ...} or
// {"t": ms, "event": ...}. Each line is flushed, so a crash loses nothing already reported.
class JsonLinesAnalytics : public AnalyticsClient {
public:
    explicit JsonLinesAnalytics(std::string path);
    ~JsonLinesAnalytics() override;
    void init() override;
    void setScreen(const std::string& name, const std::string& cls) override;
    void logEvent(const std::string& name) override;
    const std::string& path() const { return path_; }

private:
    void write(const std::string& line);
    std::string path_;
    FILE* file_ = nullptr;
};


// Message boxes go to `show` (the overlays); addresses to the desktop's opener, run directly (no shell)
// and only for http and https.
class DesktopSystem : public stage::SystemServices {
public:
    using MessageFn = std::function<void(const std::string& title, const std::string& text)>;
    explicit DesktopSystem(MessageFn show = {}, std::string opener = "xdg-open");
    void messageBox(const std::string& title, const std::string& text) override;
    void openURL(const std::string& url) override;
    // Addresses handed to the opener, in order (tests).
    const std::vector<std::string>& opened() const { return opened_; }

private:
    MessageFn show_;
    std::string opener_;
    std::vector<std::string> opened_;
};

// Starts `argv[0]` with the arguments, detached (no shell, no waiting, no zombie). False when it could
// not be started.
bool spawnDetached(const std::vector<std::string>& argv);

// True when some interface other than loopback is up and running with an IPv4 address or a routable
// IPv6 address (link-local ones do not reach anything).
bool hasUsableNetwork();

} // namespace desktop
