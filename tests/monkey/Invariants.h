// What must hold after every frame, whatever the player did: the order on the shop's counter
// agrees with its flags and its sprites, the counters stay in their ranges, there is at most one
// pause overlay, a scene is always on stage, the scene graph's parent links are whole and no
// timer spins.
#pragma once

#include <string>

class GameplayScene;
class EGGameplayScene;

namespace eng {
class Node;
}

namespace monkey {

class Invariants {
  public:
    // Checks the running game; false with `why` set on the first broken rule.
    static bool check(std::string& why);

    static bool checkShop(const GameplayScene& shop, std::string& why);
    static bool checkCatchGame(const EGGameplayScene& field, std::string& why);
    // Every node under `root` hangs under the node that lists it as a child.
    static bool checkParentLinks(const eng::Node* root, std::string& why);
    // At most one child with the pause overlay's tag.
    static bool checkPauseOverlays(const eng::Node* hud, int tag, std::string& why);
};

}  // namespace monkey
