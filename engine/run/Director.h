#pragma once
// The director owns the scene stack and runs the frame: input, schedules, actions, any scene change, then
// the draw list (only when someone draws or inspects it). Scene changes requested during a frame take
// effect after it; a scene that leaves is destroyed after the frame in which it left.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../base/Geometry.h"
#include "Events.h"
#include "View.h"

namespace stage {

class Scene;
class Node;
class Scheduler;
class ActionManager;
class TextureCache;
class ContentArrivals;
class FontCache;
class AudioEngine;
class DrawList;

enum class SceneChange { Run, Replace, Push, Pop };

class Director {
public:
    static Director& get();
    // False before the director is first used and once it is being torn down at exit.
    static bool exists();
    // Drops every scene, schedule, action, listener and cached picture and restores the defaults (no
    // view, frame interval 1/60 s, content scale 1, loop running, dispatcher on, no hook): a clean engine
    // (tests, restart). The installed audio backend and the frame size stay: they belong to the host.
    void reset();

    // ---- view
    // The window's size in pixels as the host reports it, known before any view exists (the application
    // creates its view from it at launch).
    void setFramePixels(Size px) { framePixels_ = px; }
    Size framePixels() const { return view_ ? view_->frameSize() : framePixels_; }
    View* view() const { return view_.get(); }
    void setView(std::unique_ptr<View> v);
    // The view's visible size; without a view, the frame size (one unit per pixel).
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    Size winSize() const { return visibleSize(); }
    float contentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    double animationInterval() const { return interval_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }

    // ---- scenes
    // Installs at once when nothing runs (otherwise it acts as replaceScene).
    void runWithScene(std::unique_ptr<Scene> s);
    void replaceScene(std::unique_ptr<Scene> s);
    void pushScene(std::unique_ptr<Scene> s);
    void popScene();
    // Ends the program's frame loop (the host decides what "end" means); every scene leaves after the frame.
    // Popping the last scene ends too.
    void end();
    bool hasEnded() const { return ended_; }
    // The running scene: after a change has been requested and before it takes effect this is still the
    // old scene; nextScene() is the one coming.
    Scene* runningScene() const;
    Scene* nextScene() const;
    const std::vector<std::unique_ptr<Scene>>& sceneStack() const { return stack_; }
    // One hook for every scene shown or uncovered, called when the change is requested: for Run, Replace
    // and Push with the new scene (`entering`) and the running one (`leaving`, may be null); for Pop with
    // the scene underneath as `entering` and the one being left (not called when the last scene is
    // popped: that ends the loop).
    using SceneHook = std::function<void(Scene* entering, Scene* leaving, SceneChange kind)>;
    void setSceneHook(SceneHook h) { hook_ = std::move(h); }
    // Applies a pending scene change now (the headless driver calls it after injected input, which is
    // delivered between frames).
    void applySceneChange();

    // ---- frame loop
    void stopAnimation() { paused_ = true; }
    void startAnimation() { paused_ = false; }
    bool isAnimationStopped() const { return paused_; }
    // One frame of dt seconds (nothing happens while the loop is stopped).
    void step(float dt);
    // Frames stepped since start or reset (stopped frames do not count).
    uint64_t frameCount() const { return frames_; }
    double totalTime() const { return totalTime_; }
    // Builds the draw list of the running scene: tree order, then a stable sort by global z (see
    // DrawList::sortByGlobalZ for how clip and stencil brackets move).
    void buildDrawList(DrawList& out) const;

    // ---- input (window pixels, through the view; or world points)
    void touchDownPixels(int id, Vec2 px);
    void touchMovePixels(int id, Vec2 px);
    void touchUpPixels(int id, Vec2 px);
    void touchDownWorld(int id, Vec2 world);
    void touchMoveWorld(int id, Vec2 world);
    void touchUpWorld(int id, Vec2 world);
    void keyDown(KeyCode k);
    void keyUp(KeyCode k);

    // ---- subsystems
    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actions() { return *actions_; }
    EventDispatcher& dispatcher() { return *dispatcher_; }
    TextureCache& textures() { return *textures_; }
    FontCache& fonts() { return *fonts_; }
    AudioEngine& audio() { return *audio_; }
    // A content file's path through the texture cache's search path, for what finds its files by name
    // below the Director (fonts, and the audio engine a front end installs).
    std::function<std::string(const std::string& file)> contentResolver();
    // The texture cache's arrivals of a pack still coming, for the audio engine a front end installs.
    std::function<ContentArrivals*()> contentArrivals();
    void setAudio(std::shared_ptr<AudioEngine> a);

    // Nodes removed during a frame are kept here and destroyed after it.
    void deferDestroy(std::unique_ptr<Node> n);

    // Destroys the nodes and scenes kept by deferDestroy (the frame does this at its end).
    void flushGraveyard();

private:
    Director();
    ~Director();
    void deliverTouch(int phase, int id, Vec2 world, Vec2 px);
    void requestChange(Scene* next);
    void retire(std::unique_ptr<Scene> s);

    std::unique_ptr<View> view_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<FontCache> fonts_;
    std::shared_ptr<AudioEngine> audio_;
    // The stack changes when a change is requested; running_ follows when it is applied. Scenes taken off
    // the stack wait in leaving_ until then (the running one among them still runs to the end of the frame).
    std::vector<std::unique_ptr<Scene>> stack_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool pending_ = false, endPending_ = false;
    std::vector<std::unique_ptr<Scene>> leaving_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    Size framePixels_;
    SceneHook hook_;
    struct TouchState { int id; Vec2 start, previous; };
    std::vector<TouchState> touches_;
    float contentScale_ = 1;
    double interval_ = 1.0 / 60;
    bool paused_ = false, ended_ = false;
    uint64_t frames_ = 0;
    double totalTime_ = 0;
};

} // namespace stage
