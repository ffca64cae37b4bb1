/*
 * Shows one of two sprites depending on whether the item is held. The switch is made through the
 * sprites' visibility, and draw visits both. They are not child nodes, so entering, leaving,
 * cleanup and opacity are passed on to them here, to the hidden one too, which keeps both ready
 * for the next change of state.
 */
#include "engine/Menu.h"

namespace eng {

Ref<MenuItemSprite> MenuItemSprite::createWithSprites(Sprite* normal, Sprite* selected) {
    Ref<MenuItemSprite> item = makeRef<MenuItemSprite>();
    if (!item->init()) return nullptr;
    item->initWithSprites(normal, selected);
    return item;
}

void MenuItemSprite::initWithSprites(Sprite* normal, Sprite* selected) {
    // One sprite in both roles would be hidden by the last line of this method and the item would
    // show nothing.
    if (selected == normal) selected = nullptr;
    // These references keep the sprites alive; the plain pointers below are for everyday use.
    normalRef_ = normal;
    selectedRef_ = selected;
    normal_ = normal;
    selectedSprite_ = selected;
    // Without a normal sprite the item keeps the size it had.
    if (normal_) setContentSize(normal_->getContentSize());
    const Point centre{contentSize_.width / 2, contentSize_.height / 2};
    // The sprites keep their own flip and scale; only their place is the item's.
    for (Sprite* s : {normal_, selectedSprite_}) {
        if (!s) continue;
        s->setAnchorPoint({0.5f, 0.5f});
        s->setPosition(centre);
    }
    if (selectedSprite_) selectedSprite_->setVisible(false);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    // With no second picture the normal one stays visible while held.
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

void MenuItemSprite::onEnter() {
    MenuItem::onEnter();
    // The running check keeps a sprite from being entered twice.
    for (Sprite* s : {normal_, selectedSprite_})
        if (s && !s->isRunning()) s->onEnter();
}

void MenuItemSprite::onExit() {
    // Sprites leave first, while the item is still running, in the order Node::onExit uses for
    // children.
    for (Sprite* s : {normal_, selectedSprite_})
        if (s && s->isRunning()) s->onExit();
    MenuItem::onExit();
}

void MenuItemSprite::cleanup() {
    MenuItem::cleanup();
    for (Sprite* s : {normal_, selectedSprite_})
        if (s) s->cleanup();
}

void MenuItemSprite::draw(DrawList& out, const Transform& nodeToWorld) {
    // Only the picture of the current state shows; visit skips the hidden one.
    for (Sprite* s : {normal_, selectedSprite_})
        if (s) s->visit(out, nodeToWorld);
}

std::string MenuItemSprite::imageFile() const {
    if (normal_ && normal_->getTexture()) return normal_->getTexture()->file();
    return {};
}

}  // namespace eng
