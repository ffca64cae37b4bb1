package android.media;

import android.content.res.AssetFileDescriptor;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

// A model of SoundPool for the host's tests: samples load when the test says so, streams play,
// pause and stop as SoundPool documents (autoPause holds the streams playing at that moment;
// the oldest stream is stopped for one beyond maxStreams).
public class SoundPool {
    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }

    public enum State { PLAYING, AUTO_PAUSED, STOPPED }

    public static final class Stream {
        public final int sample;
        public final boolean loop;
        public State state = State.PLAYING;

        Stream(int sample, boolean loop) {
            this.sample = sample;
            this.loop = loop;
        }
    }

    public static final List<SoundPool> built = new ArrayList<>();

    private final int maxStreams;
    private OnLoadCompleteListener listener;
    private final Map<Integer, String> samples = new LinkedHashMap<>();
    private final List<Integer> loaded = new ArrayList<>();
    private final Map<Integer, Stream> streams = new LinkedHashMap<>();
    private int nextSample = 1, nextStream = 1;
    public boolean released;

    private SoundPool(int maxStreams) { this.maxStreams = maxStreams; }

    public static class Builder {
        private int maxStreams = 1;
        public Builder setMaxStreams(int maxStreams) { this.maxStreams = maxStreams; return this; }
        public Builder setAudioAttributes(AudioAttributes attributes) { return this; }
        public SoundPool build() {
            SoundPool pool = new SoundPool(maxStreams);
            built.add(pool);
            return pool;
        }
    }

    public void setOnLoadCompleteListener(OnLoadCompleteListener listener) { this.listener = listener; }

    public int load(AssetFileDescriptor afd, int priority) {
        int sample = nextSample++;
        samples.put(sample, afd.path());
        return sample;
    }

    public final int play(int soundId, float leftVolume, float rightVolume, int priority, int loop,
                          float rate) {
        if (released || !loaded.contains(soundId)) return 0;
        int id = nextStream++;
        streams.put(id, new Stream(soundId, loop != 0));
        List<Integer> live = new ArrayList<>();
        for (Map.Entry<Integer, Stream> s : streams.entrySet()) {
            if (s.getValue().state != State.STOPPED) live.add(s.getKey());
        }
        for (int i = 0; i < live.size() - maxStreams; ++i) streams.get(live.get(i)).state = State.STOPPED;
        return id;
    }

    public final void stop(int streamId) {
        Stream stream = streams.get(streamId);
        if (stream != null) stream.state = State.STOPPED;
    }

    public final void autoPause() {
        for (Stream s : streams.values()) if (s.state == State.PLAYING) s.state = State.AUTO_PAUSED;
    }

    public final void autoResume() {
        for (Stream s : streams.values()) if (s.state == State.AUTO_PAUSED) s.state = State.PLAYING;
    }

    public final void release() {
        released = true;
        for (Stream s : streams.values()) s.state = State.STOPPED;
    }

    // --- for the tests

    // The sample loaded for an asset path, or 0.
    public int sampleOf(String path) {
        for (Map.Entry<Integer, String> s : samples.entrySet()) {
            if (s.getValue().equals(path)) return s.getKey();
        }
        return 0;
    }

    // Finishes loading a path's sample, as SoundPool's loader thread does, and tells the listener.
    public void finishLoading(String path, int status) {
        int sample = sampleOf(path);
        if (sample == 0) throw new AssertionError("no sample of " + path + " is loading");
        if (status == 0) loaded.add(sample);
        if (listener != null) listener.onLoadComplete(this, sample, status);
    }

    // The asset paths of the streams in a state, oldest first.
    public List<String> streamsIn(State state) {
        List<String> paths = new ArrayList<>();
        for (Stream s : streams.values()) if (s.state == state) paths.add(samples.get(s.sample));
        return paths;
    }
}
