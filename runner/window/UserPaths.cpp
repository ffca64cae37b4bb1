/*
 * Picks the window's data and asset directories from an option, the environment or a fallback.
 * dataDir() returns only a directory that exists, while assetsDir() may name one that does not.
 */
#include "runner/window/UserPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "runner/AssetFolder.h"

namespace window {
namespace fs = std::filesystem;

std::string UserPaths::dataDir(const std::string& option) {
    fs::path dir;
    if (!option.empty()) {
        dir = option;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        // The base directory rules ignore relative values.
        dir = fs::path(xdg) / "coffeeshop";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share" / "coffeeshop";
    } else {
        return {};
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // This check decides, not the result of the creation: an existing directory passes, and a
    // plain file at that path gives an empty string.
    if (!fs::is_directory(dir, ec)) return {};
    return dir.string();
}

std::string UserPaths::executableDir() {
    return runner::executableDir();
}

std::string UserPaths::assetsDir(const std::string& option) {
    std::string found = runner::findAssetFolder(option);
    return found.empty() ? (fs::path(executableDir()) / "assets").string() : found;
}

}  // namespace window
