package android.view;

public final class DisplayCutout {
    public int getSafeInsetLeft() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public int getSafeInsetTop() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public int getSafeInsetRight() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public int getSafeInsetBottom() { throw new UnsupportedOperationException("compile-only stand-in"); }
}
