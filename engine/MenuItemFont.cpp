/*
 * Shows a text label as a menu item. The label is not a child node, so the item passes on by hand
 * what Node would do for a child: entering, leaving, cleanup and drawing, and the opacity as well.
 * Being held changes only the label's scale, never the item's size.
 */
#include "engine/Menu.h"

namespace eng {

Ref<MenuItemFont> MenuItemFont::createWithText(const std::string& text) {
    Ref<MenuItemFont> item = makeRef<MenuItemFont>();
    if (!item->init()) return nullptr;
    Ref<LabelTTF> label = LabelTTF::create(text, kDefaultFont, kDefaultSize);
    item->labelRef_ = label;
    item->label_ = label.get();
    item->setContentSize(label->getContentSize());
    // The label's anchor is its centre, so this centres it in the item.
    label->setPosition(item->contentSize_.width / 2, item->contentSize_.height / 2);
    return item;
}

// A held text item shows slightly larger, about its centre; its hit area stays the same.
void MenuItemFont::selected() {
    MenuItem::selected();
    if (label_) label_->setScale(1.2f);
}

void MenuItemFont::unselected() {
    MenuItem::unselected();
    if (label_) label_->setScale(1.0f);
}

void MenuItemFont::setOpacity(uint8_t o) {
    MenuItem::setOpacity(o);
    if (label_) label_->setOpacity(o);
}

void MenuItemFont::onEnter() {
    MenuItem::onEnter();
    if (label_ && !label_->isRunning()) label_->onEnter();
}

void MenuItemFont::onExit() {
    // The label leaves before the item does, as children do in Node::onExit.
    if (label_ && label_->isRunning()) label_->onExit();
    MenuItem::onExit();
}

void MenuItemFont::cleanup() {
    MenuItem::cleanup();
    if (label_) label_->cleanup();
}

void MenuItemFont::draw(DrawList& out, const Transform& nodeToWorld) {
    // Calls visit rather than draw, so that the label's own position and scale are applied.
    if (label_) label_->visit(out, nodeToWorld);
}

std::string MenuItemFont::text() const {
    return label_ ? label_->getString() : std::string();
}

}  // namespace eng
