#include "engine/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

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

// Keeps a damaged file for inspection under the first free ".corrupt-N" name.
void moveAside(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        if (exists(aside)) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) return;
        std::fprintf(stderr, "settings: cannot move damaged %s aside\n", path.c_str());
        return;
    }
}

}  // namespace

SettingsStore& SettingsStore::get() {
    static SettingsStore* store = new SettingsStore;
    return *store;
}

void SettingsStore::open(const std::string& path) {
    path_ = path;
    values_.clear();
    if (path.empty() || !exists(path)) return;
    std::ifstream in(path, std::ios::binary);
    std::string text;
    bool readable = false;
    if (in) {
        std::ostringstream buffer;
        buffer << in.rdbuf();
        readable = !in.bad();
        text = buffer.str();
    }
    if (!readable) {
        values_.clear();
        moveAside(path);
        return;
    }
    if (!parse(text, values_)) moveAside(path);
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
    const std::string temp = path_ + ".tmp";
    const std::string text = serialize(values_);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path_.c_str()) != 0) {
        ::unlink(temp.c_str());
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
    size_t start = 0;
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
