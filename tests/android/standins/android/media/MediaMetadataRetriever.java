package android.media;

import java.io.FileDescriptor;
import java.io.IOException;

public class MediaMetadataRetriever implements AutoCloseable {
    public static final int METADATA_KEY_DURATION = 9;
    public void setDataSource(FileDescriptor fd, long offset, long length) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public String extractMetadata(int keyCode) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void release() throws IOException { throw new UnsupportedOperationException("compile-only stand-in"); }
    @Override
    public void close() throws IOException { throw new UnsupportedOperationException("compile-only stand-in"); }
}
