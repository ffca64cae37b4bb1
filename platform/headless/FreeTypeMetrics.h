// Image and text metrics measured from the real files, for runs without a window: image sizes
// from the PNG headers, label sizes from the TrueType fonts of the assets through FreeType.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/Platform.h"

namespace headless {

class FreeTypeMetrics : public eng::MetricsBackend {
  public:
    FreeTypeMetrics();
    ~FreeTypeMetrics() override;
    FreeTypeMetrics(const FreeTypeMetrics&) = delete;
    FreeTypeMetrics& operator=(const FreeTypeMetrics&) = delete;

    std::optional<eng::ImageInfo> imageInfo(const std::string& path) override;
    // The font at `fontSize` points at 72 dpi (one point is one design point): width is the sum
    // of the advances (with kerning) of the widest line, height is the line height (ascender
    // minus descender) times the number of lines. Both are rounded up to whole points, as a
    // rendered text image would be. A font that cannot be loaded falls back to the engine's
    // estimate.
    eng::Size measureText(const std::string& fontName, float fontSize,
                          const std::string& text) override;

    // The face of a font file, loaded once; nullptr if FreeType cannot open it.
    void* faceFor(const std::string& path);

  private:
    void* library_ = nullptr;             // FT_Library
    std::map<std::string, void*> faces_;  // path -> FT_Face (nullptr: failed to load)
};

}  // namespace headless
