package com.lumostudio.coffeeshop.testhost;

// A host activity with all eleven static methods the game calls.
public final class RecordingHost {
    private RecordingHost() {}

    public static void launchUrl(String url) { CallLog.record("launchUrl", url); }
    public static void callAdColony() { CallLog.record("callAdColony", null); }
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
