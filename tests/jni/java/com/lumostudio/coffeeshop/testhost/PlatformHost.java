package com.lumostudio.coffeeshop.testhost;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.file.FileVisitOption;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.stream.Stream;

// A host platform as the library expects it: assets read from a folder of the checkout, a data
// folder the test names, and sound calls recorded in the call log (nothing is played). Effect ids
// count up from 1; an effect named in `unplayable` cannot play and gets 0.
public final class PlatformHost {
    private static String assetRoot = "";
    private static String dataDirectory = null;
    private static String unplayable = "";
    private static boolean logReads = false;
    private static int nextEffect = 1;

    private PlatformHost() {}

    // Set by the tests before the library binds the platform.
    public static synchronized void configure(String assets, String data, String cannotPlay,
                                              boolean recordReads) {
        assetRoot = assets;
        dataDirectory = data;
        unplayable = cannotPlay;
        logReads = recordReads;
    }

    public static synchronized byte[] readAsset(String path) {
        if (logReads) CallLog.record("readAsset", path);
        Path file = Paths.get(assetRoot, path);
        if (!file.normalize().startsWith(Paths.get(assetRoot)) || !Files.isRegularFile(file))
            return null;
        try {
            return Files.readAllBytes(file);
        } catch (IOException e) {
            return null;
        }
    }

    // Every file under the asset folder, by its path there with '/' between folders.
    public static synchronized String[] listAssets() {
        if (logReads) CallLog.record("listAssets", null);
        Path root = Paths.get(assetRoot);
        try (Stream<Path> files = Files.walk(root, FileVisitOption.FOLLOW_LINKS)) {
            return files.filter(Files::isRegularFile)
                .map((f) -> root.relativize(f).toString().replace(java.io.File.separatorChar, '/'))
                .toArray(String[]::new);
        } catch (IOException | UncheckedIOException e) {
            return null;
        }
    }

    public static synchronized String dataDirectory() { return dataDirectory; }

    public static void preloadEffect(String path) { CallLog.record("preloadEffect", path); }

    public static synchronized int playEffect(String path, boolean loop) {
        CallLog.record("playEffect", path + (loop ? " loop" : ""));
        return path.equals(unplayable) ? 0 : nextEffect++;
    }

    public static void stopEffect(int id) { CallLog.record("stopEffect", Integer.toString(id)); }
    public static void pauseAllEffects() { CallLog.record("pauseAllEffects", null); }
    public static void resumeAllEffects() { CallLog.record("resumeAllEffects", null); }

    public static void playBackgroundMusic(String path, boolean loop) {
        CallLog.record("playBackgroundMusic", path + (loop ? " loop" : ""));
    }

    public static void stopBackgroundMusic() { CallLog.record("stopBackgroundMusic", null); }
    public static void pauseBackgroundMusic() { CallLog.record("pauseBackgroundMusic", null); }
    public static void resumeBackgroundMusic() { CallLog.record("resumeBackgroundMusic", null); }
}
