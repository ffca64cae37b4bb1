// The bridge's host calls in the browser: the page plays the host activity (web/library.js).
// Store links and the web view open in a new tab; the advertisement calls show nothing and log
// one console line each. The observer sees every call, as in the other builds.
#include "bridge/BrowserLauncher.h"
#include "bridge/HostCaller.h"
#include "bridge/JavaNames.h"

extern "C" void web_host_call(const char* method, const char* arg);

namespace {

void forward(const javanames::HostMethod& m, const char* arg) {
    bridge::notifyHostCall(m.name, arg);
    web_host_call(m.name, arg);
}

}  // namespace

extern "C" {
void launchUrlJNI(const char* url) {
    // A missing address has nothing to open: dropped, as on the phone.
    if (url)
        forward(javanames::kLaunchUrl, url);
    else
        bridge::notifyHostCall(javanames::kLaunchUrl.name, nullptr);
}
void callAdColonyJNI() {
    forward(javanames::kCallAdColony, nullptr);
}
void initializeGreystripeJNI() {
    forward(javanames::kInitializeGreystripe, nullptr);
}
void callGreystripeJNI() {
    forward(javanames::kCallGreystripe, nullptr);
}
void callMoPubJNI() {
    forward(javanames::kShowInterstitial, nullptr);
}
void showMoPubJNI() {
    forward(javanames::kShowMoPub, nullptr);
}
void hideMoPubJNI() {
    forward(javanames::kHideMoPub, nullptr);
}
void leftMoPubJNI() {
    forward(javanames::kLeftMoPub, nullptr);
}
void centerMoPubJNI() {
    forward(javanames::kCenterMoPub, nullptr);
}
void addWebViewJNI(const char* url) {
    if (url)
        forward(javanames::kAddWebView, url);
    else
        bridge::notifyHostCall(javanames::kAddWebView.name, nullptr);
}
void closeWebViewJNI() {
    forward(javanames::kCloseWebView, nullptr);
}
}
