package com.lumostudio.coffeeshop.testhost;

// An older host: assets and effects, but no music methods and no data folder.
public final class PlatformWithoutMusic {
    private PlatformWithoutMusic() {}

    public static byte[] readAsset(String path) { return PlatformHost.readAsset(path); }
    public static void preloadEffect(String path) { PlatformHost.preloadEffect(path); }
    public static int playEffect(String path, boolean loop) {
        return PlatformHost.playEffect(path, loop);
    }
    public static void stopEffect(int id) { PlatformHost.stopEffect(id); }
    public static void pauseAllEffects() { PlatformHost.pauseAllEffects(); }
    public static void resumeAllEffects() { PlatformHost.resumeAllEffects(); }
    // The wrong signature is as good as none.
    public static void stopBackgroundMusic(boolean fade) { CallLog.record("stopBackgroundMusic", null); }
}
