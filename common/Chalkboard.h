// The chalkboard backdrop and the "Back" button shared by the text screens.
#pragma once

#include "engine/Menu.h"
#include "engine/Node.h"

namespace common {

// Adds the chalkboard picture ("ob_chalkboard_blank.png", scaled by 1.36 from the bottom-left
// corner) to the layer at z 0 and returns it.
eng::Sprite* addChalkboard(eng::Node* layer);

// Adds a menu holding one text item "Back" at (38, 23), at z 0, calling (target->*method)(item).
template <class T, class Arg>
eng::Menu* addBackButton(eng::Node* layer, T* target, void (T::*method)(Arg*)) {
    eng::Ref<eng::Menu> menu =
        eng::Menu::create({eng::MenuItemFont::create("Back", target, method)});
    menu->setPosition(38, 23);
    layer->addChild(menu.get(), 0);
    return menu.get();
}

}  // namespace common
