/*
 * Turns an image name into one shared texture, trying the atlas pages first and then the picture's
 * own file, from the content scale down by halves. The cache owns the textures it hands out
 * through textures_, while pages_ and live_ hold plain pointers. Texture's constructor and
 * destructor call remember() and forget(), which keep those pointers from outliving their
 * textures. Failures are not cached, so a later request for the same name searches again.
 */
#include "engine/TextureCache.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/ContentScale.h"
#include "engine/FileLocator.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace eng {

const AtlasMap* TextureCache::atlas(int scale) {
    const FileLocator& locator = FileLocator::get();
    // The line breaks keep the parts apart, so that roots "a" and "bc" do not make the same key as
    // "ab" and "c".
    const std::string key = locator.assetRoot() + '\n' + locator.scaledImageRoot() + '\n' +
                            std::to_string(reinterpret_cast<uintptr_t>(&locator.assetSource()));
    LoadedAtlas& loaded = atlases_[scale];
    if (loaded.key != key || loaded.key.empty()) {
        // Stored before the read, so a missing or damaged atlas also counts as looked up and is
        // not read again until a root or the source changes. A change replaces the map in place,
        // so a pointer returned earlier must not be kept across it.
        loaded.key = key;
        loaded.map.reset();
        const std::string folder = atlasFolder(scale);
        if (std::optional<std::string> text = locator.readText(folder + "atlas.txt")) {
            std::string error;
            loaded.map = AtlasMap::parse(*text, scale, folder, error);
            if (!loaded.map)
                logWarning("texture cache: the atlas " + folder + "atlas.txt is damaged (" + error +
                           "); pictures are loaded one by one");
        }
    }
    return loaded.map ? &*loaded.map : nullptr;
}

Ref<Texture> TextureCache::pageTexture(const AtlasPage& page, int scale) {
    auto alive = pages_.find(page.file);
    if (alive != pages_.end()) return alive->second;
    if (!FileLocator::get().assetSource().exists(page.file)) {
        reported_(page.file, LogLevel::Warning,
                  "texture cache: the atlas page \"" + page.file +
                      "\" is missing; its pictures are loaded one by one");
        return nullptr;
    }
    // A page is a whole number of points at its scale (AtlasMap::parse checks).
    Ref<Texture> texture = makeRef<Texture>(page.file, page.file, page.width, page.height, scale);
    const float points = float(scale);
    // The half moves from the pixel's corner to its centre: column 7 at scale 2 gives 7.5 / 2 =
    // 3.75 points.
    texture->setWhite(
        Point((float(page.whiteX) + 0.5f) / points, (float(page.whiteY) + 0.5f) / points));
    // A plain pointer, so the cache does not keep the page alive. The caller must hold the
    // returned reference; when the last one goes, forget() removes this entry.
    pages_[page.file] = texture.get();
    return texture;
}

Texture* TextureCache::fromAtlas(const std::string& file) {
    // The atlas of the largest scale up to the content scale that has one: it was packed from
    // the pictures of that scale, so it is what the pictures would be loaded at.
    const AtlasMap* map = nullptr;
    for (int scale = contentScale_; scale >= 1 && !map; scale /= 2) {
        map = atlas(scale);
        // Pictures of this scale without an atlas: they are better than a smaller atlas.
        if (!map && scale > 1) {
            // The picture located may be of a smaller scale than the one asked for, hence the
            // comparison below. Only one of exactly this scale ends the search for an atlas.
            const auto found = FileLocator::get().locateImage(file, scale);
            if (found && found->scale == scale) return nullptr;
        }
    }
    if (!map) return nullptr;
    auto entry = map->images.find(file);
    // A picture that was not packed is no error: addImage() goes on to load its own file.
    if (entry == map->images.end()) return nullptr;
    const AtlasImage& image = entry->second;
    const int s = map->scale;
    const float points = float(s);
    // The texture names the picture's own file although its pixels come from pages, because
    // drawnFrom() falls back to the texture itself for a rectangle that no single piece holds.
    Ref<Texture> texture =
        makeRef<Texture>(file, imageFolder(s) + file, image.width, image.height, s);
    // The pages its pieces stand on (a sheet's frames may fill more than one), each alive once.
    std::vector<Ref<Texture>> pages;
    // Maps the atlas's page numbers to positions in this picture's own list. Pieces on atlas pages
    // 3, 0, 3 give the list {3, 0} and the indices 0, 1, 0.
    std::vector<int> indexOf(map->pages.size(), -1);
    std::vector<Texture::Piece> pieces;
    for (const AtlasPiece& p : image.pieces) {
        if (indexOf[size_t(p.page)] < 0) {
            Ref<Texture> page = pageTexture(map->pages[size_t(p.page)], s);
            // Nothing is in textures_ yet, so leaving here releases the half-built texture, and
            // with it any page that only this call held.
            if (!page) return nullptr;
            indexOf[size_t(p.page)] = int(pages.size());
            pages.push_back(page);
        }
        pieces.push_back({Rect(float(p.x) / points, float(p.y) / points, float(p.width) / points,
                               float(p.height) / points),
                          indexOf[size_t(p.page)],
                          Point(float(p.pageX) / points, float(p.pageY) / points)});
    }
    texture->placeOnPages(std::move(pages), std::move(pieces));
    textures_[file] = texture;
    return texture.get();
}
namespace {

// Why the scaled picture `found` (of size `info`, when its header could be read) cannot stand in
// for its 1x twin of size `twin`; empty when it can.
std::string scaledProblem(const FileLocator::LocatedImage& found,
                          const std::optional<ImageInfo>& info,
                          const std::optional<ImageInfo>& twin) {
    std::string why;
    if (!info) return "cannot be decoded";
    if (twin) {
        // With a 1x picture of 100 x 50, the 2x one must be exactly 200 x 100; otherwise its size
        // in points would change with the content scale.
        if (info->width != twin->width * found.scale || info->height != twin->height * found.scale)
            return "is " + std::to_string(info->width) + " x " + std::to_string(info->height) +
                   " pixels, not " + std::to_string(found.scale) + " times its 1x picture's " +
                   std::to_string(twin->width) + " x " + std::to_string(twin->height);
    } else if (info->width % found.scale != 0 || info->height % found.scale != 0) {
        return "is " + std::to_string(info->width) + " x " + std::to_string(info->height) +
               " pixels, no whole number of points at " + std::to_string(found.scale) + "x";
    }
    // A picture cut short or damaged after its header: the renderer could not decode it.
    std::optional<std::string> bytes = FileLocator::get().assetSource().read(found.path);
    // Last because it needs the whole file, while the checks above need only the sizes from the
    // headers.
    if (!bytes || !pngIntact(*bytes, &why)) return "cannot be decoded (" + why + ")";
    return {};
}

}  // namespace

// The pointer returned is owned by the cache: a caller that keeps it past a purge() or
// removeUnused() needs a reference of its own. A cached picture is returned even if the content
// scale or the atlas setting has changed since it was loaded.
Texture* TextureCache::addImage(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second.get();
    if (atlasEnabled_)
        if (Texture* t = fromAtlas(file)) return t;
    std::optional<FileLocator::LocatedImage> found;
    std::optional<ImageInfo> info;
    // The 1x picture's size, looked up once a scaled one is found.
    std::optional<ImageInfo> twin;
    bool twinLooked = false;
    for (int scale = contentScale_; scale >= 1; scale /= 2) {
        found = FileLocator::get().locateImage(file, scale);
        if (!found) break;
        info = metrics().imageInfo(found->path);
        // Nothing smaller is left to try, so a 1x picture ends the search whether or not its
        // header could be read; an empty info is reported after the loop.
        if (found->scale == 1) break;
        // A flag of its own, since an empty twin can also mean that the lookup was made and found
        // nothing.
        if (!twinLooked) {
            twinLooked = true;
            if (std::optional<FileLocator::LocatedImage> one =
                    FileLocator::get().locateImage(file, 1))
                twin = metrics().imageInfo(one->path);
        }
        const std::string why = scaledProblem(*found, info, twin);
        if (why.empty()) break;
        reported_(
            found->path, LogLevel::Warning,
            "texture cache: image \"" + found->path + "\" " + why + "; a smaller scale's instead");
        // Goes on below the scale that was found, not the one asked for. If 4 was asked and the 2x
        // picture was found and rejected, the loop's halving continues at 1 and does not check the
        // 2x file twice.
        scale = found->scale;
        info.reset();
    }
    if (!found || !info) {
        reported_(file, LogLevel::Warning, "texture cache: cannot load image \"" + file + "\"");
        return nullptr;
    }
    if (!imageSizeFits(*info)) {
        reported_(file, LogLevel::Warning,
                  "texture cache: image \"" + file + "\" is " + std::to_string(info->width) +
                      " x " + std::to_string(info->height) + " pixels, more than " +
                      std::to_string(kMaxImageSide) + " on a side; left out");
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
        // A count of 1 is the map's own reference. The copy in dropped keeps the texture alive
        // through the erase, so destructors run only after the loop is done with the map.
        if (it->second->referenceCount() == 1) {
            dropped.push_back(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::reloadAll() {
    // Goes through live_ and not textures_, so that atlas pages and textures that outlived a purge
    // are uploaded again too.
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

std::vector<Texture*> TextureCache::pixelTextures() const {
    std::vector<Texture*> out;
    for (Texture* t : live_)
        if (t->pixelBytes()) out.push_back(t);
    return out;
}

void TextureCache::forget(Texture* t) {
    live_.erase(std::remove(live_.begin(), live_.end(), t), live_.end());
    auto page = pages_.find(t->path());
    // The path alone is not enough: another texture may carry the same path, and its end must not
    // remove the entry of a page still alive.
    if (page != pages_.end() && page->second == t) pages_.erase(page);
}

void TextureCache::remember(Texture* t) {
    // Called from Texture's constructor, so only the address is stored here and no reference is
    // taken.
    live_.push_back(t);
}

}  // namespace eng
