/*
 * Finds the font for a label by name in two cached steps, from name to asset file and from asset
 * file to loaded font. Both caches are keyed by the asset root too, so after a change of root
 * nothing found under the old one is reused.
 */
#include "engine/FileLocator.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "platform/text/Font.h"

namespace text {

Font* FontLibrary::font(const std::string& fontName) {
    eng::FileLocator& files = eng::FileLocator::get();
    const std::string& root = files.assetRoot();
    auto named = files_.find({root, fontName});
    if (named == files_.end()) {
        // A font that is not there yet is looked for again next time.
        std::optional<std::string> asset = files.fontAsset(fontName);
        if (!asset) {
            if (report_ && warned_.insert(fontName).second)
                eng::logWarning("coffeeshop: no font file for '" + fontName +
                                "' in fonts/fontmap.txt");
            return nullptr;
        }
        named = files_.emplace(std::make_pair(root, fontName), *asset).first;
    }
    const std::pair<std::string, std::string> key{root, named->second};
    auto loaded = fonts_.find(key);
    if (loaded != fonts_.end()) return loaded->second.get();
    std::string error = "cannot be read";
    std::unique_ptr<Font> font;
    if (std::optional<std::string> bytes = files.readBytes(named->second))
        font = Font::fromBytes(std::move(*bytes), error);
    if (!font && report_ && warned_.insert(named->second).second)
        eng::logWarning("coffeeshop: cannot use the font '" + fontName + "' (" + named->second +
                        "): " + error);
    // A failed load is stored as a null pointer, so later calls return null at once without
    // reading the file again or giving another warning.
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace text
