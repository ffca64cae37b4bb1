/*
 * Keeps one GL texture per engine texture id and brings it up to date when it is asked for.
 * textureFor() compares the stored generation with the texture's own and, on a first use or a
 * mismatch, has upload() decode the file and send its pixels. sweep() compares the entries with
 * the engine's live textures and deletes the rest. uploadRgba() also serves the text cache.
 */
#include "platform/gles/GlesTextures.h"

#include <cstdio>
#include <unordered_set>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace gles {

GLuint uploadRgba(int w, int h, const unsigned char* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return 0;
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter reads mipmaps; none are made here, so without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

GlesTextures::~GlesTextures() {
    for (auto& [id, entry] : entries_) release(entry);
}

void GlesTextures::release(Entry& e) {
    if (e.name) glDeleteTextures(1, &e.name);
    e.name = 0;
}

GLuint GlesTextures::textureFor(const eng::Texture* t) {
    if (!t) return 0;
    auto [it, fresh] = entries_.try_emplace(t->id());
    Entry& slot = it->second;
    if (fresh) {
        upload(t, slot);
    } else if (slot.generation != t->generation()) {
        // Released before decoding, so a failed reload leaves name 0 and not the outdated picture.
        release(slot);
        upload(t, slot);
    }
    return slot.name;
}

void GlesTextures::upload(const eng::Texture* t, Entry& e) {
    // Recorded before decoding, so a file that fails is not decoded again on every draw, only once
    // the generation changes.
    e.generation = t->generation();
    std::string error;
    const std::optional<eng::DecodedImage> image = eng::decodeImageAsset(t->path(), &error);
    if (!image) return warnOnce(t, error);
    // The file changed under the cache: sheet rectangles were cut for the old size.
    if (image->width != t->pixelWidth() || image->height != t->pixelHeight())
        return warnOnce(t, "its size changed since it was loaded");
    e.name = uploadRgba(image->width, image->height, image->rgba.data());
    ++e.uploads;
    ++uploads_;
    uploadedBytes_ += static_cast<long long>(image->rgba.size());
}

void GlesTextures::warnOnce(const eng::Texture* t, const std::string& why) {
    if (warned_.insert(t->file()).second)
        eng::logWarning("coffeeshop: cannot draw image '" + t->file() + "': " + why);
}

int GlesTextures::uploadsOf(const eng::Texture* t) const {
    if (!t) return 0;
    auto it = entries_.find(t->id());
    return it != entries_.end() ? it->second.uploads : 0;
}

void GlesTextures::sweep() {
    auto live = eng::TextureCache::get().liveTextures();
    std::unordered_set<eng::Texture::Id> alive;
    for (const eng::Texture* t : live) alive.insert(t->id());
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Only ids are compared, so an entry whose texture object is already destroyed can still
        // be removed.
        if (!alive.count(it->first)) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlesTextures::contextLost() {
    for (auto& [id, entry] : entries_) {
        entry.name = 0;
        entry.generation = 0;  // uploads again on next use, whatever the cache's generation
    }
}

}  // namespace gles
