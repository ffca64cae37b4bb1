// The eleven host calls with unmangled names, one static void method of the host activity each.
#include "bridge/BrowserLauncher.h"
#include "bridge/HostCaller.h"
#include "bridge/JavaNames.h"

#define COFFEESHOP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void forwardCall(const javanames::HostMethod& m) {
    bridge::notifyHostCall(m.name, nullptr);
    bridge::callHost(m.name, m.signature);
}

// A missing string has nothing to pass (and NewStringUTF would be handed a null pointer): the
// call is dropped like any other that cannot be made.
void forwardCallWithString(const javanames::HostMethod& m, const char* arg) {
    bridge::notifyHostCall(m.name, arg);
    if (!arg) return;
    bridge::callHostWithString(m.name, m.signature, arg);
}

}  // namespace

COFFEESHOP_EXPORT void launchUrlJNI(const char* url) {
    forwardCallWithString(javanames::kLaunchUrl, url);
}
COFFEESHOP_EXPORT void callAdColonyJNI() {
    forwardCall(javanames::kCallAdColony);
}
COFFEESHOP_EXPORT void initializeGreystripeJNI() {
    forwardCall(javanames::kInitializeGreystripe);
}
COFFEESHOP_EXPORT void callGreystripeJNI() {
    forwardCall(javanames::kCallGreystripe);
}
COFFEESHOP_EXPORT void callMoPubJNI() {
    forwardCall(javanames::kShowInterstitial);
}
COFFEESHOP_EXPORT void showMoPubJNI() {
    forwardCall(javanames::kShowMoPub);
}
COFFEESHOP_EXPORT void hideMoPubJNI() {
    forwardCall(javanames::kHideMoPub);
}
COFFEESHOP_EXPORT void leftMoPubJNI() {
    forwardCall(javanames::kLeftMoPub);
}
COFFEESHOP_EXPORT void centerMoPubJNI() {
    forwardCall(javanames::kCenterMoPub);
}
COFFEESHOP_EXPORT void addWebViewJNI(const char* url) {
    forwardCallWithString(javanames::kAddWebView, url);
}
COFFEESHOP_EXPORT void closeWebViewJNI() {
    forwardCall(javanames::kCloseWebView);
}
