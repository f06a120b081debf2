// The application object: screen fitting, the launch sequence, background and foreground.
#include "app/GameApp.h"

#include <cstdlib>

#include "app/GameState.h"
#include "app/NativeBridge.h"
#include "model/ItemCatalogue.h"
#include "platform/Analytics.h"
#include "platform/CrossPromo.h"
#include "screens/LodingScreen_PortraitLumivo.h"

namespace {
// How much wider than the design the view must be before LongdeviceScaleXDiff is set, and also the
// value it then gets.
constexpr float kLongScreenMargin = 35;

// Kept inside a function so that it exists on first use. While it is empty the app starts on the
// loading screen.
GameApp::SceneFactory& firstSceneFactory() {
    static GameApp::SceneFactory f;
    return f;
}
// The size fitScreen falls back on when the director reports no usable frame.
stage::Size& frameHint() {
    static stage::Size s = kDesignSize;
    return s;
}

// Decimal text to long; empty or malformed text gives 0.
int64_t parseDecimal(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Parsing stops at the first character that is no digit, so "12ab" gives 12; a number too
    // large for the type is clamped to its limit.
    return end == text.c_str() ? 0 : static_cast<int64_t>(v);
}

// Every scene shown takes the current squeeze; a popped-from scene is back at full height.
void applyAdScale(stage::Scene* entering, stage::Scene* leaving, stage::SceneChange kind) {
    float adScale = settingsStore().getFloat(keys::AdScale);
    // On a pop the entering scene is set either way, as it may still carry an older squeeze from
    // when it was last shown. On other changes it is touched only when the scale is below 1.
    if (kind == stage::SceneChange::Pop) {
        if (leaving) leaving->setScaleY(1.0f);
        if (entering) entering->setScaleY(adScale < 1.0f ? adScale : 1.0f);
        return;
    }
    if (entering && adScale < 1.0f) entering->setScaleY(adScale);
}
} // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() { stage::Director::get().audio().end(); }

// Has to be set before applicationDidFinishLaunching, which picks the first scene.
void GameApp::setFirstSceneFactory(SceneFactory f) { firstSceneFactory() = std::move(f); }

void GameApp::setFrameSize(stage::Size pixels) { frameHint() = pixels; }

stage::GLContextAttrs GameApp::contextAttributes() const {
    stage::GLContextAttrs a;
    a.red = 8;
    a.green = 8;
    a.blue = 8;
    a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    a.multisampling = false;
    return a;
}

// Fills the size globals that the layout helpers below read, so it must run before a scene is
// built with them. One side of the design is kept whole and the other is extended to the frame's
// shape.
void GameApp::fitScreen() {
    auto& director = stage::Director::get();
    // The frame as the host reports it (its window, or the headless driver's device).
    stage::Size frame = director.framePixels();
    // A zero side would end up as a divisor in the ratios below.
    if (frame.width <= 0 || frame.height <= 0) frame = frameHint();
    const float W0 = frame.width, H0 = frame.height;
    CurscreenSize = frame;
    deviceResolutionSize = frame;
    designResolutionScale = kDesignSize.width / kDesignSize.height;
    deviceResolutionScale = W0 / H0;

    ViewResolutionSize = kDesignSize;
    // True when the frame is narrower in shape than the design. If the design were 1000 x 2000, a
    // frame of 500 x 1200 would be tall and give a view of 1000 x 2400.
    const bool tall = designResolutionScale >= deviceResolutionScale;
    if (tall)
        ViewResolutionSize.height = (kDesignSize.width / W0) * H0;
    else
        ViewResolutionSize.width = W0 * (kDesignSize.height / H0);

    if (!director.view()) director.setView(std::make_unique<stage::View>("spinedemo", frame));
    director.setAnimationInterval(1.0 / 60);

    stage::Size provisional = W0 < H0 ? stage::Size{768, 1024} : W0 > H0 ? stage::Size{1024, 768}
                                                                          : stage::Size{1024, 1024};
    director.view()->setDesignResolution(provisional, stage::ResolutionPolicy::ExactFit);

    auto wideBranch = [&] {
        // Half of the extra width goes to each side: a view of 1200 for a design 1000 wide shifts
        // the content by 100.
        GameLayerPositionX = (ViewResolutionSize.width - kDesignSize.width) * 0.5f;
        director.view()->setDesignResolution(kDesignSize, stage::ResolutionPolicy::FixedHeight);
        ViewResolutionSize.height = kDesignSize.height;
        if (ViewResolutionSize.width > kDesignSize.width + kLongScreenMargin)
            LongdeviceScaleXDiff = kLongScreenMargin;
    };
    // A square frame fails this test and is handled like a landscape one.
    if (W0 < H0) {
        screenSize = kDesignSize;
        if (tall) {
            // The extra height is split the same way, above and below the content.
            GameLayerPositionY = (ViewResolutionSize.height - kDesignSize.height) * 0.5f;
            director.view()->setDesignResolution(kDesignSize, stage::ResolutionPolicy::FixedWidth);
            ViewResolutionSize.width = kDesignSize.width;
        } else {
            wideBranch();
        }
    } else {
        // A landscape window only keeps the game usable; it ships in portrait.
        screenSize = {kDesignSize.height, kDesignSize.width};
        wideBranch();
    }
    director.setContentScaleFactor(1.0f);
}

void GameApp::writeFirstLaunchDefaults() {
    // One transaction: a process killed in here leaves either the whole block or none of it, never the
    // marker without the items it promises.
    auto& s = settingsStore();
    model::Progress tallies = progress();
    // A failed write fails the commit, so the transaction's result decides for every write in it.
    bool all = true;
    const bool stored = stage::inTransaction(s, [&] {
        // `&=` does not short-circuit, so each write is still attempted after an earlier one has
        // failed.
        all &= s.setBool(keys::isGameLaunchFirstTime1, true);
        all &= s.setBool(keys::IsRivewDone, false);
        all &= tallies.set(Tally::Coins, 1000);
        all &= tallies.set(Tally::SingleEarned, 0);
        all &= tallies.set(Tally::SinglePlayed, 0);
        all &= tallies.set(Tally::BattleEarned, 0);
        all &= tallies.set(Tally::BattlePlayed, 0);
        all &= s.setInt(keys::AvatarSelected, 1);
        all &= tallies.set(Tally::LevelTag, 1);
        all &= tallies.set(Tally::Level, 1);
        all &= tallies.set(Tally::BattleWins, 0);
        all &= tallies.set(Tally::ScoreSum, 0);
        all &= s.setFloat(keys::SFXSound, 0.5f);
        all &= s.setFloat(keys::MusicSound, 0.3f);
        all &= tallies.set(Tally::EarlyBattles, 0);
        // Drawn once, as this block runs only while the launch marker is missing.
        all &= s.setInt(keys::UserUd, stage::randomInt(1000000, 3000000));
        // Categories and items both count from 1. Each pair gets a stored value of its own, true
        // just for the items isFreeItem names.
        for (int category = 1; category <= catalogue::kCategories; ++category)
            for (int item = 1; item <= catalogue::kRecordedItems; ++item)
                all &= s.setBool(dressupCoinKey(category, item), catalogue::isFreeItem(item));
        isAdmobEnable = true;
        all &= s.setBool(keys::isAdmobEnable, true);
    });
    s.flush();
    // Both results are needed: `all` covers the single writes, `stored` the transaction around
    // them.
    playOnUnsaved(stored && all);
}

// Copies the saved values into the globals the game reads. It must come after the defaults are
// written, or a first launch would load values from before them.
void GameApp::loadSavedState() {
    auto* nb = NativeBridge::getInstance();
    isMusicOn = nb->GetSavedBool(keys::isMusicOn);
    isSoundOn = nb->GetSavedBool(keys::isSoundOn);
    SFXSound = nb->GetSavedFloat(keys::SFXSound);
    MusicSound = nb->GetSavedFloat(keys::MusicSound);
    progress().reloadAll();
    AvatarSelected = nb->GetSavedInt(keys::AvatarSelected);
    UserUd = nb->GetSavedInt(keys::UserUd);
}

// With a factory set the loading screen is not shown, so there are no pictures to name.
std::vector<std::string> GameApp::firstScenePictures() {
    if (firstSceneFactory()) return {};
    return LodingScreen_PortraitLumivo::openingPictures();
}

bool GameApp::applicationDidFinishLaunching() {
    auto& director = stage::Director::get();
    // Installed before the first scene runs, so that it is in place for every scene change from
    // the start.
    director.setSceneHook(applyAdScale);

    fitScreen();                                            // 1
    analytics().init();                                     // 2
    auto* nb = NativeBridge::getInstance();
    // Each launch begins at full height; a squeeze left by the last run's banner would otherwise
    // be applied to the first scenes by applyAdScale.
    playOnUnsaved(nb->SetSavedFloat(keys::AdScale, 1.0f));  // 3
    playOnUnsaved(nb->SetSavedBool(keys::IsVideoComplated, false));
    // The marker is written inside the defaults' own transaction, so an attempt that stored
    // nothing is repeated at the next launch.
    if (!nb->GetSavedBool(keys::isGameLaunchFirstTime1))    // 4
        writeFirstLaunchDefaults();
    // While that flag is unset both switches are saved as on before loadSavedState reads them, so
    // a mute from the last run does not carry over.
    if (!nb->GetSavedBool(keys::isGameLaunchFirstTime)) {   // 5: nothing writes it, so always
        playOnUnsaved(nb->SetSavedBool(keys::isMusicOn, true));
        playOnUnsaved(nb->SetSavedBool(keys::isSoundOn, true));
    }
    loadSavedState();                                       // 6
    isAdmobEnable = nb->GetSavedBool(keys::isAdmobEnable);  // 7
    // These are 64-bit values kept as text: the clock counts milliseconds, which an int could not
    // hold.
    nextAdmobSeconds = parseDecimal(nb->GetSavedText(keys::nextAdmobSeconds));
    nextAdmobTime = parseDecimal(nb->GetSavedText(keys::nextAdmobTime));
    // 8: SECOND_AFTER_AD still holds its start value here, so this is now - 60 whatever is stored.
    playOnUnsaved(nb->SetSavedInt(keys::AdCounter, static_cast<int>(nb->getCurrentTime() / 1000 - SECOND_AFTER_AD)));
    // Read only after the stamp above, which relies on the start value. A stored gap below 1 is
    // replaced by 60 and saved.
    int storedGap = nb->GetSavedInt(keys::SECOND_AFTER_AD);  // 9
    if (storedGap < 1) {
        SECOND_AFTER_AD = 60;
        playOnUnsaved(nb->SetSavedInt(keys::SECOND_AFTER_AD, SECOND_AFTER_AD));
    } else {
        SECOND_AFTER_AD = storedGap;
    }
    // Lifts a banner pause that ran out while the app was closed. If either stored value is 0
    // there is no end time to compare, and the saved switch stays as it is.
    if (nextAdmobSeconds != 0 && nextAdmobTime != 0 && !isAdmobEnable &&  // 10
        nb->getCurrentTime() >= nextAdmobTime) {
        nb->stopSpinTimer();
        isAdmobEnable = true;
        playOnUnsaved(nb->SetSavedBool(keys::isAdmobEnable, true));
    }

    // 11. The publisher loading screen (tests may start elsewhere).
    std::unique_ptr<stage::Scene> first;
    if (firstSceneFactory()) first = firstSceneFactory()();
    else first = LodingScreen_PortraitLumivo::createScene();
    // A factory may return null; an empty scene then stands in, so the director has something to
    // run.
    if (!first) first = stage::Scene::create();
    director.runWithScene(std::move(first));
    return true;
}

// Only the player's volumes go to zero. MusicSound and SFXSound keep their values, which is what
// the return to the foreground restores from.
void GameApp::applicationDidEnterBackground() {
    auto& director = stage::Director::get();
    director.stopAnimation();
    director.audio().setBackgroundMusicVolume(0);
    director.audio().setEffectsVolume(0);
}

void GameApp::applicationWillEnterForeground() {
    auto& director = stage::Director::get();
    director.startAnimation();
    if (isMusicOn) {
        director.audio().setBackgroundMusicVolume(MusicSound);
        director.audio().setEffectsVolume(SFXSound);
    }
}

// The value is only a switch: anything but 0 means on, and the volume comes from MusicSound, so
// 0.2 and 1 do the same.
void GameApp::setMusicStatus(float value) {
    isMusicOn = value != 0;
    playOnUnsaved(NativeBridge::getInstance()->SetSavedBool(keys::isMusicOn, isMusicOn));
    stage::Director::get().audio().setBackgroundMusicVolume(isMusicOn ? MusicSound : 0);
}

// Works like setMusicStatus, with SFXSound as the volume.
void GameApp::setSoundStatus(float value) {
    isSoundOn = value != 0;
    playOnUnsaved(NativeBridge::getInstance()->SetSavedBool(keys::isSoundOn, isSoundOn));
    stage::Director::get().audio().setEffectsVolume(isSoundOn ? SFXSound : 0);
}

void GameApp::GetBannerHeight(stage::Node* node) {
    auto& audio = stage::Director::get().audio();
    // Music already playing is left alone, so calling this from another scene does not restart the
    // track.
    if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic("BG.mp3", true);
    if (node) {
        // With the anchor at the bottom centre, a later vertical squeeze lowers the top edge and
        // leaves the bottom one in place.
        node->setAnchorPoint({0.5f, 0.0f});
        node->setScaleY(1.0f);
    }
    crossPromo().hideBanner();
}

// ---- layout
namespace {
// (dw, dh): the design size of screenSize's orientation.
stage::Size orientedDesign() {
    return screenSize.width < screenSize.height ? kDesignSize
                                                : stage::Size{kDesignSize.height, kDesignSize.width};
}
} // namespace

// The mean of the two side ratios. fitScreen sets screenSize to the design in one orientation or
// the other, so after it both ratios are 1 and so is the result.
float fitScale() {
    stage::Size d = orientedDesign();
    return (screenSize.width / d.width + screenSize.height / d.height) * 0.5f;
}

stage::Vec2 designPoint(float x, float y) {
    stage::Size d = orientedDesign();
    return {screenSize.width / d.width * x, screenSize.height / d.height * y};
}

// Scale from a 768 x 1024 grid, turned to match the visible area, up to the design. A portrait
// design of 1536 x 3072 would have ratios 2 and 3 and give 2.5.
float layoutScale() {
    stage::Size d = orientedDesign();
    stage::Size v = stage::Director::get().visibleSize();
    return (d.width / (v.width < v.height ? 768.0f : 1024.0f) + d.height / (v.width > v.height ? 768.0f : 1024.0f)) *
           0.5f;
}

// Uses the same grid as layoutScale, but each axis keeps its own ratio: with those numbers (100,
// 100) becomes (200, 300).
stage::Vec2 layoutPoint(double x, double y) {
    stage::Size d = orientedDesign();
    stage::Size v = stage::Director::get().visibleSize();
    // The ratio in float, the product with the grid value in double, rounded to float at the end.
    const float rx = d.width / (v.width < v.height ? 768.0f : 1024.0f);
    const float ry = d.height / (v.width > v.height ? 768.0f : 1024.0f);
    return {static_cast<float>(static_cast<double>(rx) * x), static_cast<float>(static_cast<double>(ry) * y)};
}

// Stretches a point from screenSize to the extended view: if the height grows from 2000 to 2400, y
// 1000 becomes 1200.
stage::Vec2 viewPoint(float x, float y) {
    return {ViewResolutionSize.width / screenSize.width * x, ViewResolutionSize.height / screenSize.height * y};
}

// ---- shared scene helpers
void tapSound() {
    static const char* const kTaps[] = {"TapSFX2.mp3", "TapSFX3.mp3", "TapSFX9.mp3", "BtnPress.mp3"};
    // The draw from 1 to 4 is shifted to indexes 0 to 3; another sound in the list needs the upper
    // bound raised too.
    playEffect(kTaps[stage::randomInt(1, 4) - 1]);
}

unsigned playEffect(const char* file) { return stage::Director::get().audio().playEffect(file, false, 1, 0, 1); }

// The offsets from fitScreen centre the design's content in a longer or wider view. The layer is
// moved into `root`, which owns it; the returned pointer is for adding to it.
stage::Layer* addContentLayer(stage::Node* root) {
    auto layer = stage::Layer::create();
    layer->setScale(fitScale());
    layer->setPosition(GameLayerPositionX, GameLayerPositionY);
    return root->add(std::move(layer));
}

// Any action running on the background counts as a lock, including a fade or a move started for
// other reasons.
bool isTouchLocked(const stage::Node* background) {
    return background && background->numberOfRunningActions() > 0;
}

// The delay does nothing but keep an action running, which is what isTouchLocked looks for.
// Without a background there is no lock.
void lockTouches(stage::Node* background, float seconds) {
    if (background) background->runAction(stage::act::delay(seconds));
}
