#pragma once
// The game in-process, without a window: a real SQLite settings store in a data folder (a fresh
// temporary one unless given), recording audio, analytics, host, cross-promotion and system services, a
// manual wall clock that moves with simulated time, and the GameApp on a headless driver. Game tests and
// the automation's script runner both stand on it.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/GameState.h"
#include "platform/Analytics.h"
#include "common/ContentFolder.h"
#include "platform/CrossPromo.h"
#include "platform/Host.h"
#include "stage.h"

// Message boxes and opened addresses, recorded.
class RecordingSystem : public stage::SystemServices {
public:
    struct Message {
        std::string title, text;
    };
    void messageBox(const std::string& title, const std::string& text) override;
    // Records the address when it is one that would be opened (http or https); others are refused.
    void openURL(const std::string& url) override;
    std::vector<Message> messages;
    std::vector<std::string> urls;
};

struct HarnessOptions {
    stage::Size device = kDesignSize;    // frame in pixels
    uint64_t seed = 1;                   // shared random engine
    int64_t clockMs = 1767225600000;     // wall clock at launch
    std::string dataDir;                 // empty: a fresh temporary folder, removed afterwards
    std::string contentDir;              // empty: defaultContentDir()
    // The first scene; empty: the game's own (the publisher loading screen).
    GameApp::SceneFactory firstScene;
    // Another host than the recording one (the JNI library passes its JVM host).
    std::shared_ptr<HostActivity> host;
    // Echo the game's log lines to standard error as well.
    bool echoLogs = false;
};

// One node as the automation lists it.
struct NodeInfo {
    const stage::Node* node;
    std::string kind, picture, text;
    bool hasPicture, hasText;
    stage::Rect box;
    bool visible;
    int opacity;
    float scaleX, scaleY;
    size_t actions;
};

class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // ---- before launch (false once launched)
    bool setDevice(float width, float height);
    bool setSeed(uint64_t seed);
    bool setClock(int64_t ms);

    // ---- lifecycle
    // Creates the application and runs its launch sequence; later calls do nothing.
    bool launch();
    bool launched() const { return app_ != nullptr; }
    // Closes the application and starts it again on the same data folder: every global and singleton
    // back at its process-start value, the scenes gone, the store reopened, the launch run again.
    void restart();
    void background();
    void foreground();

    // ---- time and input (each launches first when needed)
    void wait(double seconds);
    void frames(int n);
    void tap(float x, float y);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    // Taps the centre of the k-th (1 = topmost drawn) visible node with a non-empty box that shows
    // `picture`; false when there is none.
    bool tappic(const std::string& picture, int k = 1);
    std::optional<stage::Vec2> pictureCentre(const std::string& picture, int k = 1) const;
    void keyBack();
    void keyOther();

    // ---- the world around the game
    void online(bool yes) { online_ = yes; }
    bool isOnline() const { return online_; }
    void iconAd(bool loaded);
    void xpromoRewardLoaded();
    void xpromoRewardFailed();
    void xpromoRewardEarned();
    // A native callback by its method part with arguments as written; false (and `error`) on an unknown
    // name or bad arguments. `result` receives the string callbacks' value.
    bool native(const std::string& name, const std::vector<std::string>& args = {}, std::string* result = nullptr,
                std::string* error = nullptr);
    // Straight into the settings store; type "int", "bool", "float" or "text". False, with the reason in
    // `why`, on a bad value or when the store does not keep it (full disk, locked or read-only store).
    bool set(const std::string& key, const std::string& type, const std::string& value, std::string* why = nullptr);

    // ---- what the automation prints (JSON)
    // The state dump; the "since the previous dump" lists are emptied by it.
    std::string dump();
    std::string nodes() const;
    std::string get(const std::string& key) const;

    // ---- typed access
    stage::SettingsStore& store() { return settingsStore(); }
    stage::RecordingAudio& audio() { return *audio_; }
    RecordingAnalytics& analytics() { return *analytics_; }
    // The recording host (also when another host was given: then it records nothing).
    RegistryHost& host() { return *host_; }
    RecordingCrossPromo& xpromo() { return *xpromo_; }
    RecordingSystem& system() { return *system_; }
    // Log lines since the last takeLogs() / dump(): the newest kMaxLogLines of them; older ones are
    // dropped and counted, so that a game that logs every frame cannot fill the memory.
    static constexpr size_t kMaxLogLines = 10000;
    std::vector<std::string> takeLogs();
    // Lines dropped since the last takeLogs() / dump().
    size_t droppedLogs() const { return droppedLogs_; }
    stage::Scene* scene() const;
    // Class name of the running scene's layer; empty before launch.
    std::string sceneName() const;
    std::vector<std::string> stack() const;
    // Every node of the running scene in draw order.
    std::vector<NodeInfo> nodeList() const;
    // Simulated seconds since the first launch.
    double time() const;
    int64_t nowMillis() const;
    const std::string& dataDir() const { return dataDir_; }
    std::string storePath() const;
    bool quitRequested() const;
    GameApp* app() { return app_.get(); }
    stage::HeadlessDriver* driver() { return driver_.get(); }
    const HarnessOptions& options() const { return options_; }

private:
    void installWorld();
    void openStore();
    void closeApp();
    void drainAudio();

    HarnessOptions options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::shared_ptr<stage::ManualClock> clock_;
    std::shared_ptr<stage::RecordingAudio> audio_;
    std::shared_ptr<RecordingAnalytics> analytics_;
    std::shared_ptr<RegistryHost> host_;
    std::shared_ptr<RecordingCrossPromo> xpromo_;
    std::shared_ptr<RecordingSystem> system_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<stage::HeadlessDriver> driver_;
    std::vector<stage::RecordingAudio::Call> audioCalls_;  // drained from engines already closed
    std::deque<std::string> logs_;
    size_t droppedLogs_ = 0;
    stage::LogSink previousSink_;
    double timeBefore_ = 0;  // simulated time of earlier runs (before restarts)
    bool online_ = true;
    bool quit_ = false;
};

// The harness's default content pack; tests name it too.
using common::defaultContentDir;
