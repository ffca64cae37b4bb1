/*
 * Turns text requests into white rasters whose alpha is the glyph coverage, and hands back the
 * texture and coordinates to draw them from. render() answers from texts_ when it can; otherwise
 * it rasterises and packs the result into the shared page, or gives it a texture of its own. A
 * shortage of room sets full_, after which the caller has to call reset() and ask for the frame's
 * texts again. endFrame() ages the entries and rearms that cycle.
 */
#include "platform/gles/GlesTextCache.h"

#include <algorithm>
#include <vector>

#include "platform/gles/GlesTextures.h"

namespace gles {

namespace {

// The coverage as white RGBA, with its edge pixels repeated once around it.
std::vector<unsigned char> extrudedWhite(const text::Raster& r) {
    // Both raster sizes must be above zero, or the clamp ranges below would be inverted. With a
    // width of 3, columns 0 to 4 read source columns 0, 0, 1, 2, 2.
    const int w = r.width + 2, h = r.height + 2;
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4, 255);
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - 1, 0, r.height - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - 1, 0, r.width - 1);
            rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] =
                r.coverage[size_t(sy) * size_t(r.width) + size_t(sx)];
        }
    }
    return rgba;
}

}  // namespace

GlesTextCache::~GlesTextCache() {
    for (auto& [key, e] : texts_)
        if (e.own && e.rendered.texture) glDeleteTextures(1, &e.rendered.texture);
    if (page_) glDeleteTextures(1, &page_);
}

bool GlesTextCache::makePage() {
    if (page_) return true;
    std::vector<unsigned char> clear(size_t(kPageSide) * kPageSide * 4, 0);
    for (int y = 0; y < kWhiteSide; ++y)
        std::fill_n(clear.begin() + long(y) * kPageSide * 4, kWhiteSide * 4, 255);
    page_ = uploadRgba(kPageSide, kPageSide, clear.data());
    rows_.clear();
    rowsEnd_ = kWhiteSide;
    return page_ != 0;
}

RenderedText GlesTextCache::pageWhite() const {
    RenderedText white;
    white.texture = page_;
    white.hasWhite = page_ != 0;
    // Half of 3 is 1.5, the centre of the block's middle pixel, so linear filtering there picks up
    // no neighbouring raster.
    white.whiteU = white.whiteV = (float(kWhiteSide) / 2) / float(kPageSide);
    return white;
}

bool GlesTextCache::allocate(int w, int h, int& x, int& y) {
    if (w > kPageSide || h > kPageSide) return false;
    // Rows a little taller than the raster are shared by rasters of about its height.
    const int rowHeight = std::min(kPageSide, (h + 7) / 8 * 8);
    // A raster 21 high gives a rowHeight of 24 and accepts rows 24 or 32 high; taller rows are
    // passed over, as they would waste room.
    for (Row& row : rows_)
        if (h <= row.height && row.height <= rowHeight + 8 && row.x + w <= kPageSide) {
            x = row.x;
            y = row.y;
            row.x += w;
            return true;
        }
    if (rowsEnd_ + rowHeight > kPageSide) return false;
    rows_.push_back({rowsEnd_, rowHeight, w});
    x = 0;
    y = rowsEnd_;
    rowsEnd_ += rowHeight;
    return true;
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
    text::Font* font = fonts_.font(fontName);
    if (!font) {
        // An unusable font is remembered as an empty entry, so asking for the same text again
        // skips the font lookup while the entry lasts.
        texts_.emplace(key, Entry{{}, false, frame_});
        return {};
    }
    text::Raster r = text::rasterize(*font, float(pixelSize), text, wrapWidth, align);
    ++renders_;
    Entry e;
    e.lastUsed = frame_;
    if (r.width > 0 && r.height > 0) {
        const std::vector<unsigned char> rgba = extrudedWhite(r);
        const int w = r.width + 2, h = r.height + 2;
        int x = 0, y = 0;
        if (makePage() && allocate(w, h, x, y)) {
            glBindTexture(GL_TEXTURE_2D, page_);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            e.rendered = pageWhite();
            const float side = float(kPageSide);
            // The repeated border is left out of the coordinates: a raster 10 wide placed at x = 0
            // spans 1/1024 to 11/1024.
            e.rendered.u0 = float(x + 1) / side;
            e.rendered.v0 = float(y + 1) / side;
            e.rendered.u1 = float(x + 1 + r.width) / side;
            e.rendered.v1 = float(y + 1 + r.height) / side;
        } else if (!resetThisFrame_ && w <= kPageSide && h <= kPageSide) {
            // The page is full: the renderer empties it and asks again.
            full_ = true;
            // Nothing is stored, so the next request rasterises the text again instead of hitting
            // an empty entry.
            return {};
        } else {
            // Larger than the page, or more than a page in one frame: a texture of its own.
            std::vector<unsigned char> plain(r.coverage.size() * 4, 255);
            for (size_t i = 0; i < r.coverage.size(); ++i) plain[i * 4 + 3] = r.coverage[i];
            e.rendered.texture = uploadRgba(r.width, r.height, plain.data());
            e.own = true;
        }
        e.rendered.width = r.width;
        e.rendered.height = r.height;
        uploadedBytes_ += static_cast<long long>(r.coverage.size()) * 4;
    }
    texts_.emplace(key, e);
    return e.rendered;
}

void GlesTextCache::reset() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Textures of their own take no page room and stay. Coordinates handed out earlier for the
        // page are stale from here on.
        if (!it->second.own)
            it = texts_.erase(it);
        else
            ++it;
    }
    if (page_) {
        // The white block stays; the rest is written again as texts are drawn.
        rows_.clear();
        rowsEnd_ = kWhiteSide;
    }
    full_ = false;
    // A second shortage in the same frame now ends in a separate texture instead of another reset,
    // so the retries come to an end.
    resetThisFrame_ = true;
}

void GlesTextCache::endFrame() {
    ++frame_;
    resetThisFrame_ = false;
    full_ = false;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last drawn in frame 0 goes when frame_ reaches 121. Its room in the page stays
        // taken until reset().
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.own && it->second.rendered.texture)
                glDeleteTextures(1, &it->second.rendered.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t GlesTextCache::ownTextures() const {
    return size_t(std::count_if(texts_.begin(), texts_.end(),
                                [](const auto& entry) { return entry.second.own; }));
}

void GlesTextCache::contextLost() {
    // The rasters and the page went with the old context; they are made again as they are drawn.
    texts_.clear();
    // Zero makes the next makePage() build a new page. The old name is not deleted, as the new
    // context may have given it to another texture.
    page_ = 0;
    rows_.clear();
    rowsEnd_ = 0;
    full_ = false;
}

}  // namespace gles
