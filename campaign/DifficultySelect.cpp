#include "campaign/DifficultySelect.h"

#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "campaign/SavedRun.h"
#include "common/Chalkboard.h"
#include "common/Navigation.h"
#include "engine/SettingsStore.h"

bool DifficultySelect::init() {
    if (!eng::Layer::init()) return false;
    // Read afresh on every visit: a game over or a confirmed new game changes it.
    lvl = eng::SettingsStore::get().getInteger(saved::kLevel, 0);
    isHard = false;
    isTapped = false;
    common::addChalkboard(this);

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

    common::addBackButton(this, this, &DifficultySelect::goBackToMainMenu);
    return true;
}

// A saved run beyond level 1 is asked about before anything else; only a run actually started
// takes the isTapped guard, so asking for the confirmation again is harmless.
void DifficultySelect::startNormalGame(eng::MenuItem*) {
    // A level of 1 or less starts at once: GameEngine::nextLevel writes a run only from level 2
    // on.
    if (lvl > 1) {
        isHard = false;
        nav::replace(nav::ScreenId::EraseSaveScreen);
    } else if (!isTapped) {
        isTapped = true;
        isHard = false;
        GameEngine::sharedEngine()->start();
    }
}

void DifficultySelect::startHardGame(eng::MenuItem*) {
    if (lvl > 1) {
        // EraseSaveScreen reads this global to know which run YES should start, so it is set
        // before the screen changes.
        isHard = true;
        nav::replace(nav::ScreenId::EraseSaveScreen);
    } else if (!isTapped) {
        isTapped = true;
        isHard = true;
        GameEngine::sharedEngine()->startHard();
    }
}

void DifficultySelect::continueGame(eng::MenuItem*) {
    if (isTapped) return;
    // lvl only decides whether there is a run to continue; GameEngine::continued reads the whole
    // run from the store itself.
    if (lvl <= 0) {
        nav::replace(nav::ScreenId::NoSaveScreen);
        return;
    }
    isTapped = true;
    GameEngine::sharedEngine()->continued();
}

void DifficultySelect::goBackToMainMenu(eng::MenuItem*) {
    nav::replace(nav::ScreenId::MainMenu);
}

void DifficultySelect::onExit() {
    removeAllChildren(true);
    eng::Layer::onExit();
}

// Once a run has been asked for, the way back is closed as the run's own buttons are.
bool DifficultySelect::onBack() {
    if (!isTapped) goBackToMainMenu(nullptr);
    return true;
}
