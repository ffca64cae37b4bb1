/*
 * Locates the asset and scaled-picture folders by trying candidates in order around the program's
 * own directory, each accepted by the image subfolder it holds. A compiled-in path may come last,
 * and only after runsFromItsBuildTree() agrees. Lookups report through error codes, so one that
 * fails counts as a miss instead of throwing.
 */
#include "runner/AssetFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "runner/Product.h"

namespace runner {
namespace fs = std::filesystem;

std::string executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

bool runsFromItsBuildTree() {
#ifdef COFFEESHOP_BUILD_DIR
    std::error_code ec;
    const fs::path build = fs::weakly_canonical(COFFEESHOP_BUILD_DIR, ec);
    if (ec) return false;
    const fs::path exe = fs::weakly_canonical(executableDir(), ec);
    if (ec) return false;
    // Compares path components, not characters: a build folder /src/out contains /src/out/bin but
    // not /src/out2. Reaching build.end() means the whole build path matched.
    return std::mismatch(build.begin(), build.end(), exe.begin(), exe.end()).first == build.end();
#else
    return false;
#endif
}

std::string findAssetFolder(const std::string& option) {
    if (!option.empty()) return option;
    std::error_code ec;
    fs::path exeDir = executableDir();
    std::vector<fs::path> candidates = {exeDir / "assets", exeDir / ".." / "assets",
                                        exeDir / product::kInstalledAssets};
#ifdef COFFEESHOP_ASSETS_DIR
    if (runsFromItsBuildTree()) candidates.emplace_back(COFFEESHOP_ASSETS_DIR);
#endif
    for (const fs::path& candidate : candidates)
        if (fs::is_directory(candidate / "images", ec))
            return fs::weakly_canonical(candidate, ec).string();
    return {};
}

std::string findScaledImageFolder(const std::string& assets) {
    std::error_code ec;
    auto holds = [&](const fs::path& dir) {
        return fs::is_directory(dir / "images@2x", ec) || fs::is_directory(dir / "images@4x", ec);
    };
    // Assets that hold either scaled folder need no separate one.
    if (!assets.empty() && holds(assets)) return {};
    std::vector<fs::path> candidates = {fs::path(executableDir()) / "scaled-images"};
#ifdef COFFEESHOP_SCALED_DIR
    if (runsFromItsBuildTree()) candidates.emplace_back(COFFEESHOP_SCALED_DIR);
#endif
    for (const fs::path& candidate : candidates)
        if (holds(candidate)) return fs::weakly_canonical(candidate, ec).string();
    return {};
}

}  // namespace runner
