// The texture cache: one texture per image file name.
//
// purge() drops every cached texture; a texture that a live sprite still uses stays alive with that
// sprite, and the next addImage of the same file loads it afresh. removeUnused() drops the textures
// that only the cache holds. reloadAll() asks the backend to upload every live texture again (a
// re-created drawing surface).
//
// Where the asset build packed the pictures of the content scale into atlas pages
// (engine/AtlasMap.h), a picture is a texture of its own name and size whose pieces are drawn from
// a page: what the game sees is the same either way. A page is alive while any picture of it is,
// and a picture loaded again after a purge finds its page still alive.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/AtlasMap.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace eng {

class TextureCache {
  public:
    static TextureCache& get();
    // The cached texture of `file`, loading it on first use at the content scale (or the largest
    // smaller one it exists at); nullptr if the image cannot be read or is larger than
    // kMaxImageSide on a side (reported once per file on standard error). A scaled picture that
    // cannot be decoded, or whose size is not its scale times its 1x picture's (a whole multiple
    // of its scale where there is no 1x picture), is reported once and left out for the next
    // smaller scale's.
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

    // Whether pictures come from the atlas pages where there are any [true]; off, every picture
    // is loaded from its own file (what a comparison of the two draws against).
    void setAtlasEnabled(bool on) { atlasEnabled_ = on; }
    bool atlasEnabled() const { return atlasEnabled_; }
    // The atlas of a content scale as the asset source has it, read once per asset root and
    // source; nullptr when there is none (a damaged one is reported once and not used).
    const AtlasMap* atlas(int scale);
    // Textures alive that hold pixels of their own (pages and pictures not on a page): what a
    // renderer uploads.
    std::vector<Texture*> pixelTextures() const;

    // Used by Texture's destructor.
    void forget(Texture* t);
    void remember(Texture* t);

  private:
    Texture* fromAtlas(const std::string& file);
    // The page's texture: the one alive, else a new one; nullptr when its file is missing.
    Ref<Texture> pageTexture(const AtlasPage& page, int scale);
    std::map<std::string, Ref<Texture>> textures_;
    // Pages alive (held by their pictures), by asset path.
    std::map<std::string, Texture*> pages_;
    struct LoadedAtlas {
        std::string key;  // the asset root, scaled root and source it was read from
        std::optional<AtlasMap> map;
    };
    std::map<int, LoadedAtlas> atlases_;
    bool atlasEnabled_ = true;
    std::vector<Texture*> live_;
    LogOnce reported_;  // files already reported missing or malformed
    int contentScale_ = 1;
};

}  // namespace eng
