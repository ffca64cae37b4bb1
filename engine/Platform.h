// What the engine core needs from a platform backend: image and text metrics, and image sizes
// read from PNG headers. The core knows nothing of SDL or JNI; a backend installs these services
// at start-up. Files are found by FileLocator (engine/FileLocator.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace eng {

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
    // The pixel size of the image asset at `path` (an asset path, as FileLocator::locate gives).
    virtual std::optional<ImageInfo> imageInfo(const std::string& path) = 0;
    // Size of the text on one line (box 0 x 0), in points.
    virtual Size measureText(const std::string& fontName, float fontSize,
                             const std::string& text) = 0;
};

// The current engine context's metrics backend. The core's default reads PNG headers for image
// sizes and estimates text as 0.55 x size per character by 1.2 x size; the headless backend
// measures with the real font files.
MetricsBackend& metrics();
void setMetricsBackend(MetricsBackend* backend);  // not owned; nullptr restores the default

// Width and height from the header chunk of a PNG image, of any colour type, bit depth and
// interlace (its first kPngHeaderBytes suffice); nullopt if the bytes are no PNG or its header is
// not a valid one.
constexpr size_t kPngHeaderBytes = 33;
std::optional<ImageInfo> pngSize(std::string_view bytes);
// The same, for the image asset at an asset path, read through FileLocator.
std::optional<ImageInfo> assetPngSize(const std::string& path);

}  // namespace eng
