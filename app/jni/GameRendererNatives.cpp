// The native methods of the host's renderer class (app/JavaNames.h), all called on its rendering
// thread, which is the game thread.
#include <jni.h>

#include "app/NativeEntries.h"
#include "bridge/JavaNames.h"

#define COFFEESHOP_NATIVE extern "C" JNIEXPORT void JNICALL

COFFEESHOP_NATIVE COFFEESHOP_RENDERER_NATIVE(nativeInit)(JNIEnv*, jclass, jint w, jint h) {
    app::nativeInitRenderer(w, h);
}

COFFEESHOP_NATIVE COFFEESHOP_RENDERER_NATIVE(nativeRender)(JNIEnv*, jclass) {
    app::nativeRender();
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
