/*
 * Keeps loaded textures in a map keyed by the requested file name and, apart from it, a plain list
 * of live ones. addImage() answers from the map, or else locates, measures and creates the
 * texture; purge() and removeUnused() give up only the map's references. The live list changes
 * through remember() and forget() alone, so it can hold textures that the map has dropped.
 */
#include "engine/TextureCache.h"

#include <algorithm>
#include <cstdio>

#include "engine/Platform.h"

namespace eng {

Texture* TextureCache::addImage(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second.get();
    std::optional<FileLocator::LocatedImage> found;
    std::optional<ImageInfo> info;
    // A 4x picture 202 pixels wide would be 50.5 points, so it is turned down and the next round
    // asks for 2x. At scale 1 every size passes.
    for (int scale = contentScale_; scale >= 1; scale /= 2) {
        found = FileLocator::get().locateImage(file, scale);
        if (!found) break;
        info = metrics().imageInfo(found->path);
        if (!info || found->scale == 1 ||
            (info->width % found->scale == 0 && info->height % found->scale == 0))
            break;
        if (reported_.insert(found->path).second)
            std::fprintf(stderr,
                         "texture cache: image \"%s\" is %d x %d pixels, no whole number of "
                         "points at %dx; left out\n",
                         found->path.c_str(), info->width, info->height, found->scale);
        // The locator may have answered with a smaller scale than asked for; halving from that one
        // keeps the next round from meeting the same picture again.
        scale = found->scale;
        info.reset();
    }
    if (!found || !info) {
        // Failures are not cached: later calls search again, and only the message is held back.
        if (reported_.insert(file).second)
            std::fprintf(stderr, "texture cache: cannot load image \"%s\"\n", file.c_str());
        return nullptr;
    }
    if (!imageSizeFits(*info)) {
        if (reported_.insert(file).second)
            std::fprintf(stderr,
                         "texture cache: image \"%s\" is %d x %d pixels, more than %d on a side; "
                         "left out\n",
                         file.c_str(), info->width, info->height, kMaxImageSide);
        return nullptr;
    }
    Ref<Texture> texture =
        makeRef<Texture>(file, found->path, info->width, info->height, found->scale);
    textures_[file] = texture;
    return texture.get();
}

Texture* TextureCache::find(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::purge() {
    // Move out first: releasing a texture calls forget(), which must not see a half-cleared map.
    std::map<std::string, Ref<Texture>> dropped;
    dropped.swap(textures_);
}

void TextureCache::removeUnused() {
    std::vector<Ref<Texture>> dropped;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            // This copy keeps the texture alive past the erase, so its destructor, which calls
            // forget(), runs after the loop.
            dropped.push_back(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::reloadAll() {
    for (Texture* t : live_) t->bumpGeneration();
}

std::vector<std::string> TextureCache::cachedFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : textures_) files.push_back(entry.first);
    return files;
}

std::vector<Texture*> TextureCache::liveTextures() const {
    return live_;
}

void TextureCache::forget(Texture* t) {
    live_.erase(std::remove(live_.begin(), live_.end(), t), live_.end());
}

void TextureCache::remember(Texture* t) {
    live_.push_back(t);
}

}  // namespace eng
