package android.content;

import android.content.res.AssetManager;
import java.io.File;

public abstract class Context {
    public Context getApplicationContext() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public AssetManager getAssets() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public File getFilesDir() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void startActivity(Intent intent) { throw new UnsupportedOperationException("compile-only stand-in"); }
}
