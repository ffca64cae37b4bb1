/*
 * Numbers textures, keeps them listed in the texture cache from construction to destruction, and
 * works out whether a rectangle is drawn from the picture itself or from an atlas page.
 */
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {
Texture::Id gNextTextureId = 1;
}

Texture::Texture(std::string file, std::string path, int pixelWidth, int pixelHeight, int scale)
    : id_(gNextTextureId++),
      file_(std::move(file)),
      path_(std::move(path)),
      pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      scale_(scale > 0 ? scale : 1) {
    TextureCache::get().remember(this);
}

Texture::~Texture() {
    // Runs before the members are destroyed, because forget() still reads path(). The references
    // to the pages are released after it.
    TextureCache::get().forget(this);
}

void Texture::placeOnPages(std::vector<Ref<Texture>> pages, std::vector<Piece> pieces) {
    pages_ = std::move(pages);
    pieces_ = std::move(pieces);
}

const Texture* Texture::drawnFrom(Rect rect, Rect& inSource) const {
    if (rect.size.width <= 0 || rect.size.height <= 0)
        rect = Rect(0, 0, float(width()), float(height()));
    inSource = rect;
    if (pages_.empty()) return this;
    // The first piece that holds the whole rectangle wins. A piece at (10, 0) standing at (100,
    // 50) in its page turns a rectangle at (15, 5) into one at (105, 55), its size unchanged.
    for (const Piece& p : pieces_) {
        if (rect.minX() < p.rect.minX() || rect.minY() < p.rect.minY() ||
            rect.maxX() > p.rect.maxX() || rect.maxY() > p.rect.maxY())
            continue;
        inSource =
            Rect(rect.minX() - p.rect.minX() + p.inPage.x, rect.minY() - p.rect.minY() + p.inPage.y,
                 rect.size.width, rect.size.height);
        return pages_[size_t(p.page)].get();
    }
    // Cut across pieces (or outside them): the picture's own file holds it.
    return this;
}

}  // namespace eng
