package android.content.res;

import java.io.ByteArrayInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.util.HashMap;
import java.util.Map;

// The test's assets: a path's bytes and, for a sound, how long it plays.
public final class AssetManager {
    public static final int ACCESS_STREAMING = 2;
    private static final Map<String, byte[]> files = new HashMap<>();
    private static final Map<String, Long> lengths = new HashMap<>();

    public static void put(String path, byte[] bytes, long millis) {
        files.put(path, bytes);
        lengths.put(path, millis);
    }

    public static void clear() {
        files.clear();
        lengths.clear();
    }

    public static long lengthOf(String path) {
        Long millis = lengths.get(path);
        return millis == null ? -1 : millis;
    }

    public InputStream open(String fileName, int accessMode) throws IOException {
        byte[] bytes = files.get(fileName);
        if (bytes == null) throw new FileNotFoundException(fileName);
        return new ByteArrayInputStream(bytes);
    }

    // The names directly in a folder ("" the top), as Android lists them; none for a file.
    public String[] list(String path) throws IOException {
        java.util.TreeSet<String> names = new java.util.TreeSet<>();
        String prefix = path.isEmpty() ? "" : path + "/";
        for (String file : files.keySet()) {
            if (!file.startsWith(prefix)) continue;
            String rest = file.substring(prefix.length());
            names.add(rest.contains("/") ? rest.substring(0, rest.indexOf('/')) : rest);
        }
        if (files.containsKey(path)) names.clear();
        return names.toArray(new String[0]);
    }

    public AssetFileDescriptor openFd(String fileName) throws IOException {
        byte[] bytes = files.get(fileName);
        if (bytes == null) throw new FileNotFoundException(fileName);
        return new AssetFileDescriptor(fileName, bytes.length);
    }
}
