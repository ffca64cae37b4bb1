/*
 * Wraps one run of the game in an object: the constructor hands the services to the engine's
 * singletons and starts the game, the methods drive it through the native entry functions, and the
 * destructor detaches what was installed. Steps and touches thus take the path a host's calls
 * take, except that each frame is one game step with no frame clock between.
 */
#include "app/Launch.h"

#include <cstdlib>

#include "app/GlobalsTable.h"
#include "app/NativeEntries.h"
#include "campaign/GameEngine.h"
#include "engine/Audio.h"
#include "engine/ContentScale.h"
#include "engine/FileLocator.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/View.h"

namespace app {

Launch::FreshGame::FreshGame() {
    setGlobalsToStartValues();
    // A controller not made yet starts fresh when it is.
    if (GameEngine* controller = GameEngine::engineInstance) controller->zeroOrders();
}

// Members initialise in their declared order, so game_ resets the globals before engine_ makes its
// context; reordering the fields would change that.
Launch::Launch(const LaunchServices& services) : services_(services) {
    eng::FileLocator::get().setAssetRoot(services_.assetRoot);
    eng::FileLocator::get().setAssetSource(services_.assetSource);
    eng::FileLocator::get().setScaledImageRoot(services_.scaledImageRoot);
    // A refused scale, such as the default 0, falls back to one picked from the surface size.
    if (!eng::setContentScale(services_.contentScale))
        eng::useContentScaleFor(services_.surfaceWidth, services_.surfaceHeight);
    eng::SettingsStore::get().open(services_.settingsFile);
    eng::setMetricsBackend(services_.metrics);
    eng::Audio::get().setBackend(services_.audio);
    setHostCallObserver(services_.hostCalls);
    // Tests whether a seed was given, not its value, so a seed of 0 counts too.
    if (services_.seed) srand48(*services_.seed);
    if (services_.startGame) nativeInitRenderer(services_.surfaceWidth, services_.surfaceHeight);
}

Launch::~Launch() {
    eng::SceneManager::get().end();
    setHostCallObserver(nullptr);
    eng::Audio::get().setBackend(nullptr);
    eng::setMetricsBackend(nullptr);
    eng::FileLocator::get().setAssetSource(nullptr);
    // The engine context goes last, with the textures and timers the scenes left behind.
}

void Launch::frame() {
    nativeRender();
}

void Launch::frames(long count) {
    for (long i = 0; i < count; ++i) nativeRender();
}

// On the default 480 x 320 surface without safe insets, (100, 50) becomes (100, 270): y flips.
eng::Point Launch::designToSurface(eng::Point design) const {
    return eng::View::shared().designToPixels(design);
}

void Launch::touchBegan(int id, eng::Point design) {
    eng::Point px = designToSurface(design);
    nativeTouchBegan(id, px.x, px.y);
}

void Launch::touchMoved(int id, eng::Point design) {
    eng::Point px = designToSurface(design);
    nativeTouchMoved(id, px.x, px.y);
}

void Launch::touchEnded(int id, eng::Point design) {
    eng::Point px = designToSurface(design);
    nativeTouchEnded(id, px.x, px.y);
}

void Launch::touchCancelled(int id, eng::Point design) {
    eng::Point px = designToSurface(design);
    nativeTouchCancelled(id, px.x, px.y);
}

// Without an application object the pause and resume entries do not reach the game.
void Launch::background() {
    nativeOnPause();
}

void Launch::foreground() {
    nativeOnResume();
}

bool Launch::back() {
    return nativeOnBack();
}

bool Launch::pauseKey() {
    return nativePauseKey();
}

}  // namespace app
