/*
 * Looks a label up by its full key and rasterises and uploads it only on a miss. render() stamps
 * the entry with the current frame number, and endFrame() advances that number and deletes what
 * has gone unstamped too long. The cache owns its textures, so callers must neither delete a
 * returned name nor hold it past the entry's eviction.
 */
#include "platform/gles/GlesTextCache.h"

#include <vector>

#include "platform/gles/GlesTextures.h"

namespace gles {

GlesTextCache::~GlesTextCache() {
    for (auto& [key, e] : texts_)
        if (e.rendered.texture) glDeleteTextures(1, &e.rendered.texture);
}

RenderedText GlesTextCache::render(const std::string& fontName, int pixelSize,
                                   const std::string& text, int wrapWidth, eng::TextAlign align) {
    if (text.empty() || pixelSize <= 0) return {};
    Key key{fontName, pixelSize, text, wrapWidth, static_cast<int>(align)};
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.rendered;
    }
    Entry e;
    e.lastUsed = frame_;
    if (text::Font* font = fonts_.font(fontName)) {
        text::Raster r = text::rasterize(*font, float(pixelSize), text, wrapWidth, align);
        ++renders_;
        if (r.width > 0 && r.height > 0) {
            // White everywhere, with coverage as alpha: a coverage of 128 becomes 255, 255, 255,
            // 128.
            std::vector<unsigned char> rgba(r.coverage.size() * 4, 255);
            for (size_t i = 0; i < r.coverage.size(); ++i) rgba[i * 4 + 3] = r.coverage[i];
            e.rendered = {uploadRgba(r.width, r.height, rgba.data()), r.width, r.height};
            uploadedBytes_ += static_cast<long long>(rgba.size());
        }
    }
    // Failures are stored too, with texture 0, so they are not tried again while the entry lives.
    texts_.emplace(key, e);
    return e.rendered;
}

void GlesTextCache::endFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Last used in frame 10, an entry stays at frame 130 (difference 120) and goes at 131.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.rendered.texture) glDeleteTextures(1, &it->second.rendered.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlesTextCache::contextLost() {
    // The rasters went with the old context; they are made again as they are drawn.
    texts_.clear();
}

}  // namespace gles
