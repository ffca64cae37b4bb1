package com.lumostudio.coffeeshop.testhost;

// A host platform whose every method fails after it was reached.
public final class ThrowingPlatform {
    private ThrowingPlatform() {}

    public static byte[] readAsset(String path) {
        CallLog.record("readAsset", path);
        throw new IllegalStateException("asset manager closed");
    }
    public static String[] listAssets() {
        CallLog.record("listAssets", null);
        throw new IllegalStateException("asset manager closed");
    }
    public static String dataDirectory() {
        CallLog.record("dataDirectory", null);
        throw new SecurityException("no files folder");
    }
    public static void preloadEffect(String path) {
        CallLog.record("preloadEffect", path);
        throw new RuntimeException("sound pool released");
    }
    public static int playEffect(String path, boolean loop) {
        CallLog.record("playEffect", path);
        throw new RuntimeException("sound pool released");
    }
    public static void stopEffect(int id) { throw new RuntimeException("sound pool released"); }
    public static void pauseAllEffects() { throw new RuntimeException("sound pool released"); }
    public static void resumeAllEffects() { throw new RuntimeException("sound pool released"); }
    public static void playBackgroundMusic(String path, boolean loop) {
        CallLog.record("playBackgroundMusic", path);
        throw new IllegalStateException("media player in the wrong state");
    }
    public static void stopBackgroundMusic() { throw new IllegalStateException("wrong state"); }
    public static void pauseBackgroundMusic() { throw new IllegalStateException("wrong state"); }
    public static void resumeBackgroundMusic() { throw new IllegalStateException("wrong state"); }
}
