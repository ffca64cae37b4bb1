/*
 * Builds the replay script in memory as lines of text and writes it to a file, either through a
 * stream or from a signal handler. Frame counts gather in pendingFrames_ and become one "frames N"
 * line just before the next touch, line or comment, so the text keeps the order of events. Both
 * writers are const and add the pending count to their output alone, so recording can go on after
 * a write.
 */
#include "tests/monkey/ScriptRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace monkey {

ScriptRecorder::ScriptRecorder(std::string header) {
    // Appends don't move the text until the script outgrows this megabyte.
    text_.reserve(1 << 20);
    size_t start = 0;
    while (start < header.size()) {
        size_t end = header.find('\n', start);
        if (end == std::string::npos) end = header.size();
        text_ += "# " + header.substr(start, end - start) + "\n";
        // Steps over the newline, so a header that ends in one gets no empty comment line after
        // it.
        start = end + 1;
    }
}

void ScriptRecorder::flushFrames() {
    if (pendingFrames_ == 0) return;
    text_ += "frames " + std::to_string(pendingFrames_) + "\n";
    pendingFrames_ = 0;
}

void ScriptRecorder::frames(long count) {
    pendingFrames_ += count;
}

void ScriptRecorder::touch(const char* kind, int id, eng::Point p) {
    flushFrames();
    // The monkey only touches whole design points, so the replay sees the very same floats.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %d %d %d\n", kind, id, int(std::lround(p.x)),
                  int(std::lround(p.y)));
    text_ += buffer;
}

void ScriptRecorder::line(const char* text) {
    flushFrames();
    text_ += text;
    text_ += '\n';
}

void ScriptRecorder::comment(const std::string& text) {
    flushFrames();
    text_ += "# " + text + "\n";
}

bool ScriptRecorder::writeTo(const std::string& path, const std::string& trailer) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text_;
    if (pendingFrames_) out << "frames " << pendingFrames_ << "\n";
    out << "# " << trailer << "\n";
    return bool(out);
}

void ScriptRecorder::writeFromSignal(const char* path, const char* trailer) const {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    auto put = [fd](const char* data, size_t size) {
        // write may take only part of the data, so the loop goes on from where it stopped.
        while (size > 0) {
            ssize_t n = ::write(fd, data, size);
            if (n <= 0) return;
            data += n;
            size -= size_t(n);
        }
    };
    put(text_.data(), text_.size());
    if (pendingFrames_) {
        // No snprintf in a signal handler: the digits by hand.
        char digits[24];
        int i = sizeof digits;
        long n = pendingFrames_;
        digits[--i] = '\n';
        // Fills the buffer backwards from the newline: 120 is stored as 0, 2, 1 and reads forwards
        // from digits + i.
        do {
            digits[--i] = char('0' + n % 10);
            n /= 10;
        } while (n > 0 && i > 8);
        put("frames ", 7);
        put(digits + i, sizeof digits - size_t(i));
    }
    put("# ", 2);
    put(trailer, std::strlen(trailer));
    put("\n", 1);
    ::close(fd);
}

}  // namespace monkey
