// The library's one log. Every line the library has for a person (a save that failed, a picture or
// a font that cannot be used, shaders that do not build, a host that threw) goes through log(); the
// host decides where it goes by installing a sink: logcat with its priority on Android, the page's
// console in a browser, standard error on the desktop, which is also where lines go while no sink
// is installed.
//
// The sink is the process's, not an engine context's: a line may come from any thread, before the
// first context or after the last. Lines are handed to the sink one at a time; a sink must not log.
#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// Where the log's lines go. A line carries no newline; its text is what the reader sees
// ("settings: ... moved aside to ...").
using LogSink = std::function<void(LogLevel level, std::string_view line)>;

// Installs the sink every later line goes to; an empty one restores standard error.
void setLogSink(LogSink sink);

// Writes one line at `level`.
void log(LogLevel level, std::string_view line);
inline void logInfo(std::string_view line) {
    log(LogLevel::Info, line);
}
inline void logWarning(std::string_view line) {
    log(LogLevel::Warning, line);
}
inline void logError(std::string_view line) {
    log(LogLevel::Error, line);
}

// The sink for standard error: "line\n", whatever the level.
void logToStandardError(LogLevel level, std::string_view line);

// Says each failure once: a reporter keeps one of these and asks it before logging a failure that
// would come again on every call (a file that cannot be read is asked for again and again). Keys
// are what the failure is about (a path, a font, a host method).
class LogOnce {
  public:
    // Writes `line` at `level` the first time `key` is given; true when it did.
    bool operator()(std::string_view key, LogLevel level, std::string_view line);
    // Whether `key` was reported already.
    bool reported(std::string_view key) const;
    // Forgets every key: the next failure of each is said again.
    void clear();

  private:
    mutable std::mutex mutex_;
    std::set<std::string, std::less<>> keys_;
};

}  // namespace eng
