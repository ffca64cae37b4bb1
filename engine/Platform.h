// What the engine core needs from a platform backend, and where it finds files.
// The core knows nothing of SDL or JNI; a backend installs these services at start-up.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"

namespace eng {

// Finds asset files by bare name ("Coffee.png") under the asset root and its subfolders images/,
// sounds/, fonts/, text/, config/.
class FileLocator {
  public:
    static FileLocator& get();
    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return root_; }
    // Full path of an existing asset, or nullopt.
    std::optional<std::string> find(const std::string& name) const;
    // Whole contents of an asset file, or nullopt.
    std::optional<std::string> readText(const std::string& name) const;
    // Font file for a font name, from fonts/fontmap.txt ("Marker Felt = xyz.ttf"); unknown names
    // fall back to the "Menu Default" font.
    std::optional<std::string> fontFile(const std::string& fontName) const;

  private:
    std::string root_;
    // fonts/fontmap.txt, parsed once per asset root.
    mutable std::string fontMapRoot_;
    mutable bool fontMapLoaded_ = false;
    mutable std::vector<std::pair<std::string, std::string>> fontMap_;
};

struct ImageInfo {
    int width = 0, height = 0;
};

// The largest side of an image the game loads: what every renderer can hold as one texture. The
// texture cache refuses a bigger image (whatever its decoder) and treats it as missing, so that no
// size derived from it can overflow.
constexpr int kMaxImageSide = 8192;
// Both sides from 1 to kMaxImageSide.
constexpr bool imageSizeFits(const ImageInfo& info) {
    return info.width >= 1 && info.height >= 1 && info.width <= kMaxImageSide &&
           info.height <= kMaxImageSide;
}

// Image and text metrics, which decide hit areas and label placement.
class MetricsBackend {
  public:
    virtual ~MetricsBackend() = default;
    virtual std::optional<ImageInfo> imageInfo(const std::string& path) = 0;
    // Size of the text on one line (box 0 x 0), in points.
    virtual Size measureText(const std::string& fontName, float fontSize,
                             const std::string& text) = 0;
};

// The installed metrics backend. The core's default reads PNG headers for image sizes and
// estimates text as 0.55 x size per character by 1.2 x size; the headless backend measures with
// the real font files.
MetricsBackend& metrics();
void setMetricsBackend(MetricsBackend* backend);  // not owned; nullptr restores the default

// Reads width and height from a PNG file's header; nullopt if it is not a PNG.
std::optional<ImageInfo> readPngSize(const std::string& path);

}  // namespace eng
