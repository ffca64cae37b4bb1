/*
 * Turns asset names into asset paths, contents and files on disk. Lookups go through the overlay,
 * which asks the installed source or the asset folder first and turns to the folder of scaled
 * pictures only for images@ paths the base lacks. The byte, font and 1x image lookups build on
 * locate, which probes a fixed list of folders. A generation counter, raised when the root or
 * source changes, makes the next font lookup parse the font map again.
 */
#include "engine/FileLocator.h"

#include <cctype>
#include <filesystem>
#include <sstream>

#include "engine/ContentScale.h"

namespace eng {

namespace {

// The casts matter because isspace is undefined for negative char values. A string of nothing but
// spaces gives an empty one.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// In order of priority: the empty entry comes first, so a full asset path matches as it stands
// before any folder is put in front.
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

void FileLocator::setScaledImageRoot(const std::string& dir) {
    // The generation stays as it is, since the font map is never read from this folder.
    scaled_.setRoot(dir);
}

AssetSource& FileLocator::Overlay::base() const {
    return owner_.source_ ? *owner_.source_ : owner_.folder_;
}

bool FileLocator::Overlay::mayBeScaled(const std::string& path) const {
    return !owner_.scaled_.root().empty() && path.rfind("images@", 0) == 0;
}

AssetSource* FileLocator::Overlay::scaledFor(const std::string& path) const {
    // The base wins when both have the picture. The scaled folder is returned without asking
    // whether it holds the path.
    if (!mayBeScaled(path) || base().exists(path)) return nullptr;
    return &owner_.scaled_;
}

std::optional<std::string> FileLocator::Overlay::read(const std::string& path) {
    if (AssetSource* scaled = scaledFor(path)) return scaled->read(path);
    return base().read(path);
}

std::optional<std::string> FileLocator::Overlay::readPrefix(const std::string& path, size_t count) {
    if (AssetSource* scaled = scaledFor(path)) return scaled->readPrefix(path, count);
    return base().readPrefix(path, count);
}

bool FileLocator::Overlay::exists(const std::string& path) {
    if (base().exists(path)) return true;
    return mayBeScaled(path) && owner_.scaled_.exists(path);
}

std::optional<std::string> FileLocator::Overlay::filePath(const std::string& path) {
    if (AssetSource* scaled = scaledFor(path)) return scaled->filePath(path);
    return base().filePath(path);
}

std::optional<FileLocator::LocatedImage> FileLocator::locateImage(const std::string& name,
                                                                  int scale) const {
    if (!isAssetPath(name)) return std::nullopt;
    // A bare name or a path under images/ has scaled twins; anything else is only itself.
    std::string inImages = name;
    if (name.rfind("images/", 0) == 0) inImages = name.substr(7);
    const bool bare = inImages.find('/') == std::string::npos;
    // "images/ui/a.png" was shortened to "ui/a.png" and so has twins; "sounds/a.wav" is neither
    // bare nor shortened and goes straight to locate.
    if (bare || inImages != name) {
        // Halves from the maximum and skips scales above the request: from 4, a request for 3
        // tries only 2, and a request for 1 tries none.
        for (int s = kMaxContentScale; s > 1; s /= 2) {
            if (s > scale) continue;
            std::string candidate = imageFolder(s) + inImages;
            if (overlay_.exists(candidate)) return LocatedImage{candidate, s};
        }
    }
    std::optional<std::string> path = locate(name);
    if (!path) return std::nullopt;
    return LocatedImage{*path, 1};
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
        // With the error code, a path that cannot be examined counts as missing instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(name, ec)) return name;
        return std::nullopt;
    }
    std::optional<std::string> path = locate(name);
    if (!path) return std::nullopt;
    return assetSource().filePath(*path);
}

std::optional<std::string> FileLocator::fontAsset(const std::string& fontName) const {
    // The counters start at 0 and 1, so the first call parses. The generation is noted before
    // reading, so a missing font map is not looked for again until the root or source changes.
    if (fontMapGeneration_ != generation_) {
        fontMap_.clear();
        fontMapGeneration_ = generation_;
        if (std::optional<std::string> text = readText("fontmap.txt")) {
            std::istringstream lines(*text);
            std::string line;
            while (std::getline(lines, line)) {
                // A '#' cuts off the rest of the line wherever it stands; what then has no '=' or
                // an empty side is skipped.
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
        // The first entry for a name wins. An entry whose file cannot be located gives nullopt, so
        // it falls back like an unknown name.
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
