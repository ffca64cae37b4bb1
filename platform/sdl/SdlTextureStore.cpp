/*
 * Keeps one GPU texture per engine texture and decides on each lookup whether it still fits.
 * textureFor() compares the address, the backend handle and the generation, and calls upload()
 * when one of them does not match. sweep() removes entries whose texture has left the cache's live
 * list. Entries can outlast their textures in between, so a stored key may only be dereferenced
 * after it is found in that list.
 */
#include "platform/sdl/SdlTextureStore.h"

#include <SDL_image.h>

#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/Platform.h"
#include "engine/TextureCache.h"

namespace sdl {

SdlTextureStore::SdlTextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlTextureStore::~SdlTextureStore() {
    auto live = eng::TextureCache::get().liveTextures();
    std::unordered_set<const eng::Texture*> alive(live.begin(), live.end());
    for (auto& [tex, entry] : entries_) {
        if (entry->gpu) SDL_DestroyTexture(entry->gpu);
        // The handle points into this store: a live texture must not keep it.
        if (alive.count(tex) && tex->backendHandle == entry.get())
            const_cast<eng::Texture*>(tex)->backendHandle = nullptr;
    }
}

SDL_Texture* SdlTextureStore::textureFor(const eng::Texture* t) {
    if (!t) return nullptr;
    // A first lookup creates an empty slot here, which the next test treats as a mismatch.
    auto& slot = entries_[t];
    if (!slot || t->backendHandle != slot.get()) {
        // Either never seen, or a different texture now lives at this address.
        if (slot && slot->gpu) SDL_DestroyTexture(slot->gpu);
        // Entries are allocated one by one, so the address used as the handle stays valid when the
        // map grows.
        slot = std::make_unique<Entry>();
        const_cast<eng::Texture*>(t)->backendHandle = slot.get();
        upload(t, *slot);
    } else if (slot->generation != t->generation()) {
        if (slot->gpu) SDL_DestroyTexture(slot->gpu);
        // Cleared before the upload, which leaves the field alone on failure; otherwise a
        // destroyed texture would be returned.
        slot->gpu = nullptr;
        upload(t, *slot);
    }
    return slot->gpu;
}

void SdlTextureStore::upload(const eng::Texture* t, Entry& e) {
    // Recorded before reading, so an unreadable image is not tried again on each draw but only
    // once its generation changes. Failed attempts count as uploads too.
    e.generation = t->generation();
    ++uploads_;
    std::optional<std::string> bytes = eng::FileLocator::get().readBytes(t->path());
    // The memory stream takes its size as an int, hence the limit. The bytes need to live only
    // until the load returns, as the texture has its own copy of the pixels.
    if (bytes && bytes->size() <= size_t(INT_MAX))
        e.gpu =
            IMG_LoadTexture_RW(renderer_, SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
    if (!e.gpu) {
        if (warned_.insert(t->path()).second)
            std::fprintf(stderr, "coffeeshop: cannot draw image '%s': %s\n", t->path().c_str(),
                         bytes ? IMG_GetError() : "cannot read it");
        return;
    }
    SDL_SetTextureBlendMode(e.gpu, SDL_BLENDMODE_BLEND);
}

void SdlTextureStore::sweep() {
    auto live = eng::TextureCache::get().liveTextures();
    std::unordered_set<const eng::Texture*> alive(live.begin(), live.end());
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Only the address is compared, as the key may point to a dead texture. If a new texture
        // already lives there, the entry stays and textureFor() replaces it by the handle check.
        if (!alive.count(it->first)) {
            if (it->second->gpu) SDL_DestroyTexture(it->second->gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
