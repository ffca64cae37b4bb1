package android.media;

import android.content.res.AssetFileDescriptor;

import java.io.FileDescriptor;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

// A model of MediaPlayer's states for the host's tests: prepareAsync finishes when the test says
// so; start before that is a fault, as it is on a device; prepare() blocks, which the host must
// not do on the game's thread, so it fails here.
public class MediaPlayer {
    public interface OnPreparedListener {
        void onPrepared(MediaPlayer mp);
    }

    public interface OnErrorListener {
        boolean onError(MediaPlayer mp, int what, int extra);
    }

    public enum State { IDLE, INITIALIZED, PREPARING, PREPARED, STARTED, PAUSED, STOPPED, RELEASED }

    public static final List<MediaPlayer> created = new ArrayList<>();

    public State state = State.IDLE;
    public String path;
    public boolean looping;
    private OnPreparedListener prepared;
    private OnErrorListener error;

    public MediaPlayer() { created.add(this); }

    public void setDataSource(FileDescriptor fd, long offset, long length) throws IOException {
        expect(State.IDLE);
        path = AssetFileDescriptor.pathOf(fd);
        state = State.INITIALIZED;
    }

    public void setLooping(boolean looping) { this.looping = looping; }
    public void setOnPreparedListener(OnPreparedListener listener) { prepared = listener; }
    public void setOnErrorListener(OnErrorListener listener) { error = listener; }

    public void prepare() throws IOException {
        throw new AssertionError("MediaPlayer.prepare() blocks the calling thread");
    }

    public void prepareAsync() {
        expect(State.INITIALIZED);
        state = State.PREPARING;
    }

    public void start() {
        expect(State.PREPARED, State.STARTED, State.PAUSED);
        state = State.STARTED;
    }

    public void pause() {
        expect(State.STARTED, State.PAUSED);
        state = State.PAUSED;
    }

    public void stop() {
        expect(State.PREPARED, State.STARTED, State.PAUSED, State.STOPPED);
        state = State.STOPPED;
    }

    public void release() { state = State.RELEASED; }

    public boolean isPlaying() { return state == State.STARTED; }

    // --- for the tests: what the player's thread reports.

    public void finishPreparing() {
        if (state != State.PREPARING) return;  // released meanwhile: no callback
        state = State.PREPARED;
        if (prepared != null) prepared.onPrepared(this);
    }

    public void fail(int what) {
        if (state == State.RELEASED) return;
        if (error != null) error.onError(this, what, 0);
    }

    private void expect(State... allowed) {
        for (State s : allowed) if (state == s) return;
        throw new IllegalStateException("MediaPlayer." + Thread.currentThread().getStackTrace()[2].getMethodName()
                + " in state " + state);
    }
}
