package com.lumostudio.coffeeshop.testhost;

// An older host activity: no "leftMoPub", and "launchUrl" takes no string, so neither can be
// found by its name and signature.
public final class HostWithoutLeftMoPub {
    private HostWithoutLeftMoPub() {}

    public static void launchUrl() { CallLog.record("launchUrl()", null); }
    public static void callAdColony() { CallLog.record("callAdColony", null); }
    public static void initializeGreystripe() { CallLog.record("initializeGreystripe", null); }
    public static void callGreystripe() { CallLog.record("callGreystripe", null); }
    public static void showInterstitial() { CallLog.record("showInterstitial", null); }
    public static void showMoPub() { CallLog.record("showMoPub", null); }
    public static void hideMoPub() { CallLog.record("hideMoPub", null); }
    public static void centerMoPub() { CallLog.record("centerMoPub", null); }
    public static void addWebView(String url) { CallLog.record("addWebView", url); }
    public static void closeWebView() { CallLog.record("closeWebView", null); }
}
