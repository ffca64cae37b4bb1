package com.lumostudio.coffeeshop;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.View;
import android.view.Window;
import android.view.WindowManager;
import android.webkit.WebView;
import android.widget.FrameLayout;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

import java.lang.ref.WeakReference;

// The host activity: a full-screen landscape window holding the game's view, and the eleven static
// methods the game calls (links, advertisements, a web view). The game calls them on its rendering
// thread; whatever touches the UI is posted to the UI thread, and each method returns at once.
public final class CoffeeShopActivity extends Activity {
    private static final String TAG = "coffeeshop";
    private static WeakReference<CoffeeShopActivity> current = new WeakReference<>(null);

    private FrameLayout root;
    private GameView gameView;
    private WebView webView;
    // The platform's Back from API 33 on (onBackPressed below it).
    private OnBackInvokedCallback backCallback;

    @Override
    protected void onCreate(Bundle state) {
        super.onCreate(state);
        requestWindowFeature(Window.FEATURE_NO_TITLE);
        getWindow().setFlags(WindowManager.LayoutParams.FLAG_FULLSCREEN,
                             WindowManager.LayoutParams.FLAG_FULLSCREEN);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        layOutEdgeToEdge();
        GamePlatform.init(this);
        root = new FrameLayout(this);
        gameView = new GameView(this);
        root.addView(gameView);
        setContentView(root);
        current = new WeakReference<>(this);
        hideSystemBars();
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU) {
            backCallback = this::playerBack;
            getOnBackInvokedDispatcher().registerOnBackInvokedCallback(
                    OnBackInvokedDispatcher.PRIORITY_DEFAULT, backCallback);
        }
    }

    // Back before API 33, and there only.
    @Override
    @SuppressWarnings("deprecation")
    public void onBackPressed() {
        playerBack();
    }

    // The player's Back (button or gesture), on the UI thread: an open web view closes first;
    // otherwise the game does what the screen's way back does, and where it has no use for it
    // (the title menu) the activity finishes, as Android's Back does by default.
    private void playerBack() {
        if (webView != null) {
            removeWebView();
            return;
        }
        gameView.back(() -> runOnUiThread(() -> {
            if (!isFinishing()) finish();
        }));
    }

    private void removeWebView() {
        root.removeView(webView);
        webView.destroy();
        webView = null;
    }

    @Override
    protected void onPause() {
        super.onPause();
        gameView.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        gameView.onResume();
        hideSystemBars();
    }

    // A dialog, the keyboard or the notification shade shows the system bars again and takes the
    // window's focus; the full screen comes back with the focus.
    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) hideSystemBars();
    }

    @Override
    protected void onDestroy() {
        if (backCallback != null) {
            getOnBackInvokedDispatcher().unregisterOnBackInvokedCallback(backCallback);
            backCallback = null;
        }
        if (current.get() == this) current = new WeakReference<>(null);
        GamePlatform.release();
        super.onDestroy();
    }

    // The window covers the whole display, the cutout's side too (Android 15 does so for every
    // app that targets it; from Android 9 the window asks for it). The game's view learns the
    // cutout from its insets and keeps its area clear of it.
    private void layOutEdgeToEdge() {
        if (Build.VERSION.SDK_INT < 28) return;
        WindowManager.LayoutParams attributes = getWindow().getAttributes();
        attributes.layoutInDisplayCutoutMode =
                WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
        getWindow().setAttributes(attributes);
    }

    @SuppressWarnings("deprecation")
    private void hideSystemBars() {
        getWindow().getDecorView().setSystemUiVisibility(
                View.SYSTEM_UI_FLAG_FULLSCREEN | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY | View.SYSTEM_UI_FLAG_LAYOUT_STABLE);
    }

    // Runs on the UI thread of the live activity, if there is one.
    private static void onUiThread(final ActivityTask task) {
        final CoffeeShopActivity activity = current.get();
        if (activity == null) return;
        activity.runOnUiThread(() -> {
            if (!activity.isFinishing()) task.run(activity);
        });
    }

    private interface ActivityTask {
        void run(CoffeeShopActivity activity);
    }

    // Links the game may open: store pages and web pages, nothing else.
    private static boolean isOpenableLink(String url) {
        if (url == null) return false;
        String scheme = Uri.parse(url).getScheme();
        return "market".equals(scheme) || "https".equals(scheme) || "http".equals(scheme);
    }

    // --- called by the game

    public static void launchUrl(final String url) {
        if (!isOpenableLink(url)) {
            Log.w(TAG, "not a link to open: " + url);
            return;
        }
        onUiThread(activity -> {
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
            } catch (ActivityNotFoundException e) {
                Log.w(TAG, "nothing on this device opens " + url);
            }
        });
    }

    // Advertisements. No advertisement SDK is bundled with this app, so these only log. An ad
    // network's SDK is wired here: initialise it in onCreate, and show its full-screen ad or its
    // banner from these methods through onUiThread (a banner as a view added to `root` above
    // the game's view).
    public static void callAdColony() { Log.i(TAG, "AdColony advertisement (no SDK bundled)"); }
    public static void initializeGreystripe() { Log.i(TAG, "Greystripe set up (no SDK bundled)"); }
    public static void callGreystripe() { Log.i(TAG, "Greystripe advertisement (no SDK bundled)"); }
    public static void showInterstitial() { Log.i(TAG, "MoPub interstitial (no SDK bundled)"); }
    public static void showMoPub() { Log.i(TAG, "MoPub banner shown (no SDK bundled)"); }
    public static void hideMoPub() { Log.i(TAG, "MoPub banner hidden (no SDK bundled)"); }
    public static void leftMoPub() { Log.i(TAG, "MoPub banner to the left (no SDK bundled)"); }
    public static void centerMoPub() { Log.i(TAG, "MoPub banner centred (no SDK bundled)"); }

    // A web view over the game, closed by closeWebView.
    public static void addWebView(final String url) {
        if (!isOpenableLink(url) || url.startsWith("market:")) {
            Log.w(TAG, "not a page to show: " + url);
            return;
        }
        onUiThread(activity -> {
            if (activity.webView == null) {
                activity.webView = new WebView(activity);
                activity.root.addView(activity.webView);
            }
            activity.webView.loadUrl(url);
        });
    }

    public static void closeWebView() {
        onUiThread(activity -> {
            if (activity.webView != null) activity.removeWebView();
        });
    }
}
