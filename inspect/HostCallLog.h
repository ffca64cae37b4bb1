// Records every call from the game into the host (links, advertisements, the web view) with the
// frame on which it happened. No host is attached in the runner, so the calls themselves do
// nothing; this log is what a script can check.
#pragma once

#include <string>
#include <vector>

#include "bridge/BrowserLauncher.h"

namespace runner {

struct HostCallEvent {
    long frame = 0;
    std::string method;
    bool hasArg = false;
    std::string arg;
};

class HostCallLog {
  public:
    // The log's entry, to install as the bridge's host-call observer (app::LaunchServices).
    static HostCallObserver observer();
    static const std::vector<HostCallEvent>& events();
};

}  // namespace runner
