/*
 * Appends each host call it observes to one process-wide list, stamped with the current frame.
 */
#include "inspect/HostCallLog.h"

#include "engine/SceneManager.h"

namespace runner {
namespace {

std::vector<HostCallEvent>& log() {
    static std::vector<HostCallEvent> events;
    return events;
}

// A null arg is stored as empty text; hasArg tells it from a real empty string.
void observe(const char* method, const char* arg) {
    log().push_back(
        {eng::SceneManager::get().frame(), method ? method : "", arg != nullptr, arg ? arg : ""});
}

}  // namespace

HostCallObserver HostCallLog::observer() {
    return &observe;
}

const std::vector<HostCallEvent>& HostCallLog::events() {
    return log();
}

}  // namespace runner
