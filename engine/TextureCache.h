// The texture cache: one texture per image file name.
//
// purge() drops every cached texture; a texture that a live sprite still uses stays alive with that
// sprite, and the next addImage of the same file loads it afresh. removeUnused() drops the textures
// that only the cache holds. reloadAll() asks the backend to upload every live texture again (a
// re-created drawing surface).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace eng {

class TextureCache {
  public:
    static TextureCache& get();
    // The cached texture of `file`, loading it on first use at the content scale (or the largest
    // smaller one it exists at); nullptr if the image cannot be read or is larger than
    // kMaxImageSide on a side (reported once per file on standard error). A scaled picture whose
    // size is no whole multiple of its scale is reported and left out for the next smaller one.
    Texture* addImage(const std::string& file);
    // Pixels per point of the textures loaded from now on: 1, 2 or 4 (engine/ContentScale.h).
    int contentScale() const { return contentScale_; }
    void setContentScale(int scale) { contentScale_ = scale; }
    Texture* find(const std::string& file) const;
    void purge();
    void removeUnused();
    void reloadAll();
    // File names currently cached, sorted.
    std::vector<std::string> cachedFiles() const;
    size_t size() const { return textures_.size(); }
    // Every texture loaded and still alive anywhere (for reload and memory figures).
    std::vector<Texture*> liveTextures() const;

    // Used by Texture's destructor.
    void forget(Texture* t);
    void remember(Texture* t);

  private:
    std::map<std::string, Ref<Texture>> textures_;
    std::vector<Texture*> live_;
    std::set<std::string> reported_;  // files already reported missing or malformed
    int contentScale_ = 1;
};

}  // namespace eng
