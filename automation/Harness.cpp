/*
 * Builds the game's surroundings, starts the application on demand and drives it by simulated time
 * and input. The constructor redirects the log, creates the recorders and clock, resets the global
 * state, then installs the services and opens the settings store, but creates no application. The
 * input and time methods call launch first, so the first of them starts the game. restart tears
 * down and rebuilds the application, the engine state and the store, while the clock, the host,
 * the other recorders and the data folder carry over.
 */
#include "automation/Harness.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "ads/NativeCallbacks.h"
#include "app/GameState.h"
#include "app/Services.h"
#include "platform/Settings.h"

namespace fs = std::filesystem;

void RecordingSystem::messageBox(const std::string& title, const std::string& text) {
    messages.push_back({title, text});
}

void RecordingSystem::openURL(const std::string& url) {
    if (stage::isSafeWebAddress(url))
        urls.push_back(url);
    else
        stage::log("refused to open an address that is not http or https");
}

namespace {
std::string makeTempDir() {
    std::string base = fs::temp_directory_path().string() + "/lookbook-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable, zero-terminated copy
    // of the path. An empty result means that no folder could be made.
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return buf.data();
}
} // namespace

GameHarness::GameHarness(HarnessOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        dataDir_ = makeTempDir();
        // Ownership decides what the destructor removes: a folder named by the caller stays on
        // disk.
        ownsDataDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
        std::error_code ec;
        fs::create_directories(dataDir_, ec);
    }
    if (options_.contentDir.empty()) options_.contentDir = common::defaultContentDir();

    previousSink_ = stage::setLogSink([this](const std::string& line) {
        if (logs_.size() == kMaxLogLines) {
            logs_.pop_front();
            ++droppedLogs_;
        }
        logs_.push_back(line);
        if (options_.echoLogs) std::cerr << line << '\n';
    });
    clock_ = std::make_shared<stage::ManualClock>(options_.clockMs);
    analytics_ = std::make_shared<RecordingAnalytics>();
    host_ = std::make_shared<RegistryHost>();
    xpromo_ = std::make_shared<RecordingCrossPromo>();
    system_ = std::make_shared<RecordingSystem>();

    for (const char* m : {"IntAllAds", "LoadAllAds", "hideBannerAd", "showVideoSponsorAdsMethod"})
        host_->on(m, "()V", [](std::optional<int>) { return 0; });
    // The callback reads online_ when it is called, so online(false) counts from the game's next
    // query without registering anything again.
    host_->on("NetworkisConnected", "()Z", [this](std::optional<int>) { return online_ ? 1 : 0; });
    host_->on("AlertDialougeBox", "(I)V", [](std::optional<int>) { return 0; });
    host_->on("QuitGame", "(I)V", [this](std::optional<int>) {
        quit_ = true;
        return 0;
    });

    // The engine and the game's globals are shared by the whole process, so leftovers of an
    // earlier harness are cleared before this one installs its own parts.
    stage::Director::get().reset();
    resetGameState();
    installWorld();
    stage::seedRandom(options_.seed);
    openStore();
}

GameHarness::~GameHarness() {
    // The application is closed while the engine and services it uses are still in place; they are
    // taken down afterwards.
    closeApp();
    stage::Director::get().reset();
    resetGameState();
    removeServices();
    stage::setSystemServices(nullptr);
    GameApp::setFirstSceneFactory(nullptr);
    // The installed sink captures `this`, so it must be replaced before the object is gone. Doing
    // it late still catches what the shutdown logs.
    stage::setLogSink(previousSink_);
    if (ownsDataDir_ && !dataDir_.empty()) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

void GameHarness::installWorld() {
    auto& director = stage::Director::get();
    // A new recorder for each run. restart calls closeApp first, which moves the old recorder's
    // calls to audioCalls_; in the other order they would be lost with it.
    audio_ = std::make_shared<stage::RecordingAudio>();
    director.setAudio(audio_);
    director.textures().setSearchPath({options_.contentDir});
    Services services;
    // A host given in the options takes the place of host_, whose callbacks, online and quit among
    // them, are then not the ones installed.
    services.host = options_.host ? options_.host : host_;
    services.ads = xpromo_;
    services.analytics = analytics_;
    services.clock = clock_;
    installServices(std::move(services));
    stage::setSystemServices(system_);
    GameApp::setFirstSceneFactory(options_.firstScene);
}

void GameHarness::openStore() {
    // The old store lets go of the file before the new one opens it.
    setSettingsStore(nullptr);
    Services services;
    services.store = stage::SqliteStore::open(storePath());
    installServices(std::move(services));
    announceSettingsStore();
}

std::string GameHarness::storePath() const { return storePathIn(dataDir_); }

// The size is kept in the options and read at launch, so a restart uses the same one again.
bool GameHarness::setDevice(float width, float height) {
    if (launched()) return false;
    options_.device = {width, height};
    return true;
}

bool GameHarness::setSeed(uint64_t seed) {
    if (launched()) return false;
    options_.seed = seed;
    // The constructor has already seeded the engine with the earlier value, so storing the new
    // seed alone would change nothing.
    stage::seedRandom(seed);
    return true;
}

bool GameHarness::setClock(int64_t ms) {
    if (launched()) return false;
    options_.clockMs = ms;
    clock_->set(ms);
    return true;
}

bool GameHarness::launch() {
    if (app_) return true;
    // The frame size is static and is set before the application is constructed. The driver then
    // gets the same size and the shared manual clock.
    GameApp::setFrameSize(options_.device);
    app_ = std::make_unique<GameApp>();
    driver_ = std::make_unique<stage::HeadlessDriver>(*app_, options_.device, clock_);
    return driver_->launch();
}

// Moves the current engine's recorded calls to the end of audioCalls_, keeping their order across
// restarts.
void GameHarness::drainAudio() {
    if (!audio_) return;
    auto calls = audio_->take();
    audioCalls_.insert(audioCalls_.end(), calls.begin(), calls.end());
}

void GameHarness::closeApp() {
    // The driver counts only its own run, so its seconds are saved before it is destroyed.
    if (driver_) timeBefore_ += driver_->simulatedSeconds();
    drainAudio();
    // The application goes first (it ends the audio engine), then the engine is cleared.
    app_.reset();
    driver_.reset();
}

void GameHarness::restart() {
    // Without an earlier launch there would be no run to close; this way restart always closes a
    // started application, even as the first call.
    launch();
    closeApp();
    // A new application has not asked to end (the engine's own end is cleared with it below).
    quit_ = false;
    stage::Director::get().reset();
    resetGameState();
    installWorld();
    openStore();
    launch();
}

void GameHarness::background() {
    launch();
    driver_->background();
}

void GameHarness::foreground() {
    launch();
    driver_->foreground();
}

void GameHarness::wait(double seconds) {
    launch();
    driver_->advance(seconds);
}

void GameHarness::frames(int n) {
    launch();
    // With zero or a negative count the game is launched but no frame is stepped.
    for (int i = 0; i < n; ++i) driver_->stepFrame();
}

void GameHarness::tap(float x, float y) {
    launch();
    driver_->tap({x, y});
}
void GameHarness::down(float x, float y) {
    launch();
    driver_->touchDown({x, y});
}
void GameHarness::move(float x, float y) {
    launch();
    driver_->touchMove({x, y});
}
void GameHarness::up(float x, float y) {
    launch();
    driver_->touchUp({x, y});
}

// Does not launch by itself: before launch the node list is empty and the result is nullopt.
// tappic launches first.
std::optional<stage::Vec2> GameHarness::pictureCentre(const std::string& picture, int k) const {
    if (k < 1) return std::nullopt;
    auto list = nodeList();
    int seen = 0;
    // nodeList is in draw order, so the last entry lies on top and the search runs backwards. If
    // the picture is drawn second and fifth, k = 1 finds the fifth and k = 2 the second. Hidden
    // nodes and empty boxes are not counted.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->picture != picture || !it->visible || it->box.empty()) continue;
        if (++seen == k) return stage::Vec2{it->box.midX(), it->box.midY()};
    }
    return std::nullopt;
}

bool GameHarness::tappic(const std::string& picture, int k) {
    launch();
    auto c = pictureCentre(picture, k);
    if (!c) return false;
    driver_->tap(*c);
    return true;
}

void GameHarness::keyBack() {
    launch();
    driver_->key(stage::KeyCode::Back);
}

void GameHarness::keyOther() {
    launch();
    driver_->key(stage::KeyCode::Other);
}

void GameHarness::iconAd(bool loaded) { xpromo_->iconAdLoaded = loaded; }
void GameHarness::xpromoRewardLoaded() { crossPromo().rewardAdLoaded(); }
void GameHarness::xpromoRewardFailed() { crossPromo().rewardAdFailedToLoad(); }
void GameHarness::xpromoRewardEarned() { crossPromo().userEarnedReward(); }

bool GameHarness::native(const std::string& name, const std::vector<std::string>& args, std::string* result,
                         std::string* error) {
    bool ok = callNativeByName(name, args, result, error);
    // Host callbacks run on the main thread between frames; a scene change they ask for lands now.
    if (ok && launched()) stage::Director::get().applySceneChange();
    return ok;
}

bool GameHarness::set(const std::string& key, const std::string& type, const std::string& value, std::string* why) {
    auto& s = settingsStore();
    std::string ignored;
    // Gives the rest of the method a place to write when the caller wants no reason. The text is
    // filled in ahead of the checks, so it means something only after a false return.
    if (!why) why = &ignored;
    *why = "set: bad type or value for " + stage::quoteForMessage(key);
    char* end = nullptr;
    bool stored = false;
    if (type == "int") {
        errno = 0;
        // `*end` catches trailing text such as "12x", and ERANGE a number too wide even for long
        // long. 2147483648 passes both but is one above INT32_MAX and is refused by the range
        // test.
        long long v = std::strtoll(value.c_str(), &end, 10);
        // The store keeps 32-bit ints: a wider value is refused rather than silently wrapped.
        if (value.empty() || *end || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
        stored = s.setInt(key, static_cast<int>(v));
    } else if (type == "bool") {
        if (value != "true" && value != "false") return false;
        stored = s.setBool(key, value == "true");
    } else if (type == "float") {
        float v = std::strtof(value.c_str(), &end);
        if (value.empty() || *end || !std::isfinite(v)) return false;
        stored = s.setFloat(key, v);
    } else if (type == "text") {
        stored = s.setString(key, value);
    } else {
        return false;
    }
    // Flushed before the status is read, so that a failure while writing can still show in this
    // call's result.
    s.flush();
    // A store that keeps nothing (NotSaved) holds the value for this run only: still a failed write.
    if (!stored || s.status() != stage::StoreStatus::Ready) {
        *why = "set: " + stage::quoteForMessage(key) + " could not be saved" +
               (s.status() == stage::StoreStatus::Ready ? std::string(" (see the log)") : ": " + s.statusText());
        return false;
    }
    return true;
}

stage::Scene* GameHarness::scene() const { return launched() ? stage::Director::get().runningScene() : nullptr; }

std::string GameHarness::sceneName() const {
    stage::Scene* s = scene();
    return s ? s->className() : std::string();
}

std::vector<std::string> GameHarness::stack() const {
    std::vector<std::string> out;
    if (!launched()) return out;
    for (const auto& s : stage::Director::get().sceneStack()) out.push_back(s->className());
    return out;
}

// The order matters to pictureCentre, which takes later entries as lying on top. The node pointers
// belong to the scene, so the list should not be kept once the scene may have changed.
std::vector<NodeInfo> GameHarness::nodeList() const {
    std::vector<NodeInfo> out;
    stage::Scene* root = scene();
    if (!root) return out;
    const auto order = root->drawSequence();
    out.reserve(order.size());
    for (const stage::Node* n : order) {
        if (n == root) continue;
        NodeInfo i{};
        i.node = n;
        i.kind = n->kind();
        // The running scene itself is left out above; a nested node of kind "scene" is listed as a
        // plain node.
        if (i.kind == "scene") i.kind = "node";
        i.picture = n->picture();
        i.hasPicture = !i.picture.empty();
        i.hasText = n->hasText();
        if (i.hasText) i.text = n->text();
        i.box = n->worldBoundingBox();
        i.visible = n->isEffectivelyVisible();
        i.opacity = n->opacity();
        i.scaleX = n->scaleX();
        i.scaleY = n->scaleY();
        i.actions = n->numberOfRunningActions();
        out.push_back(std::move(i));
    }
    return out;
}

// Continues over restarts: 12 seconds in the first run and 3 in the second give 15.
double GameHarness::time() const { return timeBefore_ + (driver_ ? driver_->simulatedSeconds() : 0); }

int64_t GameHarness::nowMillis() const { return clock_->nowMillis(); }

// Two ways to end count: the host's QuitGame callback and the director's own end, which is asked
// only while an application exists.
bool GameHarness::quitRequested() const { return quit_ || (launched() && stage::Director::get().hasEnded()); }

std::vector<std::string> GameHarness::takeLogs() {
    std::vector<std::string> out(std::make_move_iterator(logs_.begin()), std::make_move_iterator(logs_.end()));
    logs_.clear();
    droppedLogs_ = 0;
    return out;
}
