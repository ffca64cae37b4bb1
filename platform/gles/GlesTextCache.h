// TrueType labels rasterised by the font library (platform/text), cached per (font, pixel size,
// text, wrap width, alignment). Text is rendered white and tinted by vertex colours when drawn,
// so one raster serves every colour and opacity of the same text.
//
// The rasters share one text page, a texture of kPageSide x kPageSide pixels filled in rows, so
// that every label of a frame is drawn in one call; the page also holds a white pixel for colour
// quads. Each raster stands with its edge pixels repeated around it, so that filtering at its
// border reads what clamping at a texture's border would. A raster larger than the page gets a
// texture of its own. Entries not drawn for a while are forgotten; their room comes back when the
// page is full: then it is emptied (reset()), and the renderer renders the frame's texts again.
// Every call needs the GL context current; contextLost() as GlesTextures.
#pragma once

#include <GLES2/gl2.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/DrawList.h"
#include "platform/text/Font.h"

namespace gles {

struct RenderedText {
    GLuint texture = 0;
    int width = 0, height = 0;  // pixels
    // Where the raster stands in the texture, in texture coordinates.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // The texture's white pixel in texture coordinates, when it has one.
    bool hasWhite = false;
    float whiteU = 0, whiteV = 0;
};

class GlesTextCache {
  public:
    static constexpr int kPageSide = 1024;

    GlesTextCache() = default;
    ~GlesTextCache();
    GlesTextCache(const GlesTextCache&) = delete;
    GlesTextCache& operator=(const GlesTextCache&) = delete;

    // `text` in the font mapped to `fontName` at `pixelSize`; wrapped at `wrapWidth` pixels and
    // aligned when wrapWidth > 0, else broken only at newlines. No texture for empty text or an
    // unusable font (one warning per font). When the page has no room left, nothing either, and
    // full() is true until the next reset(); after a reset in the same frame, a raster without
    // room gets a texture of its own.
    RenderedText render(const std::string& fontName, int pixelSize, const std::string& text,
                        int wrapWidth, eng::TextAlign align);
    bool full() const { return full_; }
    // Empties the page: every raster on it is forgotten (drawn again as it is asked for).
    void reset();
    // Called once per drawn frame: forgets texts not drawn for kKeepFrames frames.
    void endFrame();
    void contextLost();

    // The page's texture (0 before the first text) and its white pixel.
    GLuint page() const { return page_; }
    RenderedText pageWhite() const;

    size_t size() const { return texts_.size(); }
    long renders() const { return renders_; }
    long long uploadedBytes() const { return uploadedBytes_; }
    // Textures of their own alive now (rasters larger than the page).
    size_t ownTextures() const;

  private:
    static constexpr long kKeepFrames = 120;
    static constexpr int kWhiteSide = 3;  // the white block in the page's top-left corner
    using Key = std::tuple<std::string, int, std::string, int, int>;
    struct Entry {
        RenderedText rendered;
        bool own = false;  // a texture of its own, deleted with the entry
        long lastUsed = 0;
    };
    // Room for w x h pixels in the page: its top-left corner, or false.
    bool allocate(int w, int h, int& x, int& y);
    bool makePage();

    text::FontLibrary fonts_{true};
    std::map<Key, Entry> texts_;
    GLuint page_ = 0;
    struct Row {
        int y = 0, height = 0, x = 0;
    };
    std::vector<Row> rows_;
    int rowsEnd_ = 0;
    bool full_ = false, resetThisFrame_ = false;
    long frame_ = 0;
    long renders_ = 0;
    long long uploadedBytes_ = 0;
};

}  // namespace gles
