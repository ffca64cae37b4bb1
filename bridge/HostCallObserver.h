// The observation hook of the host calls (set by the headless runner and tests, never in
// production).
#pragma once

#include "bridge/BridgeInternal.h"

namespace bridge {

// Tells the installed observer, if any, that `method` is about to be called with `arg`.
COFFEESHOP_BRIDGE_INTERNAL void notifyHostCall(const char* method, const char* arg);

}  // namespace bridge
