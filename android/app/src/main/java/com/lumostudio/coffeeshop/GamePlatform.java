package com.lumostudio.coffeeshop;

import android.content.Context;
import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaMetadataRetriever;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.SystemClock;
import android.util.Log;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Iterator;
import java.util.LinkedHashMap;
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

    // SoundPool plays at most this many streams at once and stops the oldest for a new one.
    private static final int MAX_STREAMS = 8;

    private static SoundPool pool;
    // Asset path -> SoundPool sample; the samples whose loading has finished; how long each
    // sample plays (milliseconds; absent when its length could not be read).
    private static final Map<String, Integer> samples = new HashMap<>();
    private static final Set<Integer> loadedSamples = new HashSet<>();
    private static final Map<Integer, Long> sampleLengths = new HashMap<>();
    // The game's effect id -> what is playing it, oldest first. An entry goes when the game stops
    // it, when its sound has ended, or when SoundPool has stopped its stream for newer ones.
    private static final Map<Integer, Effect> effects = new LinkedHashMap<>();
    private static int nextEffect = 1;

    private static final class Effect {
        final int sample;
        final boolean loop;
        int stream;           // 0 while it waits for its sample
        long endsAt = -1;     // uptime at which a sound played once ends; -1 when unknown or looping
        long pausedAt = -1;   // uptime of the pauseAllEffects that holds it; -1 when not held

        Effect(int sample, boolean loop) {
            this.sample = sample;
            this.loop = loop;
        }
    }

    // The music the game wants, kept across a re-created activity: the player is the activity's,
    // the wish is the game's, which does not ask again for music it believes is playing.
    private static MediaPlayer music;
    private static boolean musicPrepared;
    private static String musicPath;
    private static boolean musicLoop;
    private static boolean musicPaused;

    private GamePlatform() {}

    // Called by every activity that is created, before the game's view exists.
    static synchronized void init(Context context) {
        assets = context.getApplicationContext().getAssets();
        filesFolder = context.getApplicationContext().getFilesDir().getAbsolutePath();
        AudioAttributes attributes = new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                .build();
        pool = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).setAudioAttributes(attributes).build();
        pool.setOnLoadCompleteListener((soundPool, sample, status) -> sampleLoaded(soundPool, sample, status));
        // The music of the activity before this one, as it was: playing, or paused until the
        // game's foreground resumes it.
        if (musicPath != null && music == null) startMusicPlayer();
    }

    // Called when the activity is destroyed. The effects end with it; the music is remembered.
    static synchronized void release() {
        releaseMusicPlayer();
        if (pool != null) pool.release();
        pool = null;
        samples.clear();
        loadedSamples.clear();
        sampleLengths.clear();
        effects.clear();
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

    // Every asset path of the APK ("images/Lumo.png"), asked once by the library so that it finds
    // an asset without reading it; null when the folders cannot be listed.
    public static synchronized String[] listAssets() {
        if (assets == null) return null;
        java.util.List<String> paths = new java.util.ArrayList<>();
        try {
            listFolder("", paths);
        } catch (IOException e) {
            return null;
        }
        return paths.toArray(new String[0]);
    }

    // A folder lists its entries; a file lists none.
    private static void listFolder(String folder, java.util.List<String> paths) throws IOException {
        String[] names = assets.list(folder);
        if (names == null) return;
        for (String name : names) {
            String path = folder.isEmpty() ? name : folder + "/" + name;
            String[] inside = assets.list(path);
            if (inside != null && inside.length > 0) listFolder(path, paths);
            else paths.add(path);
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
        forgetEndedEffects();
        Integer sample = sampleFor(path);
        if (sample == null) return 0;
        Effect effect = new Effect(sample, loop);
        // SoundPool loads in the background: an effect whose sample is not ready starts when it is.
        if (loadedSamples.contains(sample) && !start(effect)) return 0;
        final int id = nextEffect++;
        if (nextEffect <= 0) nextEffect = 1;
        effects.put(id, effect);
        forgetStoppedStreams();
        return id;
    }

    public static synchronized void stopEffect(int id) {
        Effect effect = effects.remove(id);
        if (effect != null && effect.stream != 0 && pool != null) pool.stop(effect.stream);
        forgetEndedEffects();
    }

    // Holds every effect the game has started: those playing, and those still waiting for their
    // sample, which start only when the effects are resumed. An effect started afterwards plays.
    public static synchronized void pauseAllEffects() {
        if (pool == null) return;
        pool.autoPause();
        long now = SystemClock.uptimeMillis();
        for (Effect effect : effects.values()) {
            if (effect.pausedAt < 0) effect.pausedAt = now;
        }
    }

    public static synchronized void resumeAllEffects() {
        if (pool == null) return;
        pool.autoResume();
        long now = SystemClock.uptimeMillis();
        for (Iterator<Effect> it = effects.values().iterator(); it.hasNext(); ) {
            Effect effect = it.next();
            if (effect.pausedAt < 0) continue;
            long held = now - effect.pausedAt;
            effect.pausedAt = -1;
            if (effect.stream != 0) {
                if (effect.endsAt >= 0) effect.endsAt += held;  // it did not play while held
            } else if (loadedSamples.contains(effect.sample) && !start(effect)) {
                it.remove();
            }
        }
        forgetStoppedStreams();
    }

    // Plays a loaded effect's sample; false when SoundPool cannot.
    private static boolean start(Effect effect) {
        effect.stream = pool.play(effect.sample, 1f, 1f, 1, effect.loop ? -1 : 0, 1f);
        if (effect.stream == 0) return false;
        Long length = sampleLengths.get(effect.sample);
        effect.endsAt = effect.loop || length == null ? -1 : SystemClock.uptimeMillis() + length;
        return true;
    }

    // Effects played once whose sound has ended, and which no pause holds.
    private static void forgetEndedEffects() {
        long now = SystemClock.uptimeMillis();
        effects.values().removeIf(e -> e.stream != 0 && e.pausedAt < 0 && e.endsAt >= 0 && e.endsAt <= now);
    }

    // SoundPool stops its oldest streams to play more than MAX_STREAMS: their effects are over.
    private static void forgetStoppedStreams() {
        int streams = 0;
        for (Effect effect : effects.values()) {
            if (effect.stream != 0) ++streams;
        }
        for (Iterator<Effect> it = effects.values().iterator(); streams > MAX_STREAMS && it.hasNext(); ) {
            if (it.next().stream == 0) continue;
            it.remove();
            --streams;
        }
    }

    private static Integer sampleFor(String path) {
        if (pool == null || path == null) return null;
        Integer sample = samples.get(path);
        if (sample != null) return sample;
        Long length = null;
        try (AssetFileDescriptor fd = assets.openFd(path)) {
            sample = pool.load(fd, 1);
            length = lengthOf(fd);
        } catch (IOException e) {
            Log.w(TAG, "cannot open the sound " + path);
            return null;
        }
        if (sample == 0) return null;
        samples.put(path, sample);
        if (length != null) sampleLengths.put(sample, length);
        return sample;
    }

    // How long a sound file plays, in milliseconds, or null when its header does not say.
    private static Long lengthOf(AssetFileDescriptor fd) {
        MediaMetadataRetriever retriever = new MediaMetadataRetriever();
        try {
            retriever.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            String millis = retriever.extractMetadata(MediaMetadataRetriever.METADATA_KEY_DURATION);
            long length = millis == null ? -1 : Long.parseLong(millis.trim());
            return length >= 0 ? length : null;
        } catch (RuntimeException e) {
            return null;  // not a file it reads, or no length in it
        } finally {
            try {
                retriever.release();
            } catch (IOException | RuntimeException e) {
                // nothing held
            }
        }
    }

    // SoundPool's load listener (on the thread that built the pool, or the main thread).
    private static synchronized void sampleLoaded(SoundPool from, int sample, int status) {
        if (from != pool) return;  // a pool released with its activity
        if (status != 0) {
            Log.w(TAG, "cannot decode a sound sample (status " + status + ")");
            // The effects that waited for it will never play.
            effects.values().removeIf(e -> e.sample == sample && e.stream == 0);
            return;
        }
        loadedSamples.add(sample);
        for (Iterator<Effect> it = effects.values().iterator(); it.hasNext(); ) {
            Effect effect = it.next();
            if (effect.sample != sample || effect.stream != 0 || effect.pausedAt >= 0) continue;
            if (!start(effect)) it.remove();
        }
        forgetStoppedStreams();
    }

    // --- music
    //
    // The player is prepared in the background (prepareAsync) and starts when it is ready, unless
    // the game has paused the music meanwhile. Its callbacks come on the main thread (the game's
    // rendering thread, which creates it, has no Looper).

    public static synchronized void playBackgroundMusic(String path, boolean loop) {
        if (assets == null || path == null) return;
        if (music != null && path.equals(musicPath)) {
            musicLoop = loop;
            musicPaused = false;
            music.setLooping(loop);
            if (musicPrepared && !music.isPlaying()) music.start();
            return;
        }
        stopBackgroundMusic();
        musicPath = path;
        musicLoop = loop;
        musicPaused = false;
        startMusicPlayer();
    }

    public static synchronized void stopBackgroundMusic() {
        releaseMusicPlayer();
        musicPath = null;
        musicPaused = false;
    }

    public static synchronized void pauseBackgroundMusic() {
        if (musicPath == null) return;
        musicPaused = true;
        if (music != null && musicPrepared && music.isPlaying()) music.pause();
    }

    public static synchronized void resumeBackgroundMusic() {
        if (musicPath == null || !musicPaused) return;
        musicPaused = false;
        if (music != null && musicPrepared) music.start();
    }

    // A player for musicPath, prepared in the background.
    private static void startMusicPlayer() {
        final MediaPlayer player = new MediaPlayer();
        try (AssetFileDescriptor fd = assets.openFd(musicPath)) {
            player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            player.setLooping(musicLoop);
            player.setOnPreparedListener(GamePlatform::musicPrepared);
            player.setOnErrorListener((failed, what, extra) -> {
                musicFailed(failed, "error " + what + "/" + extra);
                return true;
            });
            player.prepareAsync();
        } catch (IOException | IllegalStateException e) {
            Log.w(TAG, "cannot play the music " + musicPath + ": " + e);
            player.release();
            musicPath = null;
            return;
        }
        music = player;
        musicPrepared = false;
    }

    private static synchronized void musicPrepared(MediaPlayer player) {
        if (player != music) return;  // replaced or released while it was being prepared
        musicPrepared = true;
        if (!musicPaused) player.start();
    }

    private static synchronized void musicFailed(MediaPlayer player, String why) {
        if (player != music) return;
        Log.w(TAG, "cannot play the music " + musicPath + ": " + why);
        releaseMusicPlayer();
        musicPath = null;
    }

    private static void releaseMusicPlayer() {
        if (music == null) return;
        try {
            if (musicPrepared) music.stop();
        } catch (IllegalStateException e) {
            // never started: nothing to stop
        }
        music.release();
        music = null;
        musicPrepared = false;
    }
}
