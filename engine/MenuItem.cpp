#include "engine/Menu.h"

namespace eng {

MenuItem::MenuItem() {
    anchor_ = {0.5f, 0.5f};
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The handler may remove the item (or its whole screen); keep both alive until it returns.
    Ref<MenuItem> keep(this);
    MenuCallback cb = callback_;
    cb(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

Rect MenuItem::rect() const {
    return {0, 0, contentSize_.width, contentSize_.height};
}

}  // namespace eng
