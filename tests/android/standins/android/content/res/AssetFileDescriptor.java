package android.content.res;

import java.io.Closeable;
import java.io.FileDescriptor;
import java.io.IOException;

public class AssetFileDescriptor implements Closeable {
    public FileDescriptor getFileDescriptor() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public long getStartOffset() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public long getLength() { throw new UnsupportedOperationException("compile-only stand-in"); }
    @Override
    public void close() throws IOException { throw new UnsupportedOperationException("compile-only stand-in"); }
}
