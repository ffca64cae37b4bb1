package android.webkit;

import android.content.Context;
import android.view.View;

public class WebView extends View {
    public WebView(Context context) { super(context); }
    public void loadUrl(String url) { throw new UnsupportedOperationException("compile-only stand-in"); }
    public void destroy() { throw new UnsupportedOperationException("compile-only stand-in"); }
}
