package android.app;

import android.content.Context;
import android.os.Bundle;
import android.view.View;
import android.view.Window;
import android.window.OnBackInvokedDispatcher;

public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) { throw new UnsupportedOperationException("compile-only stand-in"); }
    protected void onPause() { throw new UnsupportedOperationException("compile-only stand-in"); }
    protected void onResume() { throw new UnsupportedOperationException("compile-only stand-in"); }
    protected void onDestroy() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void onWindowFocusChanged(boolean hasFocus) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public final boolean requestWindowFeature(int featureId) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public Window getWindow() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void setContentView(View view) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public final void runOnUiThread(Runnable action) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void finish() { throw new UnsupportedOperationException("compile-only stand-in"); }
    @Deprecated
    public void onBackPressed() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() { throw new UnsupportedOperationException("compile-only stand-in"); }
    public boolean isFinishing() { throw new UnsupportedOperationException("compile-only stand-in"); }
}
