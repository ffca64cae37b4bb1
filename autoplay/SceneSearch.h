// Looking at the screen the way a player does: finding menus and their items in the running
// scene, and where an item shows.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Menu.h"
#include "engine/Node.h"

namespace autoplay {

class SceneSearch {
  public:
    // Every menu under `root`, depth first.
    static std::vector<eng::Menu*> menus(eng::Node* root);
    // The items of a menu (its children that are menu items).
    static std::vector<eng::MenuItem*> items(eng::Menu* menu);
    // The first shown menu item under `root` whose text or normal image is `name`, or nullptr.
    static eng::MenuItem* findItem(eng::Node* root, const std::string& name);
    // The item's picture on screen (axis-aligned bounds in design points).
    static eng::Rect worldRect(const eng::Node* node);
    static eng::Point centre(const eng::Rect& r) {
        return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    }
    // A point inside `item` that no menu in `others` but the item's own claims for another item:
    // the centre when it is clear, otherwise the first clear point of a grid over the item, and
    // the centre when nothing is clear.
    static eng::Point clearPointOf(eng::MenuItem* item, const std::vector<eng::Menu*>& others);
    // The same search without the fallback: false when no point of the item is clear.
    static bool findClearPoint(eng::MenuItem* item, const std::vector<eng::Menu*>& others,
                               eng::Point& at);
    // True when no menu in `menus` has an item under p.
    static bool clearOfMenus(eng::Point p, const std::vector<eng::Menu*>& menus);
    // The screen layer of the running scene (its first child with a screen class), or nullptr.
    static eng::Node* runningScreen();
};

}  // namespace autoplay
