// TrueType labels rasterised by the font library (platform/text) into textures, cached per (font,
// pixel size, text, wrap width, alignment). Text is rendered white and tinted by vertex colours
// when drawn, so one texture serves every colour and opacity of the same text. Entries not drawn
// for a while are freed. Every call needs the GL context current; contextLost() as GlesTextures.
#pragma once

#include <GLES2/gl2.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/DrawList.h"
#include "platform/text/Font.h"

namespace gles {

struct RenderedText {
    GLuint texture = 0;
    int width = 0, height = 0;  // pixels
};

class GlesTextCache {
  public:
    GlesTextCache() = default;
    ~GlesTextCache();
    GlesTextCache(const GlesTextCache&) = delete;
    GlesTextCache& operator=(const GlesTextCache&) = delete;

    // `text` in the font mapped to `fontName` at `pixelSize`; wrapped at `wrapWidth` pixels and
    // aligned when wrapWidth > 0, else broken only at newlines. No texture for empty text or an
    // unusable font (one warning per font).
    RenderedText render(const std::string& fontName, int pixelSize, const std::string& text,
                        int wrapWidth, eng::TextAlign align);
    // Called once per drawn frame: frees texts not drawn for kKeepFrames frames.
    void endFrame();
    void contextLost();

    size_t size() const { return texts_.size(); }
    long renders() const { return renders_; }
    long long uploadedBytes() const { return uploadedBytes_; }

  private:
    static constexpr long kKeepFrames = 120;
    using Key = std::tuple<std::string, int, std::string, int, int>;
    struct Entry {
        RenderedText rendered;
        long lastUsed = 0;
    };

    text::FontLibrary fonts_{true};
    std::map<Key, Entry> texts_;
    long frame_ = 0;
    long renders_ = 0;
    long long uploadedBytes_ = 0;
};

}  // namespace gles
