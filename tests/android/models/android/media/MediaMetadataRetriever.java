package android.media;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;

import java.io.FileDescriptor;
import java.io.IOException;

// A model that reads a sound's length from the test's asset table.
public class MediaMetadataRetriever implements AutoCloseable {
    public static final int METADATA_KEY_DURATION = 9;
    private String path;

    public void setDataSource(FileDescriptor fd, long offset, long length) {
        path = AssetFileDescriptor.pathOf(fd);
        if (path == null) throw new IllegalArgumentException("not an open asset");
    }

    public String extractMetadata(int keyCode) {
        if (keyCode != METADATA_KEY_DURATION) return null;
        long millis = AssetManager.lengthOf(path);
        return millis < 0 ? null : Long.toString(millis);
    }

    public void release() throws IOException {}

    @Override
    public void close() throws IOException {}
}
