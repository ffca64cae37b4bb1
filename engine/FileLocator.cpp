#include <cctype>
#include <filesystem>
#include <sstream>

#include "engine/Platform.h"

namespace eng {

namespace {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

constexpr const char* kFolders[] = {"", "images/", "sounds/", "fonts/", "text/", "config/"};

}  // namespace

void FileLocator::setAssetRoot(const std::string& dir) {
    folder_.setRoot(dir);
    ++generation_;
}

void FileLocator::setAssetSource(AssetSource* source) {
    source_ = source;
    ++generation_;
}

std::optional<std::string> FileLocator::locate(const std::string& name) const {
    if (!isAssetPath(name)) return std::nullopt;
    AssetSource& source = assetSource();
    for (const char* folder : kFolders) {
        std::string candidate = folder + name;
        if (source.exists(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> FileLocator::readBytes(const std::string& name) const {
    std::optional<std::string> path = locate(name);
    if (!path) return std::nullopt;
    return assetSource().read(*path);
}

std::optional<std::string> FileLocator::find(const std::string& name) const {
    if (!name.empty() && name.front() == '/') {
        std::error_code ec;
        if (std::filesystem::is_regular_file(name, ec)) return name;
        return std::nullopt;
    }
    std::optional<std::string> path = locate(name);
    if (!path) return std::nullopt;
    return assetSource().filePath(*path);
}

std::optional<std::string> FileLocator::fontAsset(const std::string& fontName) const {
    if (fontMapGeneration_ != generation_) {
        fontMap_.clear();
        fontMapGeneration_ = generation_;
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
            if (n == name) return locate(file);
        return std::nullopt;
    };
    if (std::optional<std::string> file = lookup(fontName)) return file;
    return lookup("Menu Default");
}

std::optional<std::string> FileLocator::fontFile(const std::string& fontName) const {
    std::optional<std::string> path = fontAsset(fontName);
    if (!path) return std::nullopt;
    return assetSource().filePath(*path);
}

}  // namespace eng
