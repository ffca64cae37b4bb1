package com.lumostudio.coffeeshop;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

// The game's side of the rendering view. Every native method of the library is called here, on the
// view's rendering thread, which is the game's one thread: the view's own callbacks arrive on it,
// and GameView queues touches, pause and resume to it.
public final class GameRenderer implements GLSurfaceView.Renderer {
    static {
        // The VM calls the library's JNI_OnLoad, which keeps the VM for the game's host calls.
        System.loadLibrary("coffeeshop");
    }

    // Set when a new drawing surface (and GL context) exists and the library has not been told.
    private boolean surfaceIsNew = true;
    private int width = -1, height = -1;

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        // A new context: everything the library had uploaded is gone. The size follows at once.
        surfaceIsNew = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int newWidth, int newHeight) {
        if (!surfaceIsNew && newWidth == width && newHeight == height) return;
        surfaceIsNew = false;
        width = newWidth;
        height = newHeight;
        nativeInit(newWidth, newHeight);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        // The library turns the time since the last frame into 1/60 s game steps, so the game
        // runs at one speed on a 30, 60, 90 or 120 Hz display.
        nativeRender();
    }

    // Touches in surface pixels with the origin at the top left, one pointer id each.
    void touchBegan(int id, float x, float y) { nativeTouchesBegin(id, x, y); }
    void touchMoved(int id, float x, float y) { nativeTouchesMove(id, x, y); }
    void touchEnded(int id, float x, float y) { nativeTouchesEnd(id, x, y); }
    void touchCancelled(int id, float x, float y) { nativeTouchesCancel(id, x, y); }

    // The strips of the surface, in pixels, that the display's cutout may cover: the game keeps
    // its area out of them and draws the letterbox's bars there.
    void safeInsets(int left, int top, int right, int bottom) {
        nativeSetSafeInsets(left, top, right, bottom);
    }

    // The activity went to the background or came back.
    void pause() { nativeOnPause(); }
    void resume() { nativeOnResume(); }

    // The player's Back: whether the game used it (false on the title menu).
    boolean back() { return nativeOnBack(); }

    private static native void nativeInit(int width, int height);
    private static native void nativeRender();
    private static native void nativeTouchesBegin(int id, float x, float y);
    private static native void nativeTouchesMove(int id, float x, float y);
    private static native void nativeTouchesEnd(int id, float x, float y);
    private static native void nativeTouchesCancel(int id, float x, float y);
    private static native void nativeOnPause();
    private static native void nativeOnResume();
    private static native void nativeSetSafeInsets(int left, int top, int right, int bottom);
    private static native boolean nativeOnBack();
}
