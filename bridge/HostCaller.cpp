/*
 * Routes host calls through one installed table of functions and reports them to a separate
 * observer. Either may be absent, and announcing a call does not make it: the bridge does both in
 * turn.
 */
#include "bridge/HostCaller.h"

#include "bridge/BrowserLauncher.h"

namespace {

HostCallObserver gObserver = nullptr;
const bridge::HostCaller* gCaller = nullptr;

}  // namespace

void setHostCallObserver(HostCallObserver observer) {
    gObserver = observer;
}

namespace bridge {

// Only the pointer is kept, so the table must outlive its installation.
void setHostCaller(const HostCaller* caller) {
    gCaller = caller;
}

void notifyHostCall(const char* method, const char* arg) {
    if (gObserver) gObserver(method, arg);
}

void callHost(const char* name, const char* signature) {
    if (gCaller) gCaller->call(name, signature);
}

void callHostWithString(const char* name, const char* signature, const char* arg) {
    if (gCaller) gCaller->callWithString(name, signature, arg);
}

}  // namespace bridge
