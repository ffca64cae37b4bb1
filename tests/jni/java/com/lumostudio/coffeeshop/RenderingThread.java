package com.lumostudio.coffeeshop;

// Plays the Android rendering view's GL thread: a thread of its own on which a GLES 2.0 context is
// made current and every call into the renderer's natives happens, as the view does. The context
// natives come from the test program (an EGL context without a display).
public final class RenderingThread {
    private RenderingThread() {}

    static native boolean makeContextCurrent(int width, int height);
    static native void captureFrame();
    static native void dropContext();

    // Inits the library with a surface of width x height, renders `frames` frames and captures the
    // last one. With `newSurface`, the context is then dropped and a new one made (the surface
    // was lost), the library is initialised again and one more frame is rendered and captured.
    // Returns null, or what went wrong.
    public static String run(final int width, final int height, final int frames,
                             final boolean newSurface) throws InterruptedException {
        final String[] failure = {null};
        Thread thread = new Thread(() -> {
            if (!makeContextCurrent(width, height)) {
                failure[0] = "no GLES 2.0 context";
                return;
            }
            GameRenderer.nativeInit(width, height);
            for (int i = 0; i < frames; ++i) GameRenderer.nativeRender();
            captureFrame();
            if (newSurface) {
                dropContext();
                if (!makeContextCurrent(width, height)) {
                    failure[0] = "no second GLES 2.0 context";
                    return;
                }
                GameRenderer.nativeInit(width, height);
                GameRenderer.nativeRender();
                captureFrame();
            }
            dropContext();
        }, "GLThread");
        thread.start();
        thread.join();
        return failure[0];
    }
}
