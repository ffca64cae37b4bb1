package android.content.res;

import java.io.Closeable;
import java.io.FileDescriptor;
import java.util.Map;
import java.util.WeakHashMap;

// An open asset of the model AssetManager; its descriptor tells the media models which asset it is.
public class AssetFileDescriptor implements Closeable {
    private static final Map<FileDescriptor, String> open = new WeakHashMap<>();
    private final FileDescriptor fd = new FileDescriptor();
    private final String path;
    private final long length;

    AssetFileDescriptor(String path, long length) {
        this.path = path;
        this.length = length;
        synchronized (open) { open.put(fd, path); }
    }

    public static String pathOf(FileDescriptor fd) {
        synchronized (open) { return open.get(fd); }
    }

    public String path() { return path; }
    public FileDescriptor getFileDescriptor() { return fd; }
    public long getStartOffset() { return 0; }
    public long getLength() { return length; }
    @Override
    public void close() {}
}
