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
#include "automation/Json.h"
#include "platform/Settings.h"

#ifndef LOOKBOOK_DEFAULT_CONTENT_DIR
#define LOOKBOOK_DEFAULT_CONTENT_DIR "content"
#endif

namespace fs = std::filesystem;

std::string defaultContentDir() {
    const char* env = std::getenv("LOOKBOOK_CONTENT");
    if (env && *env) return env;
#ifdef LOOKBOOK_FALLBACK_CONTENT_DIR
    std::error_code ec;
    if (!fs::exists(LOOKBOOK_DEFAULT_CONTENT_DIR, ec) && fs::exists(LOOKBOOK_FALLBACK_CONTENT_DIR, ec))
        return LOOKBOOK_FALLBACK_CONTENT_DIR;
#endif
    return LOOKBOOK_DEFAULT_CONTENT_DIR;
}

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
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return buf.data();
}

void writeSettingValue(JsonWriter& w, const stage::SettingValue& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, bool>)
                w.value(x);
            else if constexpr (std::is_same_v<T, int64_t>)
                w.value(x);
            else if constexpr (std::is_same_v<T, double>)
                w.value(x);
            else
                w.value(x);
        },
        v);
}

void writeSize(JsonWriter& w, stage::Size s) { w.beginArray().value(s.width).value(s.height).endArray(); }

// Draw order: children below zero, the node, the rest; then global z lifts nodes above lower ones.
void collect(const stage::Node* n, std::vector<const stage::Node*>& out, bool self) {
    auto kids = n->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(kids[i], out, true);
    if (self) out.push_back(n);
    for (; i < kids.size(); ++i) collect(kids[i], out, true);
}
} // namespace

GameHarness::GameHarness(HarnessOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        dataDir_ = makeTempDir();
        ownsDataDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
        std::error_code ec;
        fs::create_directories(dataDir_, ec);
    }
    if (options_.contentDir.empty()) options_.contentDir = defaultContentDir();

    previousSink_ = stage::setLogSink([this](const std::string& line) {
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
    host_->on("NetworkisConnected", "()Z", [this](std::optional<int>) { return online_ ? 1 : 0; });
    host_->on("AlertDialougeBox", "(I)V", [](std::optional<int>) { return 0; });
    host_->on("QuitGame", "(I)V", [this](std::optional<int>) {
        quit_ = true;
        return 0;
    });

    stage::Director::get().reset();
    resetGameState();
    installWorld();
    stage::seedRandom(options_.seed);
    openStore();
}

GameHarness::~GameHarness() {
    closeApp();
    stage::Director::get().reset();
    resetGameState();
    setSettingsStore(nullptr);
    setHost(nullptr);
    setAnalytics(nullptr);
    setCrossPromo(nullptr);
    stage::setSystemServices(nullptr);
    stage::setClock(nullptr);
    GameApp::setFirstSceneFactory(nullptr);
    stage::setLogSink(previousSink_);
    if (ownsDataDir_ && !dataDir_.empty()) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

void GameHarness::installWorld() {
    auto& director = stage::Director::get();
    audio_ = std::make_shared<stage::RecordingAudio>();
    director.setAudio(audio_);
    director.textures().setSearchPath({options_.contentDir});
    stage::setClock(clock_);
    setHost(options_.host ? options_.host : host_);
    setAnalytics(analytics_);
    setCrossPromo(xpromo_);
    stage::setSystemServices(system_);
    GameApp::setFirstSceneFactory(options_.firstScene);
}

void GameHarness::openStore() {
    setSettingsStore(nullptr);
    setSettingsStore(stage::SqliteStore::open(storePath()));
}

std::string GameHarness::storePath() const { return storePathIn(dataDir_); }

bool GameHarness::setDevice(float width, float height) {
    if (launched()) return false;
    options_.device = {width, height};
    return true;
}

bool GameHarness::setSeed(uint64_t seed) {
    if (launched()) return false;
    options_.seed = seed;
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
    GameApp::setFrameSize(options_.device);
    app_ = std::make_unique<GameApp>();
    driver_ = std::make_unique<stage::HeadlessDriver>(*app_, options_.device, clock_);
    return driver_->launch();
}

void GameHarness::drainAudio() {
    if (!audio_) return;
    auto calls = audio_->take();
    audioCalls_.insert(audioCalls_.end(), calls.begin(), calls.end());
}

void GameHarness::closeApp() {
    if (driver_) timeBefore_ += driver_->simulatedSeconds();
    drainAudio();
    // The application goes first (it ends the audio engine), then the engine is cleared.
    app_.reset();
    driver_.reset();
}

void GameHarness::restart() {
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

std::optional<stage::Vec2> GameHarness::pictureCentre(const std::string& picture, int k) const {
    if (k < 1) return std::nullopt;
    auto list = nodeList();
    int seen = 0;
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

bool GameHarness::set(const std::string& key, const std::string& type, const std::string& value) {
    auto& s = settingsStore();
    char* end = nullptr;
    if (type == "int") {
        errno = 0;
        long long v = std::strtoll(value.c_str(), &end, 10);
        // The store keeps 32-bit ints: a wider value is refused rather than silently wrapped.
        if (value.empty() || *end || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
        s.setInt(key, static_cast<int>(v));
    } else if (type == "bool") {
        if (value != "true" && value != "false") return false;
        s.setBool(key, value == "true");
    } else if (type == "float") {
        float v = std::strtof(value.c_str(), &end);
        if (value.empty() || *end || !std::isfinite(v)) return false;
        s.setFloat(key, v);
    } else if (type == "text") {
        s.setString(key, value);
    } else {
        return false;
    }
    s.flush();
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

std::vector<NodeInfo> GameHarness::nodeList() const {
    std::vector<NodeInfo> out;
    stage::Scene* root = scene();
    if (!root) return out;
    std::vector<const stage::Node*> order;
    collect(root, order, false);
    out.reserve(order.size());
    std::stable_sort(order.begin(), order.end(),
                     [](const stage::Node* a, const stage::Node* b) { return a->globalZOrder() < b->globalZOrder(); });
    for (const stage::Node* n : order) {
        NodeInfo i{};
        i.node = n;
        i.kind = n->kind();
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

double GameHarness::time() const { return timeBefore_ + (driver_ ? driver_->simulatedSeconds() : 0); }

int64_t GameHarness::nowMillis() const { return clock_->nowMillis(); }

bool GameHarness::quitRequested() const { return quit_ || (launched() && stage::Director::get().hasEnded()); }

std::vector<std::string> GameHarness::takeLogs() {
    std::vector<std::string> out;
    out.swap(logs_);
    return out;
}

std::string GameHarness::nodes() const {
    JsonWriter w;
    w.beginObject().key("nodes").beginArray();
    for (const NodeInfo& n : nodeList()) {
        w.beginObject();
        w.key("kind").value(n.kind);
        w.key("picture");
        if (n.hasPicture) w.value(n.picture); else w.null();
        w.key("text");
        if (n.hasText) w.value(n.text); else w.null();
        w.key("box").beginArray().value(n.box.origin.x).value(n.box.origin.y).value(n.box.size.width)
            .value(n.box.size.height).endArray();
        w.key("visible").value(n.visible);
        w.key("opacity").value(n.opacity);
        w.key("scale").beginArray().value(n.scaleX).value(n.scaleY).endArray();
        w.key("actions").value(static_cast<uint64_t>(n.actions));
        w.endObject();
    }
    w.endArray().endObject();
    return w.str();
}

std::string GameHarness::get(const std::string& key) const {
    JsonWriter w;
    w.beginObject().key("key").value(key).key("value");
    auto entries = settingsStore().entries();
    auto it = entries.find(key);
    if (it == entries.end()) w.null(); else writeSettingValue(w, it->second);
    w.endObject();
    return w.str();
}

std::string GameHarness::dump() {
    JsonWriter w;
    w.beginObject();
    w.key("t").value(time());
    w.key("scene");
    if (launched() && scene()) w.value(sceneName()); else w.null();
    w.key("stack").beginArray();
    for (const auto& s : stack()) w.value(s);
    w.endArray();

    w.key("globals").beginObject();
    w.key("screenSize"); writeSize(w, screenSize);
    w.key("CurscreenSize"); writeSize(w, CurscreenSize);
    w.key("ViewResolutionSize"); writeSize(w, ViewResolutionSize);
    w.key("GameLayerPositionX").value(GameLayerPositionX);
    w.key("GameLayerPositionY").value(GameLayerPositionY);
    w.key("LongdeviceScaleXDiff").value(LongdeviceScaleXDiff);
    w.key("deviceResolutionSize"); writeSize(w, deviceResolutionSize);
    w.key("designResolutionScale").value(designResolutionScale);
    w.key("deviceResolutionScale").value(deviceResolutionScale);
    w.key("isMusicOn").value(isMusicOn);
    w.key("isSoundOn").value(isSoundOn);
    w.key("MusicSound").value(MusicSound);
    w.key("SFXSound").value(SFXSound);
    w.key("TotalCoin").value(TotalCoin);
    w.key("CurrentLevel").value(CurrentLevel);
    w.key("AvatarSelected").value(AvatarSelected);
    w.key("AvatarTagSelected").value(AvatarTagSelected);
    w.key("SingalPlayerEarnCoin").value(SingalPlayerEarnCoin);
    w.key("SingalPlayerGamePlay").value(SingalPlayerGamePlay);
    w.key("MultiPlayerEarnCoin").value(MultiPlayerEarnCoin);
    w.key("MultiPlayerGamePlay").value(MultiPlayerGamePlay);
    w.key("countBattleWin").value(countBattleWin);
    w.key("AverageScoreCount").value(AverageScoreCount);
    w.key("First3TimeMyAvatarWin").value(First3TimeMyAvatarWin);
    w.key("UserUd").value(UserUd);
    w.key("Playsingal").value(Playsingal);
    w.key("OppositeBattleAvatar").value(OppositeBattleAvatar);
    w.key("DressupSetItem").beginArray();
    for (int v : DressupSetItem) w.value(v);
    w.endArray();
    w.key("IscomeFromMS").value(IscomeFromMS);
    w.key("isFirstTime").value(isFirstTime);
    w.key("LevelRateCount").value(LevelRateCount);
    w.key("ExitName").value(ExitName);
    w.key("LockManage").value(LockManage);
    w.key("SECOND_AFTER_AD").value(SECOND_AFTER_AD);
    w.key("AdDisplayTime").value(AdDisplayTime);
    w.key("AdCounter").value(AdCounter);
    w.key("isAdmobEnable").value(isAdmobEnable);
    w.key("nextAdmobSeconds").value(nextAdmobSeconds);
    w.key("nextAdmobTime").value(nextAdmobTime);
    w.key("TapBannerAds").value(TapBannerAds);
    w.endObject();

    w.key("store").beginObject();
    for (const auto& [k, v] : settingsStore().entries()) {
        w.key(k);
        writeSettingValue(w, v);
    }
    w.endObject();

    w.key("music").beginObject();
    w.key("file").textOrNull(audio_->musicFile());
    w.key("playing").value(audio_->isBackgroundMusicPlaying());
    w.key("volume").value(audio_->backgroundMusicVolume());
    w.endObject();
    w.key("effectsVolume").value(audio_->effectsVolume());

    drainAudio();
    w.key("sounds").beginArray();
    for (const auto& c : audioCalls_)
        if (c.op == "playEffect") w.beginObject().key("file").value(c.file).key("loop").value(c.loop).endObject();
    w.endArray();
    w.key("stops").beginArray();
    for (const auto& c : audioCalls_) {
        if (c.op == "stopEffect") w.beginObject().key("file").value(c.file).endObject();
        if (c.op == "stopAll") w.beginObject().key("all").value(true).endObject();
    }
    w.endArray();
    audioCalls_.clear();

    w.key("analytics").beginArray();
    for (const auto& e : analytics_->take()) {
        if (e.isScreen)
            w.beginObject().key("screen").value(e.name).key("class").value(e.cls).endObject();
        else
            w.beginObject().key("event").value(e.name).endObject();
    }
    w.endArray();

    w.key("host").beginArray();
    for (const auto& c : host_->take()) {
        w.beginObject().key("method").value(c.method).key("signature").value(c.signature).key("args").beginArray();
        for (int a : c.args) w.value(a);
        w.endArray().endObject();
    }
    w.endArray();

    w.key("xpromo").beginArray();
    for (const auto& c : xpromo_->take()) {
        w.beginObject().key("call").value(c.call).key("args").beginArray();
        for (float a : c.args) w.value(a);
        w.endArray().endObject();
    }
    w.endArray();

    w.key("messages").beginArray();
    for (const auto& m : system_->messages) w.beginObject().key("title").value(m.title).key("text").value(m.text).endObject();
    w.endArray();
    system_->messages.clear();
    w.key("urls").beginArray();
    for (const auto& u : system_->urls) w.value(u);
    w.endArray();
    system_->urls.clear();

    w.key("logs").beginArray();
    for (const auto& l : takeLogs()) w.value(l);
    w.endArray();
    w.key("quit").value(quitRequested());
    w.endObject();
    return w.str();
}
