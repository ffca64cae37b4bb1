/*
 * Judges after each frame whether the running game can still move on, and puts a sentence into
 * `why` when it cannot. `afterFrame` notes a change of screen and restarts the time marks, then
 * runs the timer and clock checks, and on every thirtieth frame the ones that walk the menus; the
 * first failure ends the frame's checks. One object has to see the frames in order, because a
 * stall is measured as game time since a mark it took earlier. `findWayOut` keeps no state and
 * shares its test of what a finger can reach with the pause check.
 */
#include "tests/monkey/StuckChecks.h"

#include <cstdio>
#include <vector>

#include "autoplay/SceneSearch.h"
#include "campaign/GameGlobals.h"
#include "common/Screen.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "engine/Touch.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGHud.h"
#include "shop/GameplayScene.h"
#include "shop/HUDLayer.h"

namespace monkey {
namespace {

using autoplay::SceneSearch;

// The title menu shows its buttons after this long.
constexpr double kTitleButtonsSeconds = 4.0;
const char* const kTitleButtons[] = {"zu_menu_start.png", "zu_menu_minigame.png",
                                     "zu_menu_more.png", "zu_menu_about.png"};
// The pause overlays' resume controls: the shop's text item, the mini-game's image.
const char* const kResumeControls[] = {"RESUME", "button_resume.png"};
// `underPauseOverlay` compares with the shop's tag alone, which finds the mini-game's overlay too
// only as long as the two tags are equal.
static_assert(HUDLayer::kPauseOverlayTag == EGHud::kPauseOverlayTag);

// The menus that would take a touch now: on stage and shown.
std::vector<eng::Menu*> liveMenus(eng::Node* root) {
    std::vector<eng::Menu*> live;
    for (eng::Menu* menu : SceneSearch::menus(root))
        if (menu->isRunning() && menu->isShown()) live.push_back(menu);
    return live;
}

// The far edges are outside: x = 479.5 is on the screen, x = 480 is not.
bool onScreen(eng::Point p) {
    return p.x >= 0 && p.x < 480 && p.y >= 0 && p.y < 320;
}

// A point of `item` on the screen that a touch would bring to it.
bool reachable(eng::MenuItem* item, const std::vector<eng::Menu*>& menus, eng::Point& at) {
    auto* menu = dynamic_cast<eng::Menu*>(item->getParent());
    if (!menu || !menu->isRunning() || !menu->isShown()) return false;
    if (!item->isShown() || !item->isEnabled()) return false;
    // A clear point can still lie off the screen, where no finger gets to, so that is tested as
    // well. `at` means something only when the result is true.
    return SceneSearch::findClearPoint(item, menus, at) && onScreen(at);
}

// Climbs from the node itself to the root. A tagged ancestor that is hidden does not count, and
// the climb goes on past it.
bool underPauseOverlay(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (node->getTag() == HUDLayer::kPauseOverlayTag && node->isShown()) return true;
    return false;
}

std::string nameOf(const eng::MenuItem* item) {
    std::string name = item->text();
    return name.empty() ? item->imageFile() : name;
}

// Looks at the scene's direct children only and returns the first match, or null. The scene must
// not be null.
template <class T>
T* findScreen(eng::Scene* scene) {
    for (const auto& child : scene->getChildren())
        if (auto* screen = dynamic_cast<T*>(child.get())) return screen;
    return nullptr;
}

}  // namespace

bool StuckChecks::afterFrame(bool inBackground, std::string& why) {
    eng::SceneManager& manager = eng::SceneManager::get();
    const eng::Node* screen = SceneSearch::runningScreen();
    // Compared by address, not by class name. `clock_` is taken over on every arrival, so a level
    // starts from the present `gameTimer` and not from the value left by an earlier screen.
    if (screen != screen_) {
        screen_ = screen;
        screenClass_ = screen && screen->screenClass() ? screen->screenClass() : "";
        arrivedAt_ = clockMovedAt_ = manager.gameTime();
        clock_ = gameTimer;
    }
    if (!screen) return true;
    // The clock check runs at every frame because it also records when the clock last moved.
    if (!checkScreenTimers(why) || !checkLevelClock(why)) return false;
    // What needs a walk through the scene's menus is looked at every half second: a stuck game
    // stays stuck, and a walk at every frame would slow the monkey down by a third.
    if (manager.frame() % kLookEveryFrames != 0) return true;
    return checkPause(inBackground, why) && checkTitleButtons(why) && checkMenuTouches(why);
}

// Needs no time limit: game time does not count a pause, so a single look decides. One reachable
// resume control is enough, and an item with a matching name outside a pause overlay is passed
// over.
bool StuckChecks::checkPause(bool inBackground, std::string& why) const {
    eng::SceneManager& manager = eng::SceneManager::get();
    if (!manager.isPaused() || inBackground) return true;
    eng::Scene* running = manager.runningScene();
    const std::vector<eng::Menu*> menus = liveMenus(running);
    for (eng::Menu* menu : menus)
        for (eng::MenuItem* item : SceneSearch::items(menu)) {
            const std::string name = nameOf(item);
            bool resumes = false;
            for (const char* control : kResumeControls) resumes = resumes || name == control;
            eng::Point at;
            if (resumes && underPauseOverlay(item) && reachable(item, menus, at)) return true;
        }
    why = "the game is paused in the foreground on " + screenClass_ +
          " with no pause overlay whose resume control a finger can reach";
    return false;
}

bool StuckChecks::checkScreenTimers(std::string& why) const {
    // Each screen says when its own timers move it on; a screen that waits for the player says 0.
    const auto* input = dynamic_cast<const ScreenInput*>(screen_);
    // A screen that is no `ScreenInput` gets 0 like one that waits for the player, and so never
    // fails here. For a screen that gives 7 s, 7.5 s on stage still passes and anything longer
    // fails.
    const double seconds = input ? input->movesOnAfter() : 0;
    const double onStage = eng::SceneManager::get().gameTime() - arrivedAt_;
    if (seconds <= 0 || onStage <= seconds + kTimerSlackSeconds) return true;
    char buffer[200];
    std::snprintf(buffer, sizeof buffer,
                  "%s is still on stage after %.2f s of unpaused time; its timer moves it on "
                  "after %.1f s",
                  screenClass_.c_str(), onStage, seconds);
    why = buffer;
    return false;
}

// Says nothing until the title menu has had more than 4 + 0.5 = 4.5 s. After that all four buttons
// must be found, and the first one missing in the table's order is reported.
bool StuckChecks::checkTitleButtons(std::string& why) const {
    const double onStage = eng::SceneManager::get().gameTime() - arrivedAt_;
    if (screenClass_ != "MainMenu" || onStage <= kTitleButtonsSeconds + kTimerSlackSeconds)
        return true;
    eng::Node* root = eng::SceneManager::get().runningScene();
    for (const char* button : kTitleButtons) {
        if (SceneSearch::findItem(root, button)) continue;
        char buffer[200];
        std::snprintf(buffer, sizeof buffer,
                      "the title menu shows no %s after %.2f s of unpaused time; its buttons come "
                      "after %.1f s",
                      button, onStage, kTitleButtonsSeconds);
        why = buffer;
        return false;
    }
    return true;
}

bool StuckChecks::checkLevelClock(std::string& why) {
    eng::SceneManager& manager = eng::SceneManager::get();
    // A level that has ended waits a frame for its next screen; a paused one is checked above.
    if (manager.isPaused() || manager.hasPendingSceneChange()) return true;
    eng::Scene* running = manager.runningScene();
    if (const GameplayScene* shop = findScreen<GameplayScene>(running); shop && shop->isRunning()) {
        // Any change counts as movement, in either direction, so the exact comparison of floats is
        // what is wanted.
        if (gameTimer != clock_) {
            clock_ = gameTimer;
            clockMovedAt_ = manager.gameTime();
            return true;
        }
        const double still = manager.gameTime() - clockMovedAt_;
        // With a tick every 0.1 s, a clock still for 0.2 s passes and one still for 0.3 s fails.
        if (still <= kClockStillSeconds) return true;
        char buffer[160];
        std::snprintf(buffer, sizeof buffer,
                      "shop: the level clock has stood at %.1f for %.2f s of unpaused time",
                      double(gameTimer), still);
        why = buffer;
        return false;
    }
    if (EGGameplayScene* field = findScreen<EGGameplayScene>(running);
        field && field->isRunning()) {
        // Between misses the spawn clock ticks; after one, a splat's timer ends the pause.
        const bool moving =
            field->isScheduled(&EGGameplayScene::eggTimer) || field->missPauseRunning();
        // Unlike the shop's clock this has no grace time: one unpaused frame with neither of the
        // two is reported.
        if (moving) return true;
        why = "mini-game: the play field neither spawns cupcakes nor waits out a miss";
        return false;
    }
    return true;
}

bool StuckChecks::checkMenuTouches(std::string& why) {
    // An item is rightly held while a finger is down, so the check waits for the last touch to
    // end. It then goes through hidden menus too, not just the live ones.
    if (eng::TouchDispatcher::get().activeTouchCount() != 0) return true;
    for (eng::Menu* menu : SceneSearch::menus(eng::SceneManager::get().runningScene()))
        for (eng::MenuItem* item : SceneSearch::items(menu))
            if (item->isSelected()) {
                why = "no finger is down, yet the menu item " + nameOf(item) +
                      " is still held: its menu refuses every tap";
                return false;
            }
    return true;
}

// The first reachable item will do, wherever it leads, since the question is whether the player
// can leave at all. `at` and `name` are to be used only after true.
bool StuckChecks::findWayOut(eng::Point& at, std::string& name) {
    const std::vector<eng::Menu*> menus = liveMenus(eng::SceneManager::get().runningScene());
    for (eng::Menu* menu : menus)
        for (eng::MenuItem* item : SceneSearch::items(menu))
            if (reachable(item, menus, at)) {
                name = nameOf(item);
                return true;
            }
    return false;
}

}  // namespace monkey
