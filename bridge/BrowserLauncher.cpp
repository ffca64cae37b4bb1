/*
 * Passes the game's requests for links and advertisements to the C entry points of the host
 * bridge, and picks which interstitial comes next. The rotation's position lives in a global, so
 * it carries on from one call to the next.
 */
#include "bridge/BrowserLauncher.h"

int adNumber = 0;
bool greystripeInitialized = false;

void BrowserLauncher::launchUrl(const char* url) {
    launchUrlJNI(url);
}
void BrowserLauncher::callAdColony() {
    callAdColonyJNI();
}
void BrowserLauncher::initializeGreystripe() {
    initializeGreystripeJNI();
}
void BrowserLauncher::callGreystripe() {
    callGreystripeJNI();
}
void BrowserLauncher::callMoPub() {
    callMoPubJNI();
}
void BrowserLauncher::showMoPub() {
    showMoPubJNI();
}
void BrowserLauncher::hideMoPub() {
    hideMoPubJNI();
}
void BrowserLauncher::leftMoPub() {
    leftMoPubJNI();
}
void BrowserLauncher::centerMoPub() {
    centerMoPubJNI();
}

// adNumber names the step to run now and is advanced afterwards: from 0, successive calls leave it
// at 2, 3, 1, 2.
void runInterstitialRotation() {
    // 0 is the state before the first results screen and counts as the AdColony step.
    if (adNumber == 0) adNumber = 1;
    if (adNumber == 1) {
        BrowserLauncher::callAdColony();
        adNumber = 2;
    } else if (adNumber == 2) {
        BrowserLauncher::callMoPub();
        adNumber = 3;
    } else {
        BrowserLauncher::callGreystripe();
        adNumber = 1;
    }
}
