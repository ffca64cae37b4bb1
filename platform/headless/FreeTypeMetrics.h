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
    // What is known of a face at one size. Labels such as a running clock change their text many
    // times a second; with the advances kept, measuring them loads no glyph and looks up no file.
    struct Glyph {
        unsigned index = 0;
        long advance = 0;  // 26.6 fixed point
    };
    struct SizedFace {
        bool usable = false;  // the size could be set
        long lineHeight = 0;  // 26.6 fixed point
        std::map<char32_t, Glyph> glyphs;
        std::map<std::pair<unsigned, unsigned>, long> kerning;
    };
    // The face of a font name under the current asset root, or nullptr.
    void* faceForFont(const std::string& fontName);
    SizedFace& sizedFace(void* face, long size26);

    void* library_ = nullptr;             // FT_Library
    std::map<std::string, void*> faces_;  // path -> FT_Face (nullptr: failed to load)
    // (asset root, font name) -> font file, for the fonts that were found.
    std::map<std::pair<std::string, std::string>, std::string> fontPaths_;
    std::map<std::pair<void*, long>, SizedFace> sized_;
};

}  // namespace headless
