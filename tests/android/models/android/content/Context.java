package android.content;

import android.content.res.AssetManager;

import java.io.File;

// An activity as the platform sees it: its assets and its files folder.
public class Context {
    private final AssetManager assets = new AssetManager();
    private final File filesDir;

    public Context(File filesDir) { this.filesDir = filesDir; }

    public Context getApplicationContext() { return this; }
    public AssetManager getAssets() { return assets; }
    public File getFilesDir() { return filesDir; }
}
