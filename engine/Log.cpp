/*
 * Passes each line to the installed sink, or to standard error while there is none, under one
 * process-wide mutex. LogOnce puts its own lock and key set in front of that.
 */
#include "engine/Log.h"

#include <cstdio>
#include <utility>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
};

// Never destroyed: lines logged during static destruction still have somewhere to go.
LogState& state() {
    static LogState* s = new LogState;
    return *s;
}

}  // namespace

void setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

void log(LogLevel level, std::string_view line) {
    LogState& s = state();
    // Held while the sink runs, so a sink that logged would lock a non-recursive mutex twice.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.sink)
        s.sink(level, line);
    else
        logToStandardError(level, line);
}

void logToStandardError(LogLevel /*level*/, std::string_view line) {
    // A string_view need not be null-terminated; the precision bounds the read.
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

bool LogOnce::operator()(std::string_view key, LogLevel level, std::string_view line) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!keys_.emplace(key).second) return false;
    }
    // Runs after the key lock is released, so a slow sink does not block reported().
    log(level, line);
    return true;
}

bool LogOnce::reported(std::string_view key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return keys_.find(key) != keys_.end();
}

void LogOnce::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    keys_.clear();
}

}  // namespace eng
