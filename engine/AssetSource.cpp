/*
 * Reads assets as byte strings from files under a root folder, and tests whether an asset path is
 * well formed. The base class derives its prefix and existence answers from a full read; the
 * folder source replaces both, so that neither has to load a whole file.
 */
#include "engine/AssetSource.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace eng {

std::optional<std::string> AssetSource::readPrefix(const std::string& path, size_t count) {
    std::optional<std::string> bytes = read(path);
    if (bytes && bytes->size() > count) bytes->resize(count);
    return bytes;
}

bool AssetSource::exists(const std::string& path) {
    return read(path).has_value();
}

std::optional<std::string> AssetSource::filePath(const std::string&) {
    return std::nullopt;
}

// Trailing slashes go because full adds its own: "assets//" becomes "assets". A root of "/" alone
// is kept, since an empty root would mean the working directory.
void FolderAssetSource::setRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    root_ = std::move(root);
}

std::string FolderAssetSource::full(const std::string& path) const {
    return root_.empty() ? path : root_ + "/" + path;
}

bool FolderAssetSource::exists(const std::string& path) {
    std::error_code ec;
    // With the error_code overload a file system error gives false instead of an exception. A
    // directory also counts as missing.
    return std::filesystem::is_regular_file(full(path), ec);
}

std::optional<std::string> FolderAssetSource::filePath(const std::string& path) {
    if (!exists(path)) return std::nullopt;
    return full(path);
}

std::optional<std::string> FolderAssetSource::read(const std::string& path) {
    if (!exists(path)) return std::nullopt;
    std::ifstream in(full(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> FolderAssetSource::readPrefix(const std::string& path, size_t count) {
    if (!exists(path)) return std::nullopt;
    std::ifstream in(full(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    if (in.bad()) return std::nullopt;
    // A file shorter than count ends the read early without setting bad, so it is no failure: a
    // 10-byte file asked for 24 bytes gives a string of 10.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

bool isAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        // The cast keeps bytes from 0x80 up, as in UTF-8 names, from turning negative where char
        // is signed and being refused as control characters.
        for (char c : part)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\') return false;
        // After the last part end is the path's size, so start passes it and the loop ends: "a/b"
        // has parts at 0 and 2, then start is 4.
        start = end + 1;
    }
    return true;
}

}  // namespace eng
