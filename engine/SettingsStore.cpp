#include "engine/SettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Log.h"

namespace eng {

namespace {

constexpr const char* kHeader = "# coffeeshop settings v1";

bool validKey(const std::string& key) {
    if (key.empty()) return false;
    for (unsigned char c : key)
        if (std::isspace(c) || c == 0) return false;
    return true;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool parseLine(const std::string& line, std::string& key, SettingsStore::Value& value) {
    const std::vector<std::string> w = words(line);
    if (w.size() != 3 || !validKey(w[1])) return false;
    const std::string& text = w[2];
    if (text.find('\0') != std::string::npos) return false;
    key = w[1];
    if (w[0] == "int") {
        errno = 0;
        char* end = nullptr;
        const long v = std::strtol(text.c_str(), &end, 10);
        if (errno || end != text.c_str() + text.size() || v < INT_MIN || v > INT_MAX) return false;
        value = int(v);
        return true;
    }
    if (w[0] == "float") {
        errno = 0;
        char* end = nullptr;
        const float v = std::strtof(text.c_str(), &end);
        if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
        value = v;
        return true;
    }
    if (w[0] == "bool") {
        if (text == "true") {
            value = true;
            return true;
        }
        if (text == "false") {
            value = false;
            return true;
        }
    }
    return false;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The folder that holds the file ("." for a bare name).
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Syncs a folder's entries to the disk. A file system that cannot sync folders (EINVAL) keeps them
// as well as it can, which is not a failure of ours.
bool syncFolder(const std::string& folder, std::string& why) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    if (!synced) why = std::strerror(errno);
    ::close(fd);
    return synced;
}

// Reads a regular file of at most `most` bytes. Returns a reason when it cannot.
const char* readSmallFile(int fd, long most, std::string& text) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return "cannot be read";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if (st.st_size > most) return "is too large for a settings file";
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return "cannot be read";
        if (n == 0) return nullptr;
        text.append(buffer, size_t(n));
        if (long(text.size()) > most) return "is too large for a settings file";  // it grew
    }
}

}  // namespace

void SettingsStore::open(const std::string& path) {
    unlockFolder();
    path_ = path;
    values_.clear();
    failures_ = 0;
    lastFailed_ = false;
    failureReported_ = false;
    readOnly_ = false;
    if (path.empty()) return;
    if (!lockFolder()) {
        readOnly_ = true;
        failureReported_ = true;  // said once here; every flush of this copy fails quietly
        logWarning("settings: another copy of the game is using " + folderOf(path) +
                   "; this one plays without saving");
    }
    load();
}

bool SettingsStore::lockFolder() {
    lockFd_ = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd_ < 0) return true;  // no folder yet: nothing to share, and flushes will say so
    while (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool held = errno == EWOULDBLOCK;
        unlockFolder();
        return !held;  // a file system without locks is used as before
    }
    return true;
}

void SettingsStore::unlockFolder() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing the descriptor releases the lock
    lockFd_ = -1;
}

void SettingsStore::load() {
    // Non-blocking, so that a FIFO at the path cannot hang the game.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return;
    std::string text;
    const char* problem = fd < 0 ? "cannot be read" : readSmallFile(fd, kMaxFileBytes, text);
    if (fd >= 0) ::close(fd);
    if (problem) {
        moveAside(problem);
        return;
    }
    if (parse(text, values_)) return;
    moveAside("has damaged lines");
    // The good values would otherwise live only in memory until the game next saves.
    if (!values_.empty() && !readOnly_) {
        std::string why;
        noteFlush(writeFile(why), why);
    }
}

// Keeps a damaged file for inspection under the first free ".corrupt-N" name.
void SettingsStore::moveAside(const char* reason) {
    // The copy that holds the folder deals with the file; this one only reads around it.
    if (readOnly_) return;
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path_ + ".corrupt-" + std::to_string(n);
        if (exists(aside)) continue;
        if (std::rename(path_.c_str(), aside.c_str()) == 0) {
            logWarning("settings: " + path_ + " " + reason + "; moved aside to " + aside);
        } else {
            logError("settings: " + path_ + " " + reason +
                     ", and cannot be moved aside: " + std::strerror(errno));
        }
        return;
    }
    logError("settings: " + path_ + " " + reason +
             ", and there is no free name to move it aside to");
}

int SettingsStore::getInteger(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
    return std::get<float>(it->second);
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<bool>(it->second)) return defaultValue;
    return std::get<bool>(it->second);
}

// Keys that could not be written back as one word are refused, so the file always parses.
void SettingsStore::setInteger(const std::string& key, int value) {
    if (validKey(key)) values_[key] = value;
}

void SettingsStore::setFloat(const std::string& key, float value) {
    if (validKey(key) && std::isfinite(value)) values_[key] = value;
}

void SettingsStore::setBool(const std::string& key, bool value) {
    if (validKey(key)) values_[key] = value;
}

bool SettingsStore::flush() {
    ++flushes_;
    if (path_.empty()) return true;
    std::string why = "another copy of the game is using the folder";
    const bool saved = !readOnly_ && writeFile(why);
    noteFlush(saved, why);
    return saved;
}

void SettingsStore::noteFlush(bool saved, const std::string& why) {
    lastFailed_ = !saved;
    if (!saved) {
        ++failures_;
        if (!failureReported_)
            logError("settings: cannot save " + path_ + ": " + why +
                     "; the game goes on and saves again at the next chance");
        failureReported_ = true;
    } else if (failureReported_) {
        logInfo("settings: saved " + path_ + " again");
        failureReported_ = false;
    }
}

bool SettingsStore::writeFile(std::string& why) {
    // A name of its own, created exclusively: a second copy of the game cannot write through the
    // same temporary file, and a link planted at the name cannot redirect the write.
    static unsigned serial = 0;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = path_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    const std::string text = serialize(values_);
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) why = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && std::rename(temp.c_str(), path_.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename lives in the folder: until the folder reaches the disk, a power cut can bring
    // back the old file, or none.
    if (!syncFolder(folderOf(path_), why)) {
        why = "the folder could not be synced (" + why + ")";
        return false;
    }
    return true;
}

std::string SettingsStore::serialize(const std::map<std::string, Value>& values) {
    std::string out = kHeader;
    out += '\n';
    char number[64];
    for (const auto& [key, value] : values) {
        if (!validKey(key)) continue;
        if (std::holds_alternative<int>(value)) {
            out += "int " + key + " " + std::to_string(std::get<int>(value));
        } else if (std::holds_alternative<float>(value)) {
            std::snprintf(number, sizeof number, "%.9g", double(std::get<float>(value)));
            out += "float " + key + " " + number;
        } else {
            out += "bool " + key + (std::get<bool>(value) ? " true" : " false");
        }
        out += '\n';
    }
    return out;
}

bool SettingsStore::parse(const std::string& text, std::map<std::string, Value>& out) {
    bool ok = true;
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = 0;
        while (first < line.size() && std::isspace(static_cast<unsigned char>(line[first])))
            ++first;
        if (first == line.size() || line[first] == '#') continue;
        std::string key;
        Value value;
        if (parseLine(line, key, value))
            out[key] = value;
        else
            ok = false;
    }
    return ok;
}

}  // namespace eng
