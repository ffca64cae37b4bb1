// Calls from the game into the Java host: store links, advertisements, a web view.
// Every operation is one call of a static void method of the host activity class; nothing comes
// back. A missing environment, class or method makes the call do nothing.
#pragma once

// The next step of the interstitial rotation shared by both games' results screens (0 at start,
// then 1 to 3).
extern int adNumber;
// Set once the host has been asked to initialise Greystripe.
extern bool greystripeInitialized;

class BrowserLauncher {
  public:
    static void launchUrl(const char* url);
    static void callAdColony();
    static void initializeGreystripe();
    static void callGreystripe();
    static void callMoPub();  // the MoPub interstitial ("showInterstitial")
    static void showMoPub();
    static void hideMoPub();
    static void leftMoPub();
    static void centerMoPub();
};

// One step of the interstitial rotation: AdColony, MoPub interstitial, Greystripe, AdColony, ...
void runInterstitialRotation();

// Observation hook for the headless runner and tests: called with the host method name and the
// string argument (or nullptr) at the start of every host call. Not set in production.
using HostCallObserver = void (*)(const char* method, const char* arg);
void setHostCallObserver(HostCallObserver observer);

extern "C" {
void launchUrlJNI(const char* url);
void callAdColonyJNI();
void initializeGreystripeJNI();
void callGreystripeJNI();
void callMoPubJNI();
void showMoPubJNI();
void hideMoPubJNI();
void leftMoPubJNI();
void centerMoPubJNI();
void addWebViewJNI(const char* url);
void closeWebViewJNI();
}
