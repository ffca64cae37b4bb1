// The native methods of the host's renderer class (bridge/JavaNames.h), all called on its rendering
// thread, which is the game thread, with the view's GLES 2.0 context current there.
#include <jni.h>

#include <optional>

#include "app/Launch.h"
#include "app/NativeEntries.h"
#include "bridge/JavaNames.h"
#include "engine/Audio.h"
#include "engine/FileLocator.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/View.h"
#include "jni/HostPlatform.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/text/FontMetrics.h"

#define COFFEESHOP_NATIVE extern "C" JNIEXPORT void JNICALL

namespace {

// The library's drawing: made on the first native init and kept for the process. Its GL objects
// live in the host's context; when the host makes a new surface (and with it a new context, the
// old one and every texture in it gone), the next init tells it so.
gles::GlesRenderer* gRenderer = nullptr;
int gSurfaceWidth = 0, gSurfaceHeight = 0;

// The run the host started, for the rest of the process.
app::Launch* gLaunch = nullptr;

// The first native init: the game is launched with the host's platform, its assets, its data
// folder for the settings and its sound. What the host lacks stays as it was before the launch
// (nothing on a phone; a test harness may have named an asset folder or a settings file).
void launch(int width, int height) {
    host::HostPlatform& platform = host::HostPlatform::get();
    platform.bind();
    // Labels measure with the fonts that draw them, as in every other build.
    static text::FontMetrics metrics;
    app::LaunchServices services;
    services.assetRoot = eng::FileLocator::get().assetRoot();
    services.assetSource = platform.assetSource();
    services.settingsFile = platform.settingsFile().empty() ? eng::SettingsStore::get().path()
                                                            : platform.settingsFile();
    services.metrics = &metrics;
    services.audio = platform.audio() ? platform.audio() : eng::Audio::get().backend();
    services.surfaceWidth = width;
    services.surfaceHeight = height;
    gLaunch = new app::Launch(services);
}

}  // namespace

COFFEESHOP_NATIVE COFFEESHOP_RENDERER_NATIVE(nativeInit)(JNIEnv*, jclass, jint w, jint h) {
    if (gRenderer)
        gRenderer->contextLost();
    else
        gRenderer = new gles::GlesRenderer();
    gSurfaceWidth = w;
    gSurfaceHeight = h;
    if (!gLaunch && !app::applicationCreated())
        launch(w, h);
    else
        app::nativeInitRenderer(w, h);
}

COFFEESHOP_NATIVE COFFEESHOP_RENDERER_NATIVE(nativeRender)(JNIEnv*, jclass) {
    // The display's pace, whatever its rate, is turned into 1/60 s game steps; the latest frame
    // is drawn either way.
    app::nativeRenderNow();
    if (!gRenderer) return;
    // The view's letterbox, which keeps the game clear of a display cutout, is the one touches
    // are mapped with.
    const std::optional<eng::Letterbox> box = eng::View::shared().letterbox();
    gRenderer->draw(eng::SceneManager::get().drawList(), gSurfaceWidth, gSurfaceHeight,
                    box ? *box : gles::GlesRenderer::letterbox(gSurfaceWidth, gSurfaceHeight));
}

COFFEESHOP_NATIVE COFFEESHOP_RENDERER_NATIVE(nativeSetSafeInsets)(JNIEnv*, jclass, jint left,
                                                                  jint top, jint right,
                                                                  jint bottom) {
    app::nativeSetSafeInsets(left, top, right, bottom);
}

COFFEESHOP_NATIVE COFFEESHOP_RENDERER_NATIVE(nativeTouchesBegin)(JNIEnv*, jclass, jint id, jfloat x,
                                                                 jfloat y) {
    app::nativeTouchBegan(id, x, y);
}

COFFEESHOP_NATIVE COFFEESHOP_RENDERER_NATIVE(nativeTouchesMove)(JNIEnv*, jclass, jint id, jfloat x,
                                                                jfloat y) {
    app::nativeTouchMoved(id, x, y);
}

COFFEESHOP_NATIVE COFFEESHOP_RENDERER_NATIVE(nativeTouchesEnd)(JNIEnv*, jclass, jint id, jfloat x,
                                                               jfloat y) {
    app::nativeTouchEnded(id, x, y);
}

COFFEESHOP_NATIVE COFFEESHOP_RENDERER_NATIVE(nativeTouchesCancel)(JNIEnv*, jclass, jint id,
                                                                  jfloat x, jfloat y) {
    app::nativeTouchCancelled(id, x, y);
}

COFFEESHOP_NATIVE COFFEESHOP_RENDERER_NATIVE(nativeOnPause)(JNIEnv*, jclass) {
    app::nativeOnPause();
}

COFFEESHOP_NATIVE COFFEESHOP_RENDERER_NATIVE(nativeOnResume)(JNIEnv*, jclass) {
    app::nativeOnResume();
}

// The player's Back: whether the game used it; when not, the activity finishes.
extern "C" JNIEXPORT jboolean JNICALL COFFEESHOP_RENDERER_NATIVE(nativeOnBack)(JNIEnv*, jclass) {
    return app::nativeOnBack() ? JNI_TRUE : JNI_FALSE;
}
