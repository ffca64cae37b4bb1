/*
 * Numbers textures from a process-wide counter and tells the texture cache when one is created or
 * destroyed.
 */
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {
Texture::Id gNextTextureId = 1;
}

// A scale of 0 or less becomes 1, since width() and height() divide by it.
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
    TextureCache::get().forget(this);
}

}  // namespace eng
