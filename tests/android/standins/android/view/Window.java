package android.view;

public abstract class Window {
    public static final int FEATURE_NO_TITLE = 1;
    public void setFlags(int flags, int mask) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void addFlags(int flags) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public abstract View getDecorView();
    public final WindowManager.LayoutParams getAttributes() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void setAttributes(WindowManager.LayoutParams a) { throw new UnsupportedOperationException("compile-only stand-in"); }
}
