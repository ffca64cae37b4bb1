/*
 * Follows one touch at a time across the menu's items and activates the item it is released on. A
 * claimed touch sets tracking_ and selectedItem_, moves shift the highlight, and the end, a cancel
 * or leaving the stage clears both. Hit tests go through itemForLocation. The align methods only
 * set item positions, once per call, so they must be called again after items or their sizes
 * change.
 */
#include "engine/Menu.h"

#include <algorithm>

#include "engine/Touch.h"

namespace eng {

Ref<Menu> Menu::create(std::initializer_list<MenuItem*> items) {
    Ref<Menu> menu = create();
    if (!menu) return nullptr;
    // Null entries are skipped. The others are added in list order, which the align methods later
    // use as the order on screen.
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

Ref<Menu> Menu::create() {
    Ref<Menu> menu = makeRef<Menu>();
    if (!menu->init()) return nullptr;
    return menu;
}

Menu::Menu() = default;

bool Menu::init() {
    if (!Layer::init()) return false;
    contentSize_ = kDesignSize;
    anchor_ = {0.5f, 0.5f};
    ignoreAnchor_ = true;
    // The menu is not running yet, so this only sets the flag; Layer::onEnter does the
    // registering.
    setTouchEnabled(true);
    return true;
}

// Layer calls this on entering and when touches are switched on, so the override is all it takes
// to make a menu a targeted handler.
void Menu::registerWithTouchDispatcher() {
    TouchDispatcher::get().addTargetedDelegate(this, priority_, true);
}

void Menu::setTouchPriority(int priority) {
    if (priority == priority_) return;
    priority_ = priority;
    // Not registered now: the next registration reads the stored priority.
    if (!running_ || !isTouchEnabled()) return;
    // Registered already: again, at the new place in the order. A touch it was following is let
    // go, the way leaving the stage lets it go.
    touchCancelled(nullptr);
    TouchDispatcher::get().removeDelegate(this);
    registerWithTouchDispatcher();
}

void Menu::onExit() {
    if (tracking_ && selectedItem_ && selectedItem_->getParent() == this)
        selectedItem_->unselected();
    tracking_ = false;
    selectedItem_ = nullptr;
    Layer::onExit();
}

MenuItem* Menu::itemForLocation(Point world) const {
    for (const Ref<Node>& child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Through the item's whole world transform, so a scaled or moved menu hits where it shows;
        // one scaled to nothing shows nowhere and takes no touch.
        const Transform toWorld = item->nodeToWorldTransform();
        if (!toWorld.invertible()) continue;
        // The point is brought into the item's space rather than the rectangle into the world, so
        // a turned item is hit by its true outline. For an item 100 wide at scale 2, a point 60
        // right of its centre becomes x = 50 + 30 = 80, which is inside.
        if (item->rect().containsPoint(toWorld.inverted().apply(world))) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // A second finger is refused while the first is being followed.
    if (tracking_ || !running_ || !isShown()) return false;
    MenuItem* item = itemForLocation(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_) return;
    MenuItem* item = itemForLocation(touch->getLocation());
    if (item == selectedItem_) return;
    if (selectedItem_ && selectedItem_->getParent() == this) selectedItem_->unselected();
    // May become null when the touch slides off the items. Tracking goes on, so sliding back onto
    // an item highlights it again.
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_) return;
    // The state is cleared before the handler runs, so a handler that takes the menu off stage
    // finds no touch in progress.
    tracking_ = false;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    // The item may have been taken out of the menu while held.
    if (!item || item->getParent() != this) return;
    // The handler may drop the last other reference to the menu or the item; these keep both until
    // the method ends.
    Ref<Menu> keepMenu(this);
    Ref<MenuItem> keepItem(item);
    item->unselected();
    // Tested again at the release point, which may differ from the last move.
    if (itemForLocation(touch->getLocation()) == item) item->activate();
}

void Menu::touchCancelled(Touch*) {
    if (!tracking_) return;
    tracking_ = false;
    if (selectedItem_ && selectedItem_->getParent() == this) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

void Menu::setOpacity(uint8_t o) {
    Layer::setOpacity(o);
    for (const Ref<Node>& child : getChildren()) child->setOpacity(o);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const auto& items = getChildren();
    if (items.empty()) return;
    // Starts one padding short because the loop adds one per item, though gaps number one less.
    // Two items 40 high with padding 10 give -10 + 50 + 50 = 90, so their centres land at y = 25
    // and -25.
    float height = -padding;
    for (const Ref<Node>& c : items)
        height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (const Ref<Node>& c : items) {
        const float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const auto& items = getChildren();
    if (items.empty()) return;
    float width = -padding;
    for (const Ref<Node>& c : items) width += c->getContentSize().width * c->getScaleX() + padding;
    // Widths 60 and 100 with padding 10 total 170: x starts at -85, and the centres land at -55
    // and 35.
    float x = -width / 2;
    for (const Ref<Node>& c : items) {
        const float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace eng
