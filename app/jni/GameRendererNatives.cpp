// The native methods of the host's renderer class (bridge/JavaNames.h), all called on its rendering
// thread, which is the game thread, with the view's GLES 2.0 context current there.
#include <jni.h>

#include "app/NativeEntries.h"
#include "bridge/JavaNames.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/host/HostPlatform.h"
#include "platform/text/FontMetrics.h"

#define COFFEESHOP_NATIVE extern "C" JNIEXPORT void JNICALL

namespace {

// The library's drawing: made on the first native init and kept for the process. Its GL objects
// live in the host's context; when the host makes a new surface (and with it a new context, the
// old one and every texture in it gone), the next init tells it so.
gles::GlesRenderer* gRenderer = nullptr;
int gSurfaceWidth = 0, gSurfaceHeight = 0;

void initRenderer(int width, int height) {
    if (!gRenderer) {
        gRenderer = new gles::GlesRenderer();
        // Labels measure with the fonts that draw them, as in every other build.
        static text::FontMetrics metrics;
        eng::setMetricsBackend(&metrics);
    } else {
        gRenderer->contextLost();
    }
    gSurfaceWidth = width;
    gSurfaceHeight = height;
}

}  // namespace

COFFEESHOP_NATIVE COFFEESHOP_RENDERER_NATIVE(nativeInit)(JNIEnv*, jclass, jint w, jint h) {
    // The first call brings the host's platform in before the game starts: its assets, its data
    // folder for the settings and its sound.
    if (!app::applicationCreated()) host::HostPlatform::get().install();
    initRenderer(w, h);
    app::nativeInitRenderer(w, h);
}

COFFEESHOP_NATIVE COFFEESHOP_RENDERER_NATIVE(nativeRender)(JNIEnv*, jclass) {
    // The display's pace, whatever its rate, is turned into 1/60 s game steps; the latest frame
    // is drawn either way.
    app::nativeRenderNow();
    if (gRenderer)
        gRenderer->draw(eng::SceneManager::get().drawList(), gSurfaceWidth, gSurfaceHeight);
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
