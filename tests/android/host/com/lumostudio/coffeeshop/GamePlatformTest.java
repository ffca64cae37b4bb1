package com.lumostudio.coffeeshop;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNotEquals;
import static org.junit.Assert.assertTrue;

import android.content.Context;
import android.content.res.AssetManager;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.SystemClock;
import android.util.Log;

import java.io.File;
import java.lang.reflect.Field;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Map;

import org.junit.After;
import org.junit.Before;
import org.junit.Test;

// The host's GamePlatform (the APK's own class) against models of SoundPool, MediaPlayer and the
// assets: the game calls it as the library does, the test plays the parts of SoundPool's loader
// and MediaPlayer's preparation, and of an activity destroyed and created again.
public class GamePlatformTest {
    private static final String CLICK = "sounds/Click.ogg";   // 200 ms
    private static final String BELL = "sounds/Bell.ogg";     // 1.5 s
    private static final String HUM = "sounds/Hum.ogg";       // a length no header tells
    private static final String TITLE = "sounds/Title.mp3";
    private static final String SHOP = "sounds/Shop.mp3";

    private final File files = new File(System.getProperty("java.io.tmpdir"));

    @Before
    public void createActivity() {
        AssetManager.clear();
        AssetManager.put(CLICK, new byte[64], 200);
        AssetManager.put(BELL, new byte[64], 1500);
        AssetManager.put(HUM, new byte[64], -1);
        AssetManager.put(TITLE, new byte[64], 60000);
        AssetManager.put(SHOP, new byte[64], 60000);
        SoundPool.built.clear();
        MediaPlayer.created.clear();
        Log.lines.clear();
        GamePlatform.init(new Context(files));
    }

    @After
    public void destroyActivity() {
        GamePlatform.stopBackgroundMusic();
        GamePlatform.release();
        assertEquals("unexpected log lines", Collections.emptyList(), Log.lines);
    }

    private static SoundPool pool() { return SoundPool.built.get(SoundPool.built.size() - 1); }
    private static MediaPlayer player() { return MediaPlayer.created.get(MediaPlayer.created.size() - 1); }
    private static List<String> playing() { return pool().streamsIn(SoundPool.State.PLAYING); }
    private static List<String> held() { return pool().streamsIn(SoundPool.State.AUTO_PAUSED); }

    // The effect ids the platform still keeps.
    private static int keptEffects() throws ReflectiveOperationException {
        Field field = GamePlatform.class.getDeclaredField("effects");
        field.setAccessible(true);
        return ((Map<?, ?>) field.get(null)).size();
    }

    // --- assets

    @Test
    public void theAssetsAreListedByTheirPathsThroughEveryFolder() {
        AssetManager.put("images/Lumo.png", new byte[8], -1);
        AssetManager.put("images@2x/atlas/shop-0.png", new byte[8], -1);
        AssetManager.put("fonts/fontmap.txt", new byte[8], -1);
        java.util.List<String> listed = new java.util.ArrayList<>(Arrays.asList(GamePlatform.listAssets()));
        Collections.sort(listed);
        assertEquals(Arrays.asList("fonts/fontmap.txt", "images/Lumo.png", "images@2x/atlas/shop-0.png",
                                   BELL, CLICK, HUM, SHOP, TITLE),
                     listed);
    }

    // --- effects and the pause

    @Test
    public void anEffectWaitingForItsSampleAtThePauseStartsOnlyWithTheResume() {
        int id = GamePlatform.playEffect(CLICK, false);
        assertTrue(id > 0);
        GamePlatform.pauseAllEffects();
        pool().finishLoading(CLICK, 0);
        assertEquals(Collections.emptyList(), playing());
        GamePlatform.resumeAllEffects();
        assertEquals(Arrays.asList(CLICK), playing());
    }

    @Test
    public void thePauseHoldsWhatPlaysAndWhatIsPlayedAfterItPlays() {
        GamePlatform.preloadEffect(CLICK);
        GamePlatform.preloadEffect(BELL);
        pool().finishLoading(CLICK, 0);
        pool().finishLoading(BELL, 0);
        GamePlatform.playEffect(BELL, true);
        GamePlatform.pauseAllEffects();
        GamePlatform.playEffect(CLICK, false);  // a button of the pause board
        assertEquals(Arrays.asList(BELL), held());
        assertEquals(Arrays.asList(CLICK), playing());
        GamePlatform.resumeAllEffects();
        assertEquals(Arrays.asList(BELL, CLICK), playing());
    }

    @Test
    public void anEffectStoppedBeforeItsSampleLoadsNeverPlays() {
        int id = GamePlatform.playEffect(CLICK, false);
        GamePlatform.stopEffect(id);
        pool().finishLoading(CLICK, 0);
        assertEquals(Collections.emptyList(), playing());
    }

    @Test
    public void aSampleThatFailsToLoadDropsTheEffectsWaitingForIt() throws ReflectiveOperationException {
        GamePlatform.playEffect(CLICK, false);
        GamePlatform.playEffect(CLICK, true);
        pool().finishLoading(CLICK, 1);
        assertEquals(Arrays.asList("W/coffeeshop: cannot decode a sound sample (status 1)"), Log.lines);
        Log.lines.clear();
        assertEquals(0, keptEffects());
    }

    // --- effect ids are freed when their sound is over

    @Test
    public void anEffectPlayedOnceIsForgottenWhenItsSoundEnds() throws ReflectiveOperationException {
        GamePlatform.preloadEffect(CLICK);
        pool().finishLoading(CLICK, 0);
        for (int i = 0; i < 1000; ++i) {
            assertNotEquals(0, GamePlatform.playEffect(CLICK, false));
            SystemClock.advance(250);
        }
        assertEquals("only the last click may still sound", 1, keptEffects());
    }

    @Test
    public void aPausedEffectKeepsTheTimeItHadLeft() throws ReflectiveOperationException {
        GamePlatform.preloadEffect(BELL);
        pool().finishLoading(BELL, 0);
        int bell = GamePlatform.playEffect(BELL, false);
        SystemClock.advance(1000);
        GamePlatform.pauseAllEffects();
        SystemClock.advance(60000);
        GamePlatform.resumeAllEffects();
        SystemClock.advance(400);  // 1.4 s of the bell's 1.5 s played
        GamePlatform.stopEffect(-1);
        assertEquals(1, keptEffects());
        SystemClock.advance(200);
        GamePlatform.stopEffect(-1);
        assertEquals(0, keptEffects());
        GamePlatform.stopEffect(bell);  // an id that ended: nothing to stop, nothing fails
    }

    @Test
    public void loopsStayUntilStoppedAndSoundsOfNoKnownLengthUntilSoundPoolDropsThem()
            throws ReflectiveOperationException {
        GamePlatform.preloadEffect(BELL);
        GamePlatform.preloadEffect(HUM);
        pool().finishLoading(BELL, 0);
        pool().finishLoading(HUM, 0);
        int loop = GamePlatform.playEffect(BELL, true);
        SystemClock.advance(3600_000);
        GamePlatform.stopEffect(-1);
        assertEquals(1, keptEffects());
        GamePlatform.stopEffect(loop);
        assertEquals(0, keptEffects());
        for (int i = 0; i < 100; ++i) GamePlatform.playEffect(HUM, false);
        assertEquals("SoundPool plays 8 streams at most", 8, keptEffects());
    }

    // --- the music

    @Test
    public void theMusicIsPreparedInTheBackgroundAndStartsWhenReady() {
        GamePlatform.playBackgroundMusic(TITLE, true);
        MediaPlayer title = player();
        assertEquals(MediaPlayer.State.PREPARING, title.state);
        title.finishPreparing();
        assertEquals(MediaPlayer.State.STARTED, title.state);
        assertTrue(title.looping);
        GamePlatform.playBackgroundMusic(TITLE, true);  // the same music goes on
        assertEquals(1, MediaPlayer.created.size());
        GamePlatform.playBackgroundMusic(SHOP, false);
        assertEquals(MediaPlayer.State.RELEASED, title.state);
        assertEquals(SHOP, player().path);
    }

    @Test
    public void musicPausedWhileItIsPreparedWaitsForTheResume() {
        GamePlatform.playBackgroundMusic(TITLE, true);
        GamePlatform.pauseBackgroundMusic();
        player().finishPreparing();
        assertEquals(MediaPlayer.State.PREPARED, player().state);
        GamePlatform.resumeBackgroundMusic();
        assertEquals(MediaPlayer.State.STARTED, player().state);
    }

    @Test
    public void musicStoppedOrReplacedWhileItIsPreparedNeverStarts() {
        GamePlatform.playBackgroundMusic(TITLE, true);
        MediaPlayer title = player();
        GamePlatform.playBackgroundMusic(SHOP, true);
        MediaPlayer shop = player();
        GamePlatform.stopBackgroundMusic();
        title.finishPreparing();
        shop.finishPreparing();
        assertEquals(MediaPlayer.State.RELEASED, title.state);
        assertEquals(MediaPlayer.State.RELEASED, shop.state);
    }

    @Test
    public void musicThatFailsIsReleasedAndSaysSo() {
        GamePlatform.playBackgroundMusic(TITLE, true);
        player().fail(100);
        assertEquals(MediaPlayer.State.RELEASED, player().state);
        assertEquals(Arrays.asList("W/coffeeshop: cannot play the music sounds/Title.mp3: error 100/0"), Log.lines);
        Log.lines.clear();
        GamePlatform.playBackgroundMusic(TITLE, true);  // asked again, it plays again
        player().finishPreparing();
        assertEquals(MediaPlayer.State.STARTED, player().state);
    }

    // --- an activity destroyed and created again in the same process

    // The activity's own order: onPause (the game pauses its sound), onDestroy, then the new
    // activity's onCreate and onResume (the game resumes its sound). The game asks for no music
    // again: it believes it is still playing.
    private void recreateActivity() {
        GamePlatform.pauseBackgroundMusic();
        GamePlatform.pauseAllEffects();
        GamePlatform.release();
        GamePlatform.init(new Context(files));
        GamePlatform.resumeBackgroundMusic();
        GamePlatform.resumeAllEffects();
    }

    @Test
    public void aRecreatedActivityPlaysTheMusicTheGameHad() {
        GamePlatform.playBackgroundMusic(TITLE, true);
        MediaPlayer first = player();
        first.finishPreparing();
        recreateActivity();
        assertEquals(MediaPlayer.State.RELEASED, first.state);
        MediaPlayer second = player();
        assertNotEquals(first, second);
        assertEquals(TITLE, second.path);
        assertTrue(second.looping);
        second.finishPreparing();
        assertEquals(MediaPlayer.State.STARTED, second.state);
    }

    @Test
    public void aRecreatedActivityKeepsMusicTheGameHasPausedPaused() {
        GamePlatform.playBackgroundMusic(TITLE, false);
        player().finishPreparing();
        GamePlatform.pauseBackgroundMusic();  // the game's own pause board
        GamePlatform.release();
        GamePlatform.init(new Context(files));
        player().finishPreparing();
        assertEquals(MediaPlayer.State.PREPARED, player().state);
        GamePlatform.resumeBackgroundMusic();
        assertEquals(MediaPlayer.State.STARTED, player().state);
    }

    @Test
    public void aRecreatedActivityStaysSilentAfterTheGameStoppedTheMusic() {
        GamePlatform.playBackgroundMusic(TITLE, true);
        GamePlatform.stopBackgroundMusic();
        recreateActivity();
        assertEquals(1, MediaPlayer.created.size());
    }

    @Test
    public void aRecreatedActivityLoadsItsEffectsAgainAndIgnoresTheOldPool() {
        GamePlatform.playEffect(CLICK, false);
        SoundPool old = pool();
        recreateActivity();
        assertTrue(old.released);
        old.finishLoading(CLICK, 0);  // the old pool's loader reports late
        GamePlatform.playEffect(CLICK, false);
        assertNotEquals(old, pool());
        pool().finishLoading(CLICK, 0);
        assertEquals(Arrays.asList(CLICK), playing());
    }
}
