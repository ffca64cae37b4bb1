package android.os;

// The test's clock: time moves only when the test moves it.
public final class SystemClock {
    private static long now = 1000;
    private SystemClock() {}
    public static long uptimeMillis() { return now; }
    public static void advance(long millis) { now += millis; }
}
