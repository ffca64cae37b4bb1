package com.lumostudio.coffeeshop;

import com.lumostudio.coffeeshop.testhost.PlatformHost;

// The platform class by the name the library binds, for the test that runs the library as a device
// does: every method hands over to the recording test platform.
public final class GamePlatform {
    private GamePlatform() {}

    public static byte[] readAsset(String path) { return PlatformHost.readAsset(path); }
    public static String[] listAssets() { return PlatformHost.listAssets(); }
    public static String dataDirectory() { return PlatformHost.dataDirectory(); }
    public static void preloadEffect(String path) { PlatformHost.preloadEffect(path); }
    public static int playEffect(String path, boolean loop) {
        return PlatformHost.playEffect(path, loop);
    }
    public static void stopEffect(int id) { PlatformHost.stopEffect(id); }
    public static void pauseAllEffects() { PlatformHost.pauseAllEffects(); }
    public static void resumeAllEffects() { PlatformHost.resumeAllEffects(); }
    public static void playBackgroundMusic(String path, boolean loop) {
        PlatformHost.playBackgroundMusic(path, loop);
    }
    public static void stopBackgroundMusic() { PlatformHost.stopBackgroundMusic(); }
    public static void pauseBackgroundMusic() { PlatformHost.pauseBackgroundMusic(); }
    public static void resumeBackgroundMusic() { PlatformHost.resumeBackgroundMusic(); }
}
