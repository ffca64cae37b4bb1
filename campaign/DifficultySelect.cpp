#include "campaign/DifficultySelect.h"

#include "campaign/EraseSaveScreen.h"
#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "campaign/NoSaveScreen.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "frontend/Chalkboard.h"
#include "frontend/MainMenu.h"

namespace {

void replaceWith(const eng::Ref<eng::Scene>& scene) {
    eng::SceneManager::get().replaceScene(scene.get());
}

}  // namespace

bool DifficultySelect::init() {
    if (!eng::Layer::init()) return false;
    // Read afresh on every visit: a game over or a confirmed new game changes it.
    lvl = eng::SettingsStore::get().getInteger("levelSave", 0);
    isHard = false;
    isTapped = false;
    frontend::addChalkboard(this);

    auto normal = eng::MenuItemImage::create("zu_menu_normal.png", "zu_menu_normal.png", this,
                                             &DifficultySelect::startNormalGame);
    auto hard = eng::MenuItemImage::create("zu_menu_suhard.png", "zu_menu_suhard.png", this,
                                           &DifficultySelect::startHardGame);
    auto cont = eng::MenuItemImage::create("zu_menu_cont.png", "zu_menu_cont.png", this,
                                           &DifficultySelect::continueGame);
    eng::Ref<eng::Menu> menu = eng::Menu::create({normal.get(), hard.get(), cont.get()});
    menu->alignItemsVerticallyWithPadding(25);
    menu->setPosition(240, 160);
    addChild(menu.get(), 0);

    frontend::addBackButton(this, this, &DifficultySelect::goBackToMainMenu);
    return true;
}

// A saved run beyond level 1 is asked about before anything else; only a run actually started
// takes the isTapped guard, so asking for the confirmation again is harmless.
void DifficultySelect::startNormalGame(eng::MenuItem*) {
    if (lvl > 1) {
        isHard = false;
        replaceWith(EraseSaveScreen::scene());
    } else if (!isTapped) {
        isTapped = true;
        isHard = false;
        GameEngine::sharedEngine()->start();
    }
}

void DifficultySelect::startHardGame(eng::MenuItem*) {
    if (lvl > 1) {
        isHard = true;
        replaceWith(EraseSaveScreen::scene());
    } else if (!isTapped) {
        isTapped = true;
        isHard = true;
        GameEngine::sharedEngine()->startHard();
    }
}

void DifficultySelect::continueGame(eng::MenuItem*) {
    if (isTapped) return;
    if (lvl <= 0) {
        replaceWith(NoSaveScreen::scene());
        return;
    }
    isTapped = true;
    GameEngine::sharedEngine()->continued();
}

void DifficultySelect::goBackToMainMenu(eng::MenuItem*) {
    replaceWith(MainMenu::scene());
}

void DifficultySelect::onExit() {
    removeAllChildren(true);
    eng::Layer::onExit();
}
