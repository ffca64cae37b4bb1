package com.lumostudio.coffeeshop;

import android.content.Context;
import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

// What the library asks of the platform, as static methods it calls through JNI on the game's
// rendering thread: the packaged assets, the folder for the settings file, and the sound. The
// names and signatures are fixed by the library (bridge/JavaNames.h in its sources).
//
// Paths are asset paths as the assets are laid out in the APK: "images/Lumo.png",
// "sounds/Title.mp3". Effects play through a SoundPool, the music through a MediaPlayer; both
// decode MP3, OGG and M4A.
public final class GamePlatform {
    private static final String TAG = "coffeeshop";
    // A file the library will read whole; no asset of the game comes near it.
    private static final int MAX_ASSET_BYTES = 64 << 20;

    private static AssetManager assets;
    private static String filesFolder;

    private static SoundPool pool;
    // Asset path -> SoundPool sample, and the samples whose loading has finished.
    private static final Map<String, Integer> samples = new HashMap<>();
    private static final Set<Integer> loadedSamples = new HashSet<>();
    // The game's effect id -> the SoundPool stream playing it (0 until its sample is loaded), and
    // the plays that wait for their sample: effect id -> {sample, loop}.
    private static final Map<Integer, Integer> streams = new HashMap<>();
    private static final Map<Integer, int[]> waiting = new HashMap<>();
    private static int nextEffect = 1;

    private static MediaPlayer music;
    private static String musicPath;
    private static boolean musicPaused;

    private GamePlatform() {}

    // Called once by the activity before the game's view exists.
    static synchronized void init(Context context) {
        assets = context.getApplicationContext().getAssets();
        filesFolder = context.getApplicationContext().getFilesDir().getAbsolutePath();
        AudioAttributes attributes = new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                .build();
        pool = new SoundPool.Builder().setMaxStreams(8).setAudioAttributes(attributes).build();
        pool.setOnLoadCompleteListener((soundPool, sample, status) -> sampleLoaded(sample, status));
    }

    // Called when the activity is destroyed.
    static synchronized void release() {
        stopBackgroundMusic();
        if (pool != null) pool.release();
        pool = null;
        samples.clear();
        loadedSamples.clear();
        streams.clear();
        waiting.clear();
    }

    // --- assets and data

    public static synchronized byte[] readAsset(String path) {
        if (assets == null || path == null) return null;
        try (InputStream in = assets.open(path, AssetManager.ACCESS_STREAMING)) {
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            byte[] buffer = new byte[16384];
            for (int n; (n = in.read(buffer)) > 0; ) {
                if (out.size() + n > MAX_ASSET_BYTES) return null;
                out.write(buffer, 0, n);
            }
            return out.toByteArray();
        } catch (IOException e) {
            return null;  // not among the assets
        }
    }

    public static synchronized String dataDirectory() {
        return filesFolder;
    }

    // --- effects

    public static synchronized void preloadEffect(String path) {
        sampleFor(path);
    }

    public static synchronized int playEffect(String path, boolean loop) {
        Integer sample = sampleFor(path);
        if (sample == null) return 0;
        final int effect = nextEffect++;
        if (nextEffect <= 0) nextEffect = 1;
        if (loadedSamples.contains(sample)) {
            int stream = pool.play(sample, 1f, 1f, 1, loop ? -1 : 0, 1f);
            if (stream == 0) return 0;
            streams.put(effect, stream);
        } else {
            // SoundPool loads in the background: the effect starts when its sample is ready.
            streams.put(effect, 0);
            waiting.put(effect, new int[] {sample, loop ? 1 : 0});
        }
        return effect;
    }

    public static synchronized void stopEffect(int effect) {
        waiting.remove(effect);
        Integer stream = streams.remove(effect);
        if (stream != null && stream != 0 && pool != null) pool.stop(stream);
    }

    public static synchronized void pauseAllEffects() {
        if (pool != null) pool.autoPause();
    }

    public static synchronized void resumeAllEffects() {
        if (pool != null) pool.autoResume();
    }

    private static Integer sampleFor(String path) {
        if (pool == null || path == null) return null;
        Integer sample = samples.get(path);
        if (sample != null) return sample;
        try (AssetFileDescriptor fd = assets.openFd(path)) {
            sample = pool.load(fd, 1);
        } catch (IOException e) {
            Log.w(TAG, "cannot open the sound " + path);
            return null;
        }
        if (sample == 0) return null;
        samples.put(path, sample);
        return sample;
    }

    private static synchronized void sampleLoaded(int sample, int status) {
        if (status != 0) {
            Log.w(TAG, "cannot decode a sound sample (status " + status + ")");
            return;
        }
        loadedSamples.add(sample);
        for (Map.Entry<Integer, int[]> play : new HashMap<>(waiting).entrySet()) {
            if (play.getValue()[0] != sample) continue;
            waiting.remove(play.getKey());
            int stream = pool.play(sample, 1f, 1f, 1, play.getValue()[1] != 0 ? -1 : 0, 1f);
            streams.put(play.getKey(), stream);
        }
    }

    // --- music

    public static synchronized void playBackgroundMusic(String path, boolean loop) {
        if (assets == null || path == null) return;
        if (music != null && path.equals(musicPath)) {
            music.setLooping(loop);
            if (!music.isPlaying()) music.start();
            musicPaused = false;
            return;
        }
        stopBackgroundMusic();
        MediaPlayer player = new MediaPlayer();
        try (AssetFileDescriptor fd = assets.openFd(path)) {
            player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            player.setLooping(loop);
            player.prepare();
            player.start();
        } catch (IOException | IllegalStateException e) {
            Log.w(TAG, "cannot play the music " + path + ": " + e);
            player.release();
            return;
        }
        music = player;
        musicPath = path;
        musicPaused = false;
    }

    public static synchronized void stopBackgroundMusic() {
        if (music == null) return;
        try {
            music.stop();
        } catch (IllegalStateException e) {
            // never started: nothing to stop
        }
        music.release();
        music = null;
        musicPath = null;
        musicPaused = false;
    }

    public static synchronized void pauseBackgroundMusic() {
        if (music != null && music.isPlaying()) {
            music.pause();
            musicPaused = true;
        }
    }

    public static synchronized void resumeBackgroundMusic() {
        if (music != null && musicPaused) {
            music.start();
            musicPaused = false;
        }
    }
}
