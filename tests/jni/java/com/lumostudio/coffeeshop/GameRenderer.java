package com.lumostudio.coffeeshop;

// Stands in for the app's rendering view class: the same native methods, so the JVM binds them to
// libcoffeeshop.so's exports by their JNI names exactly as on a device.
public final class GameRenderer {
    private GameRenderer() {}

    // Loads the library the way the app does (the JVM then calls JNI_OnLoad).
    public static void load(String libraryPath) {
        System.load(libraryPath);
    }

    static native void nativeInit(int width, int height);
    static native void nativeRender();
    static native void nativeTouchesBegin(int id, float x, float y);
    static native void nativeTouchesMove(int id, float x, float y);
    static native void nativeTouchesEnd(int id, float x, float y);
    static native void nativeTouchesCancel(int id, float x, float y);
    static native void nativeOnPause();
    static native void nativeOnResume();
    static native void nativeSetSafeInsets(int left, int top, int right, int bottom);
    static native boolean nativeOnBack();
}
