package android.view;

import android.content.Context;

public class View {
    public static final int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 0x2;
    public static final int SYSTEM_UI_FLAG_FULLSCREEN = 0x4;
    public static final int SYSTEM_UI_FLAG_LAYOUT_STABLE = 0x100;
    public static final int SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 0x1000;

    public View(Context context) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void setSystemUiVisibility(int visibility) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public boolean onTouchEvent(MotionEvent event) { throw new UnsupportedOperationException("compile-only stand-in"); }

    public interface OnApplyWindowInsetsListener {
        WindowInsets onApplyWindowInsets(View v, WindowInsets insets);
    }

    public void setOnApplyWindowInsetsListener(OnApplyWindowInsetsListener listener) { throw new UnsupportedOperationException("compile-only stand-in"); }
}
