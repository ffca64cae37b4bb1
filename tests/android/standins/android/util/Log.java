package android.util;

public final class Log {
    private Log() {}
    public static int i(String tag, String msg) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public static int w(String tag, String msg) { throw new UnsupportedOperationException("compile-only stand-in"); }
}
