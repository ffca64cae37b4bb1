// Label metrics measured with the real fonts of the assets, for every build (headless, window,
// device, browser): the same font library draws the labels, so a label's size is its picture's.
#pragma once

#include <string>

#include "engine/Platform.h"
#include "platform/text/Font.h"

namespace text {

class FontMetrics : public eng::MetricsBackend {
  public:
    // From the image's header, read by the engine's image decoder.
    std::optional<eng::ImageInfo> imageInfo(const std::string& path) override {
        return eng::assetPngSize(path);
    }
    // The font at `fontSize` points, one pixel per point (see Font.h, measure()). A font that
    // cannot be loaded falls back to the engine's estimate.
    eng::Size measureText(const std::string& fontName, float fontSize,
                          const std::string& text) override;
    FontLibrary& fonts() { return fonts_; }

  private:
    FontLibrary fonts_;
};

}  // namespace text
