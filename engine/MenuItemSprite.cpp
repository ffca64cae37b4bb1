#include <cassert>

#include "engine/Menu.h"

namespace eng {

Ref<MenuItemSprite> MenuItemSprite::createWithSprites(Sprite* normal, Sprite* selected) {
    Ref<MenuItemSprite> item = makeRef<MenuItemSprite>();
    if (!item->init()) return nullptr;
    item->initWithSprites(normal, selected);
    return item;
}

void MenuItemSprite::initWithSprites(Sprite* normal, Sprite* selected) {
    if (selected == normal) selected = nullptr;
    normal_ = normal;
    selectedSprite_ = selected;
    if (normal_) {
        assert(!normal_->getParent());
        setContentSize(normal_->getContentSize());
    }
    const Point centre{contentSize_.width / 2, contentSize_.height / 2};
    // The sprites keep their own flip and scale; only their place is the item's.
    for (Sprite* s : {normal_, selectedSprite_}) {
        if (!s || s->getParent()) continue;
        s->setAnchorPoint({0.5f, 0.5f});
        s->setPosition(centre);
        addChild(s);
    }
    if (selectedSprite_) selectedSprite_->setVisible(false);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    if (selectedSprite_) {
        if (normal_) normal_->setVisible(false);
        selectedSprite_->setVisible(true);
    }
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    if (normal_) normal_->setVisible(true);
    if (selectedSprite_) selectedSprite_->setVisible(false);
}

void MenuItemSprite::setOpacity(uint8_t o) {
    MenuItem::setOpacity(o);
    if (normal_) normal_->setOpacity(o);
    if (selectedSprite_) selectedSprite_->setOpacity(o);
}

std::string MenuItemSprite::imageFile() const {
    if (normal_ && normal_->getTexture()) return normal_->getTexture()->file();
    return {};
}

}  // namespace eng
