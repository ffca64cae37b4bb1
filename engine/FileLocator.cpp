#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Platform.h"

namespace eng {

namespace {

bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

constexpr const char* kFolders[] = {"", "images/", "sounds/", "fonts/", "text/", "config/"};

}  // namespace

FileLocator& FileLocator::get() {
    static FileLocator* locator = new FileLocator;
    return *locator;
}

void FileLocator::setAssetRoot(const std::string& dir) {
    root_ = dir;
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    fontMapLoaded_ = false;
}

std::optional<std::string> FileLocator::find(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    if (name.front() == '/') {
        if (isFile(name)) return name;
        return std::nullopt;
    }
    const std::string base = root_.empty() ? std::string() : root_ + "/";
    for (const char* folder : kFolders) {
        std::string candidate = base + folder + name;
        if (isFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> FileLocator::readText(const std::string& name) const {
    std::optional<std::string> path = find(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::optional<std::string> FileLocator::fontFile(const std::string& fontName) const {
    if (!fontMapLoaded_ || fontMapRoot_ != root_) {
        fontMap_.clear();
        fontMapRoot_ = root_;
        fontMapLoaded_ = true;
        if (std::optional<std::string> text = readText("fontmap.txt")) {
            std::istringstream lines(*text);
            std::string line;
            while (std::getline(lines, line)) {
                const size_t hash = line.find('#');
                if (hash != std::string::npos) line.erase(hash);
                const size_t eq = line.find('=');
                if (eq == std::string::npos) continue;
                std::string name = trim(line.substr(0, eq)), file = trim(line.substr(eq + 1));
                if (!name.empty() && !file.empty()) fontMap_.emplace_back(name, file);
            }
        }
    }
    auto lookup = [this](const std::string& name) -> std::optional<std::string> {
        for (const auto& [n, file] : fontMap_)
            if (n == name) return find(file);
        return std::nullopt;
    };
    if (std::optional<std::string> file = lookup(fontName)) return file;
    return lookup("Menu Default");
}

}  // namespace eng
