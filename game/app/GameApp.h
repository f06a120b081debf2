#pragma once
// The application object: screen fitting, the launch sequence, background and foreground, the audio
// switches and the once-a-second banner check two scenes schedule.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage.h"

class GameApp : public stage::Application {
public:
    GameApp();
    ~GameApp() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    stage::GLContextAttrs contextAttributes() const override;

    static void setMusicStatus(float value);
    static void setSoundStatus(float value);
    static void GetBannerHeight(stage::Node* node);

    // The first scene of the launch (the publisher loading screen unless a test sets another).
    using SceneFactory = std::function<std::unique_ptr<stage::Scene>()>;
    static void setFirstSceneFactory(SceneFactory f);
    // The pictures the first scene opens with, for a host that can decode them while it starts (the
    // publisher loading screen's; nothing for a test's own first scene).
    static std::vector<std::string> firstScenePictures();
    // The device frame in pixels when the engine has no view yet at launch (the host sets it).
    static void setFrameSize(stage::Size pixels);

    // Steps of the launch, callable on their own (tests, benchmarks).
    static void fitScreen();
    static void writeFirstLaunchDefaults();
    static void loadSavedState();
};

// ---- layout (pure functions of screenSize and the visible size)
float fitScale();
stage::Vec2 designPoint(float x, float y);
float layoutScale();
stage::Vec2 layoutPoint(double x, double y);
stage::Vec2 viewPoint(float x, float y);

// ---- shared scene helpers
// Plays one of the four tap sounds at random.
void tapSound();
// Plays a sound effect once (pitch 1, pan 0, gain 1) and returns its id.
unsigned playEffect(const char* file);
// The content layer every scene adds to its root: scale fitScale, at (GameLayerPositionX, ...Y).
stage::Layer* addContentLayer(stage::Node* root);
// The touch lock: a scene's touches are ignored while its background runs any action.
bool isTouchLocked(const stage::Node* background);
void lockTouches(stage::Node* background, float seconds);
