/*
 * Judges the state of the running game between frames without changing it, and stops at the first
 * broken rule with a sentence about it in `why`. The engine-wide rules go first: timers, the scene
 * stack, then the links of each scene's tree. The order matters, because the screen lookup and the
 * overlay count use child pointers that the tree walk has by then shown to be non-null. Rules for
 * the shop or the mini-game follow only if that screen is found and running, and they compare its
 * fields with the game's globals.
 */
#include "tests/monkey/Invariants.h"

#include <cstdio>
#include <vector>

#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "minigame/EGHud.h"
#include "shop/GameplayScene.h"
#include "shop/HUDLayer.h"

namespace monkey {
namespace {

// Names a node for a failure message, with its screen class only if it has one: "T(tag 3)" or
// "T(tag 3, MainMenu)" for a type name T. Longer text is cut to fit the buffer. `node` must not be
// null.
std::string describe(const eng::Node* node) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s(tag %d%s%s)", node->typeName(), node->getTag(),
                  node->screenClass() ? ", " : "", node->screenClass() ? node->screenClass() : "");
    return buffer;
}

// Looks only at the scene's direct children and returns the first of type T, or null; a screen
// nested deeper is not found.
template <class T>
const T* findScreen(const eng::Node* scene) {
    for (const auto& child : scene->getChildren())
        if (auto* screen = dynamic_cast<const T*>(child.get())) return screen;
    return nullptr;
}

}  // namespace

bool Invariants::check(std::string& why) {
    // Each timer fires at most once a frame and no screen runs more than a few dozen: a frame
    // that fired more is a timer spinning.
    constexpr int kMostTimerFiresInAFrame = 100;
    if (eng::Scheduler::get().firedInLastUpdate() > kMostTimerFiresInAFrame) {
        why = "a frame fired " + std::to_string(eng::Scheduler::get().firedInLastUpdate()) +
              " timer callbacks";
        return false;
    }
    eng::SceneManager& manager = eng::SceneManager::get();
    const eng::Scene* running = manager.runningScene();
    // Must come before the tree walks, which dereference their root at once.
    if (!running || manager.sceneStack().empty()) {
        why = "the scene stack is empty";
        return false;
    }
    for (const auto& scene : manager.sceneStack())
        if (!checkParentLinks(scene.get(), why)) return false;
    // The running scene is walked for itself too, so the check does not depend on the stack
    // listing it.
    if (!checkParentLinks(running, why)) return false;

    if (const GameplayScene* shop = findScreen<GameplayScene>(running)) {
        if (shop->isRunning() && !checkShop(*shop, why)) return false;
    }
    if (const EGGameplayScene* field = findScreen<EGGameplayScene>(running)) {
        if (field->isRunning() && !checkCatchGame(*field, why)) return false;
    }
    return true;
}

bool Invariants::checkShop(const GameplayScene& shop, std::string& why) {
    const int* order = GameEngine::sharedEngine()->assembledOrder;
    char buffer[160];
    // Adds all six slots to the broken rule, and returns false so that a caller can report and
    // leave in one statement.
    auto fail = [&](const char* rule) {
        std::snprintf(buffer, sizeof buffer, "shop: %s (order %d %d %d %d %d %d)", rule, order[0],
                      order[1], order[2], order[3], order[4], order[5]);
        why = buffer;
        return false;
    };
    // This rule alone would let a 2 pass while cupPlaced is false, since both sides are then
    // false; the next line catches that.
    if ((order[0] == 1) != shop.cupPlaced) return fail("assembledOrder[0] == 1 iff cupPlaced");
    if (order[0] != 0 && order[0] != 1) return fail("the cup slot holds something but a cup");
    // The flags, rules and sprites below share the slot order of `order`: cup, drink, milk, cream,
    // syrup, pastry. A change to one table must be made in all.
    const bool flags[6] = {shop.cupPlaced,  shop.drinkPlaced, shop.milkAdded,
                           shop.creamAdded, shop.syrupAdded,  shop.pastryAdded};
    static const char* const kSlotRules[6] = {"",
                                              "drink slot filled iff drinkPlaced",
                                              "milk slot filled iff milkAdded",
                                              "cream slot filled iff creamAdded",
                                              "syrup slot filled iff syrupAdded",
                                              "pastry slot filled iff pastryAdded"};
    // Starts at 1 because the cup slot has its own, stricter rules above.
    for (int slot = 1; slot < 6; ++slot)
        if ((order[slot] != 0) != flags[slot]) return fail(kSlotRules[slot]);
    const eng::Sprite* sprites[6] = {shop.orderCup,   shop.orderDrink, shop.orderMilk,
                                     shop.orderCream, shop.orderSyrup, shop.orderPastry};
    static const char* const kSpriteRules[6] = {
        "cup sprite shown iff the cup slot is filled",
        "drink sprite shown iff the drink slot is filled",
        "milk sprite shown iff the milk slot is filled",
        "cream sprite shown iff the cream slot is filled",
        "syrup sprite shown iff the syrup slot is filled",
        "pastry sprite shown iff the pastry slot is filled"};
    for (int slot = 0; slot < 6; ++slot) {
        if (!sprites[slot]) return fail("a counter sprite is missing");
        if (sprites[slot]->isVisible() != (order[slot] != 0)) return fail(kSpriteRules[slot]);
    }
    // With 1 in the drink slot, drinkPlaced must be true but coffeeInCup false; with 2 or 3 both
    // must be true.
    if (shop.coffeeInCup != (order[1] == 2 || order[1] == 3))
        return fail("coffeeInCup iff the drink slot holds coffee (2 or 3)");
    if (shop.customersOnScreen < 0 || shop.customersOnScreen > 3) {
        why = "shop: customersOnScreen is " + std::to_string(shop.customersOnScreen);
        return false;
    }
    if (multiplier < 1 || multiplier > 6) {
        why = "shop: multiplier is " + std::to_string(multiplier);
        return false;
    }
    if (shop.hud && !checkPauseOverlays(shop.hud, HUDLayer::kPauseOverlayTag, why)) return false;
    return true;
}

bool Invariants::checkCatchGame(const EGGameplayScene& field, std::string& why) {
    // Zero is allowed: the level stays on stage for a while after the last life is gone.
    if (eggLives < 0 || eggLives > 3) {
        why = "mini-game: eggLives is " + std::to_string(eggLives);
        return false;
    }
    if (field.hud && !checkPauseOverlays(field.hud, EGHud::kPauseOverlayTag, why)) return false;
    return true;
}

bool Invariants::checkPauseOverlays(const eng::Node* hud, int tag, std::string& why) {
    int overlays = 0;
    for (const auto& child : hud->getChildren())
        if (child->getTag() == tag) ++overlays;
    if (overlays <= 1) return true;
    why = describe(hud) + " holds " + std::to_string(overlays) + " pause overlays";
    return false;
}

bool Invariants::checkParentLinks(const eng::Node* root, std::string& why) {
    // Iterative, so a deep tree cannot exhaust the stack of the checker itself.
    std::vector<const eng::Node*> todo{root};
    while (!todo.empty()) {
        const eng::Node* node = todo.back();
        todo.pop_back();
        for (const auto& child : node->getChildren()) {
            if (!child) {
                why = describe(node) + " lists an empty child";
                return false;
            }
            if (child->getParent() != node) {
                why = describe(child.get()) + " under " + describe(node) + " names another parent";
                return false;
            }
            todo.push_back(child.get());
        }
    }
    return true;
}

}  // namespace monkey
