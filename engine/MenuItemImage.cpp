/*
 * Makes a menu item from image files by loading a sprite for each and leaving the rest to
 * initWithSprites. With an empty second name the normal picture also shows while held.
 */
#include "engine/Menu.h"

namespace eng {

Ref<MenuItemImage> MenuItemImage::createWithFiles(const std::string& normal,
                                                  const std::string& selected) {
    Ref<MenuItemImage> item = makeRef<MenuItemImage>();
    if (!item->init()) return nullptr;
    item->normalFile_ = normal;
    Ref<Sprite> normalSprite = Sprite::create(normal);
    Ref<Sprite> selectedSprite;
    if (!selected.empty()) selectedSprite = Sprite::create(selected);
    item->initWithSprites(normalSprite.get(), selectedSprite.get());
    return item;
}

}  // namespace eng
