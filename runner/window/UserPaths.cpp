#include "runner/window/UserPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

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
    if (!fs::is_directory(dir, ec)) return {};
    return dir.string();
}

std::string UserPaths::executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

std::string UserPaths::assetsDir(const std::string& option) {
    if (!option.empty()) return option;
    std::error_code ec;
    fs::path exeDir = executableDir();
    for (const fs::path& candidate : {exeDir / "assets", exeDir / ".." / "assets"})
        if (fs::is_directory(candidate / "images", ec))
            return fs::weakly_canonical(candidate, ec).string();
#ifdef COFFEESHOP_ASSETS_DIR
    return COFFEESHOP_ASSETS_DIR;
#else
    return (exeDir / "assets").string();
#endif
}

}  // namespace window
