package com.lumostudio.coffeeshop;

import com.lumostudio.coffeeshop.testhost.CallLog;

// Stands in for the app's host activity at its real path, for the shipped library, whose host
// class cannot be changed from outside: the eleven static methods the game calls, recorded.
public final class CoffeeShopActivity {
    private CoffeeShopActivity() {}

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
