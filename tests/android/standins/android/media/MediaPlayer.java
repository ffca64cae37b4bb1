package android.media;

import java.io.FileDescriptor;
import java.io.IOException;

public class MediaPlayer {
    public interface OnPreparedListener {
        void onPrepared(MediaPlayer mp);
    }

    public interface OnErrorListener {
        boolean onError(MediaPlayer mp, int what, int extra);
    }

    public void setDataSource(FileDescriptor fd, long offset, long length) throws IOException { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void setLooping(boolean looping) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void setOnPreparedListener(OnPreparedListener listener) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void setOnErrorListener(OnErrorListener listener) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void prepare() throws IOException { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void prepareAsync() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void start() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void stop() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void pause() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void release() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public boolean isPlaying() { throw new UnsupportedOperationException("compile-only stand-in"); }
}
