package com.lumostudio.coffeeshop.testhost;

// A host whose advertisement and link methods fail (an ad network's SDK throwing, no browser for
// the link) after they were reached.
public final class ThrowingHost {
    private ThrowingHost() {}

    public static void launchUrl(String url) {
        CallLog.record("launchUrl", url);
        throw new IllegalStateException("no activity to open " + url);
    }
    public static void callAdColony() {
        CallLog.record("callAdColony", null);
        throw new RuntimeException("ad network not ready");
    }
    public static void initializeGreystripe() { CallLog.record("initializeGreystripe", null); }
    public static void callGreystripe() { CallLog.record("callGreystripe", null); }
    public static void showInterstitial() { CallLog.record("showInterstitial", null); }
    public static void showMoPub() { CallLog.record("showMoPub", null); }
    public static void hideMoPub() { CallLog.record("hideMoPub", null); }
    public static void leftMoPub() { CallLog.record("leftMoPub", null); }
    public static void centerMoPub() { CallLog.record("centerMoPub", null); }
    public static void addWebView(String url) { CallLog.record("addWebView", url); }
    public static void closeWebView() { CallLog.record("closeWebView", null); }
}
