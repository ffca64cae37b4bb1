/*
 * Keeps one process-wide observer and hands it each announced host call; a null observer turns
 * this off.
 */
#include "bridge/HostCallObserver.h"

#include "bridge/BrowserLauncher.h"

namespace {

HostCallObserver gObserver = nullptr;

}  // namespace

void setHostCallObserver(HostCallObserver observer) {
    gObserver = observer;
}

namespace bridge {

void notifyHostCall(const char* method, const char* arg) {
    if (gObserver) gObserver(method, arg);
}

}  // namespace bridge
