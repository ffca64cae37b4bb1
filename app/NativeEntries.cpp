#include "app/NativeEntries.h"

#include "app/GameApp.h"
#include "common/Screen.h"
#include "engine/FrameClock.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/View.h"

namespace app {
namespace {

// The one application object; it lives for the rest of the process.
GameApp* gApp = nullptr;

// The device's frame clock: wall time turned into game steps.
eng::FrameClock gFrameClock;
RenderTimeSource gRenderTime = nullptr;

// The time away (a background spell, a new surface) is not played through.
void restartFrameClock() {
    gFrameClock.restart();
}

std::vector<std::pair<int, eng::Point>> designTouch(int id, float xPx, float yPx) {
    return {{id, eng::View::shared().pixelsToDesign({xPx, yPx})}};
}

}  // namespace

void nativeInitRenderer(int widthPx, int heightPx) {
    restartFrameClock();
    eng::SceneManager& manager = eng::SceneManager::get();
    if (manager.view() != nullptr) {
        // The drawing surface was lost and re-created while the process lived: the textures and
        // the renderer state went with it, the game did not. The new surface may have another
        // size (a rotation): touches are mapped with it from now on. A size that is no size
        // keeps the last one.
        if (widthPx > 0 && heightPx > 0)
            eng::View::shared().setFrameSize(float(widthPx), float(heightPx));
        eng::TextureCache::get().reloadAll();
        manager.setGLDefaultValues();
        return;
    }
    eng::View& view = eng::View::shared();
    view.setFrameSize(float(widthPx), float(heightPx));
    view.setDesignResolution(eng::kDesignSize);
    manager.setView(&view);
    // Only a view detached behind the library's back (an engine reset in tests) brings us here a
    // second time; the application object is still never made twice.
    if (!gApp) gApp = new GameApp();
    gApp->run();
}

void nativeSetSafeInsets(int leftPx, int topPx, int rightPx, int bottomPx) {
    eng::View::shared().setSafeInsets(
        {float(leftPx), float(topPx), float(rightPx), float(bottomPx)});
}

void nativeRender() {
    eng::SceneManager::get().mainLoop();
}

int nativeRenderAt(std::chrono::steady_clock::time_point now) {
    const int steps =
        gFrameClock.advanceTo(std::chrono::duration<double>(now.time_since_epoch()).count());
    for (int i = 0; i < steps; ++i) nativeRender();
    return steps;
}

int nativeRenderNow() {
    return nativeRenderAt(gRenderTime ? gRenderTime() : std::chrono::steady_clock::now());
}

void setRenderTimeSource(RenderTimeSource source) {
    gRenderTime = source;
}

void nativeTouchBegan(int id, float xPx, float yPx) {
    eng::TouchDispatcher::get().touchesBegan(designTouch(id, xPx, yPx));
}
void nativeTouchMoved(int id, float xPx, float yPx) {
    eng::TouchDispatcher::get().touchesMoved(designTouch(id, xPx, yPx));
}
void nativeTouchEnded(int id, float xPx, float yPx) {
    eng::TouchDispatcher::get().touchesEnded(designTouch(id, xPx, yPx));
}
void nativeTouchCancelled(int id, float xPx, float yPx) {
    eng::TouchDispatcher::get().touchesCancelled(designTouch(id, xPx, yPx));
}

void nativeOnPause() {
    if (gApp) gApp->applicationDidEnterBackground();
}
void nativeOnResume() {
    restartFrameClock();
    if (gApp) gApp->applicationWillEnterForeground();
}

bool nativeOnBack() {
    return screenBack();
}
bool nativePauseKey() {
    return screenPauseKey();
}

bool applicationCreated() {
    return gApp != nullptr;
}

}  // namespace app
