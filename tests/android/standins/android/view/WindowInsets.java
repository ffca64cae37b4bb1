package android.view;

public final class WindowInsets {
    public DisplayCutout getDisplayCutout() { throw new UnsupportedOperationException("compile-only stand-in"); }
}
