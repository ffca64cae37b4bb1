package com.lumostudio.coffeeshop;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.view.DisplayCutout;
import android.view.MotionEvent;
import android.view.WindowInsets;

// The GL ES 2.0 surface the game draws on. Input and lifecycle arrive on the UI thread and are
// queued to the rendering thread, the only thread that calls the library.
final class GameView extends GLSurfaceView {
    private final GameRenderer renderer = new GameRenderer();

    GameView(Context context) {
        super(context);
        setEGLContextClientVersion(2);
        // Where the device allows it, the context survives a pause and no texture is reloaded.
        setPreserveEGLContextOnPause(true);
        setRenderer(renderer);
        setRenderMode(RENDERMODE_CONTINUOUSLY);
        // The view reaches under the display's cutout (the activity lays the window out edge to
        // edge): the cutout's safe insets go to the game, whose letterbox puts its bars there.
        setOnApplyWindowInsetsListener((view, insets) -> {
            final int[] safe = safeInsets(insets);
            queueEvent(() -> renderer.safeInsets(safe[0], safe[1], safe[2], safe[3]));
            return insets;
        });
    }

    // Left, top, right and bottom, in the view's pixels; none before Android 9, which reports no
    // cutout.
    private static int[] safeInsets(WindowInsets insets) {
        if (Build.VERSION.SDK_INT < 28) return new int[4];
        final DisplayCutout cutout = insets.getDisplayCutout();
        if (cutout == null) return new int[4];
        return new int[] {cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(),
                          cutout.getSafeInsetRight(), cutout.getSafeInsetBottom()};
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int action = event.getActionMasked();
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN: {
                final int index = event.getActionIndex();
                final int id = event.getPointerId(index);
                final float x = event.getX(index), y = event.getY(index);
                queueEvent(() -> renderer.touchBegan(id, x, y));
                return true;
            }
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP: {
                final int index = event.getActionIndex();
                final int id = event.getPointerId(index);
                final float x = event.getX(index), y = event.getY(index);
                queueEvent(() -> renderer.touchEnded(id, x, y));
                return true;
            }
            case MotionEvent.ACTION_MOVE:
            case MotionEvent.ACTION_CANCEL: {
                // Every pointer of the gesture, each with its own id.
                final int count = event.getPointerCount();
                final int[] ids = new int[count];
                final float[] xs = new float[count], ys = new float[count];
                for (int i = 0; i < count; ++i) {
                    ids[i] = event.getPointerId(i);
                    xs[i] = event.getX(i);
                    ys[i] = event.getY(i);
                }
                final boolean cancel = action == MotionEvent.ACTION_CANCEL;
                queueEvent(() -> {
                    for (int i = 0; i < count; ++i) {
                        if (cancel) renderer.touchCancelled(ids[i], xs[i], ys[i]);
                        else renderer.touchMoved(ids[i], xs[i], ys[i]);
                    }
                });
                return true;
            }
            default:
                return super.onTouchEvent(event);
        }
    }

    // The player's Back, handed to the game on the rendering thread; `notUsed` runs there when the
    // game had no use for it.
    void back(final Runnable notUsed) {
        queueEvent(() -> {
            if (!renderer.back()) notUsed.run();
        });
    }

    // Called by the activity. The pause is queued before the rendering thread stops, the resume
    // after it starts again, so the game hears both on its own thread.
    @Override
    public void onPause() {
        queueEvent(renderer::pause);
        super.onPause();
    }

    @Override
    public void onResume() {
        super.onResume();
        queueEvent(renderer::resume);
    }
}
