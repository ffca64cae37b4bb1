/*
 * Turns touches, commands and settings into script lines, keeping a running count of the frames
 * between them. Each input writes out the pending count first, so the order of the lines is the
 * order in which things happened. The first failed write is kept in writeError_ while later writes
 * go on, and finish() reports it after closing the file.
 */
#include "runner/window/SessionRecorder.h"

#include <cerrno>
#include <cstring>
#include <variant>

namespace window {

SessionRecorder::~SessionRecorder() {
    finish();
}

bool SessionRecorder::open(const std::string& path, const std::string& seedNote,
                           std::string& error) {
    // Closes a recording that is still open, or its handle would be lost when file_ is
    // overwritten.
    finish();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    writeError_ = 0;
    check(std::fprintf(file_,
                       "# A recorded coffeeshop session: replay with coffeeshop --headless "
                       "--script %s%s\n",
                       path.c_str(), seedNote.c_str()) >= 0);
    // frameRan() counts even with no file open, so frames from before the recording are dropped
    // here.
    pendingFrames_ = 0;
    return true;
}

// errno may be 0 although the write failed; EIO then keeps writeError_ non-zero, since 0 means no
// failure.
void SessionRecorder::check(bool written) {
    if (!written && writeError_ == 0) writeError_ = errno ? errno : EIO;
}

std::string SessionRecorder::number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

void SessionRecorder::flushFrames() {
    if (file_ && pendingFrames_ > 0)
        check(std::fprintf(file_, "frames %ld\n", pendingFrames_) >= 0);
    pendingFrames_ = 0;
}

void SessionRecorder::touch(const char* phase, int id, eng::Point design) {
    if (!file_) return;
    flushFrames();
    check(std::fprintf(file_, "%s %d %s %s\n", phase, id, number(design.x).c_str(),
                       number(design.y).c_str()) >= 0);
    check(std::fflush(file_) == 0);  // a session that ends in a crash still leaves its input
}

void SessionRecorder::command(const std::string& line) {
    if (!file_) return;
    flushFrames();
    check(std::fprintf(file_, "%s\n", line.c_str()) >= 0);
    check(std::fflush(file_) == 0);
}

std::string SessionRecorder::settingLine(const std::string& key,
                                         const eng::SettingsStore::Value& value) {
    std::string line = "setting " + key + " ";
    if (auto* i = std::get_if<int>(&value)) return line + "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return line + "float " + number(*f);
    return line + "bool " + (std::get<bool>(value) ? "true" : "false");
}

void SessionRecorder::setting(const std::string& key, const eng::SettingsStore::Value& value) {
    command(settingLine(key, value));
}

bool SessionRecorder::finish(std::string& error) {
    if (!file_) return true;
    flushFrames();
    check(std::fflush(file_) == 0);
    // Closing can be the first call to report a failed write, so its result counts too.
    check(std::fclose(file_) == 0);
    file_ = nullptr;
    if (writeError_ == 0) return true;
    error = std::strerror(writeError_);
    writeError_ = 0;
    return false;
}

}  // namespace window
