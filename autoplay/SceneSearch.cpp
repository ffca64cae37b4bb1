/*
 * Walks the node tree to find menus and items, then works out where to tap them. An item's bounds
 * supply candidate points, and the menus' own hit tests decide which of them are clear. The
 * pointers returned are non-owning, so they must not outlive the nodes they came from.
 */
#include "autoplay/SceneSearch.h"

#include <algorithm>

#include "engine/SceneManager.h"

namespace autoplay {
namespace {

// The node is used unchecked, so menus() filters out a null root first. A parent menu comes before
// menus nested in it.
void collectMenus(eng::Node* node, std::vector<eng::Menu*>& out) {
    if (auto* menu = dynamic_cast<eng::Menu*>(node)) out.push_back(menu);
    for (const auto& child : node->getChildren()) collectMenus(child.get(), out);
}

eng::MenuItem* findIn(eng::Node* node, const std::string& name) {
    if (auto* item = dynamic_cast<eng::MenuItem*>(node)) {
        // An item that is hidden, disabled or differently named is not returned, but its children
        // are still searched.
        if (item->isShown() && item->isEnabled() &&
            (item->text() == name || item->imageFile() == name))
            return item;
    }
    for (const auto& child : node->getChildren())
        if (eng::MenuItem* found = findIn(child.get(), name)) return found;
    return nullptr;
}

}  // namespace

std::vector<eng::Menu*> SceneSearch::menus(eng::Node* root) {
    std::vector<eng::Menu*> out;
    if (root) collectMenus(root, out);
    return out;
}

std::vector<eng::MenuItem*> SceneSearch::items(eng::Menu* menu) {
    std::vector<eng::MenuItem*> out;
    for (const auto& child : menu->getChildren())
        if (auto* item = dynamic_cast<eng::MenuItem*>(child.get())) out.push_back(item);
    return out;
}

eng::MenuItem* SceneSearch::findItem(eng::Node* root, const std::string& name) {
    return root ? findIn(root, name) : nullptr;
}

eng::Rect SceneSearch::worldRect(const eng::Node* node) {
    eng::Transform t = node->nodeToWorldTransform();
    eng::Size s = node->getContentSize();
    // All four corners are needed because a rotation can make any of them the extreme: a 40 x 20
    // node turned by 90 degrees gets bounds 20 wide and 40 high.
    eng::Point corners[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}),
                             t.apply({s.width, s.height})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const eng::Point& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool SceneSearch::clearOfMenus(eng::Point p, const std::vector<eng::Menu*>& menus) {
    for (eng::Menu* menu : menus)
        if (menu->itemForLocation(p)) return false;
    return true;
}

bool SceneSearch::findClearPoint(eng::MenuItem* item, const std::vector<eng::Menu*>& others,
                                 eng::Point& at) {
    eng::Rect r = worldRect(item);
    auto* own = dynamic_cast<eng::Menu*>(item->getParent());
    auto clear = [&](eng::Point p) {
        // Overlapping siblings count too: the item's own menu must answer with this very item.
        // When the parent is not a menu, only the other menus are asked.
        if (own && own->itemForLocation(p) != item) return false;
        for (eng::Menu* menu : others)
            if (menu != own && menu->itemForLocation(p)) return false;
        return true;
    };
    at = centre(r);
    if (clear(at)) return true;
    // Tries the middle first, then both sides of it: for a 100 x 40 item at (10, 20), the first
    // row is (60, 40), (45, 40), (75, 40).
    static constexpr float kFractions[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f};
    for (float fy : kFractions)
        for (float fx : kFractions) {
            at = {r.origin.x + r.size.width * fx, r.origin.y + r.size.height * fy};
            if (clear(at)) return true;
        }
    return false;
}

eng::Point SceneSearch::clearPointOf(eng::MenuItem* item, const std::vector<eng::Menu*>& others) {
    eng::Point at;
    if (findClearPoint(item, others, at)) return at;
    // After a failed search `at` holds the last grid point tried, so the centre is worked out
    // again.
    return centre(worldRect(item));
}

eng::Node* SceneSearch::runningScreen() {
    eng::Scene* scene = eng::SceneManager::get().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (child->screenClass()) return child.get();
    return nullptr;
}

}  // namespace autoplay
