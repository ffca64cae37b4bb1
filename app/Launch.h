// One run of the game, launched the way the host launches it: the one object every harness (the
// runners, the monkey, the benchmarks, the test driver, the host's entries) starts and drives the
// game through.
//
// The constructor installs, in this order:
//   0. a fresh game: every global of the game at its start value (the globals table,
//      app/GlobalsTable.h) and the controller's orders zeroed, so that no launch inherits the run
//      of the one before it in the same process;
//   1. a fresh engine context (eng::EngineContext), current for the Launch's lifetime;
//   2. the asset root and the asset source, the folder of scaled pictures and the content scale;
//   3. the settings file (loaded at once);
//   4. the metrics backend;
//   5. the audio backend;
//   6. the host-call observer;
//   7. the seed of lrand48;
//   8. the renderer's native init with the surface size, which creates the view and, the first
//      time in the process, the GameApp, and runs it (the splash screen waits for the first
//      frame). With `startGame` false this step is left out: the caller puts its own first scene
//      on stage (tests of single screens).
// The destructor removes them in reverse: the scenes leave the stage (their onExit and clean-up
// run while every service is still there), then the host-call observer, the audio and metrics
// backends and the asset source go, and last the engine context with everything it still holds.
//
// Every pointer in LaunchServices is borrowed and must outlive the Launch. One Launch at a time:
// launches do not nest. A harness that wants the game in some state (a level, a score) sets it
// after the Launch is made.
// A harness with services of its own (a renderer, a platform's asset source or sound) keeps them
// beside the Launch and hands their engine sides in here; drawing is the harness's: after frame()
// the engine's draw list (eng::SceneManager::get().drawList()) holds what to show.
#pragma once

#include <optional>
#include <string>

#include "bridge/BrowserLauncher.h"
#include "engine/EngineContext.h"
#include "engine/Geometry.h"

namespace eng {
class AssetSource;
class AudioBackend;
class MetricsBackend;
}  // namespace eng

namespace app {

struct LaunchServices {
    // Folder of the asset files. Empty: names are looked up relative to the working directory.
    std::string assetRoot;
    // Where the assets are read from. nullptr: the files under assetRoot. A platform whose assets
    // are no files (a device's package) installs its own.
    eng::AssetSource* assetSource = nullptr;
    // Folder holding images@2x/ and images@4x/ when the asset source does not (a build tree).
    std::string scaledImageRoot;
    // Pixels of art per point, 1, 2 or 4 (engine/ContentScale.h). 0: picked from the surface size.
    int contentScale = 0;
    // The settings file. Empty: the settings live in memory and a flush writes nothing.
    std::string settingsFile;
    // Image and text metrics. nullptr: the engine's estimate.
    eng::MetricsBackend* metrics = nullptr;
    // Where the game's sounds go. nullptr: silence (effect ids are still handed out).
    eng::AudioBackend* audio = nullptr;
    // Sees every call into the host (method and argument). nullptr: nobody watches.
    HostCallObserver hostCalls = nullptr;
    // srand48(seed) before the native init. None: lrand48 runs its own unseeded sequence, as on
    // the phone.
    std::optional<long> seed;
    // The drawing surface in pixels handed to the native init (one pixel per point by default).
    int surfaceWidth = int(eng::kDesignSize.width), surfaceHeight = int(eng::kDesignSize.height);
    // The native init runs (the splash comes up at the first frame); see above.
    bool startGame = true;
};

class Launch {
  public:
    explicit Launch(const LaunchServices& services);
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    // One frame of the game (the host's native render).
    void frame();
    void frames(long count);

    // Touches in design points (480 x 320, origin bottom left). They reach the game through the
    // host's touch entries in surface pixels, so the pixel conversion is exercised as on a phone.
    void touchBegan(int id, eng::Point design);
    void touchMoved(int id, eng::Point design);
    void touchEnded(int id, eng::Point design);
    void touchCancelled(int id, eng::Point design);
    // A design point as the surface pixel (origin top left) the host would report for it.
    eng::Point designToSurface(eng::Point design) const;

    // The host activity's pause and resume.
    void background();
    void foreground();
    // The player's Back and the desktop's pause key (app/NativeEntries.h): whether the game used
    // them.
    bool back();
    bool pauseKey();

    eng::EngineContext& engine() { return engine_.context(); }
    const LaunchServices& services() const { return services_; }

  private:
    // Step 0, run before the engine context is made.
    struct FreshGame {
        FreshGame();
    };
    FreshGame game_;
    LaunchServices services_;
    eng::EngineContext::Fresh engine_;
};

}  // namespace app
