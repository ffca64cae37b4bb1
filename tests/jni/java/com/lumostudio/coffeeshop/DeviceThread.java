package com.lumostudio.coffeeshop;

import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

// The Android rendering view's thread, as a test drives it: one thread of its own with a GLES 2.0
// context current, on which every native of the library runs. Each call queues its work to that
// thread (as the view's queueEvent does) and waits for it, so the test looks at the game only
// while the thread rests.
public final class DeviceThread {
    private static ExecutorService thread;

    private DeviceThread() {}

    static native boolean makeContextCurrent(int width, int height);
    static native void dropContext();

    private static void onThread(Runnable work) throws InterruptedException, ExecutionException {
        thread.submit(work).get();
    }

    // Starts the thread and makes its context; false when there is no GLES 2.0 context.
    public static boolean start(int width, int height)
            throws InterruptedException, ExecutionException {
        thread = Executors.newSingleThreadExecutor(r -> new Thread(r, "GLThread"));
        return thread.submit(() -> makeContextCurrent(width, height)).get();
    }

    public static void stop() throws InterruptedException, ExecutionException {
        onThread(DeviceThread::dropContext);
        thread.shutdown();
    }

    public static void surfaceCreated(int width, int height)
            throws InterruptedException, ExecutionException {
        onThread(() -> GameRenderer.nativeInit(width, height));
    }

    public static void frames(int count) throws InterruptedException, ExecutionException {
        onThread(() -> {
            for (int i = 0; i < count; ++i) GameRenderer.nativeRender();
        });
    }

    // phase: 0 began, 1 moved, 2 ended, 3 cancelled; surface pixels, origin top left.
    public static void touch(int phase, int id, float x, float y)
            throws InterruptedException, ExecutionException {
        onThread(() -> {
            switch (phase) {
                case 0: GameRenderer.nativeTouchesBegin(id, x, y); break;
                case 1: GameRenderer.nativeTouchesMove(id, x, y); break;
                case 2: GameRenderer.nativeTouchesEnd(id, x, y); break;
                default: GameRenderer.nativeTouchesCancel(id, x, y); break;
            }
        });
    }

    public static void background() throws InterruptedException, ExecutionException {
        onThread(GameRenderer::nativeOnPause);
    }

    public static void foreground() throws InterruptedException, ExecutionException {
        onThread(GameRenderer::nativeOnResume);
    }
}
