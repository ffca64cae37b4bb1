#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {
Texture::Id gNextTextureId = 1;
}

Texture::Texture(std::string file, std::string path, int width, int height)
    : id_(gNextTextureId++),
      file_(std::move(file)),
      path_(std::move(path)),
      width_(width),
      height_(height) {
    TextureCache::get().remember(this);
}

Texture::~Texture() {
    TextureCache::get().forget(this);
}

}  // namespace eng
