// The scene manager: the running scene, the scene stack, the frame loop, pause and resume.
//
// Scene changes asked for during a frame (replace, push, pop) take effect at the start of the next
// frame, before its updates: the leaving scene's onExit runs first (and, unless it stays on the
// stack below a pushed scene, its cleanup), then the new scene's onEnter. Several changes asked for
// in one frame are all made, in the order they were asked for (a change asked for by a scene's
// own onExit or onEnter waits for the frame after). So a button that replaces the scene can be
// tapped again before the change happens; screens guard against that.
// A pause freezes every timer and action at once; touches still reach their handlers. A screen's
// pause (pause()) belongs to the scene on stage: a scene that is leaving (a change is pending)
// takes none, and it ends when its scene is replaced or popped, so no screen ever arrives paused
// by the one before it; a scene pushed over it runs, and the pause holds again once that scene is
// popped. The application's pause (pauseApplication(), the game in the background) belongs to no
// scene and lasts over scene changes until resumeApplication().
#pragma once

#include <optional>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace eng {

class View;

class SceneManager {
  public:
    static SceneManager& get();

    void setView(View* view) { view_ = view; }
    View* view() const { return view_; }
    Size getWinSize() const { return kDesignSize; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* runningScene() const;  // the scene on stage, or nullptr before the first frame
    // The stack, bottom first; a pending change is not yet visible here.
    const std::vector<Ref<Scene>>& sceneStack() const { return stack_; }
    bool hasPendingSceneChange() const { return !pending_.empty(); }

    // Returns whether the scene on stage is now paused by it: false while a change is pending.
    bool pause();
    void resume();
    void pauseApplication();
    void resumeApplication();
    bool isPaused() const;
    // How many pauses, a screen's or the application's, have begun so far: what began before a
    // pause (a drag) can tell it was overtaken by one, even when the pause is already over.
    unsigned long pausesBegun() const { return pausesBegun_; }

    void setAnimationInterval(double seconds) { interval_ = seconds; }  // [1/60]
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    void setGLDefaultValues() { ++glDefaultsResets_; }
    int glDefaultsResets() const { return glDefaultsResets_; }

    // One frame: apply a pending scene change, then (unless paused) step actions and timers by one
    // animation interval, then visit the running scene into the draw list.
    void mainLoop();
    const DrawList& drawList() const { return drawList_; }
    long frame() const { return frame_; }
    double gameTime() const { return gameTime_; }  // unpaused time stepped so far

    // Ends everything (scenes exit and are released). For tests and shutdown.
    void end();

  private:
    enum class Change { Replace, Push, Pop };
    struct Request {
        Change change;
        Ref<Scene> scene;  // nullptr for a pop
    };
    void apply(const Request& request);
    View* view_ = nullptr;
    std::vector<Ref<Scene>> stack_;
    Ref<Scene> running_;
    std::vector<Request> pending_;  // in the order they were asked for
    // A screen's pause, and the scene it belongs to (nullptr when nothing was on stage yet).
    bool screenPaused_ = false;
    Ref<Scene> pausedScene_;
    bool applicationPaused_ = false;
    unsigned long pausesBegun_ = 0;
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    int glDefaultsResets_ = 0;
    DrawList drawList_;
    long frame_ = 0;
    double gameTime_ = 0;
};

}  // namespace eng
