#include "minigame/EGMainMenu.h"

#include "bridge/BrowserLauncher.h"
#include "common/Chalkboard.h"
#include "common/Navigation.h"
#include "common/SharedFlags.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "minigame/EGGlobals.h"

bool EGMainMenu::init() {
    if (!eng::Layer::init()) return false;
    isLeaving = false;
    // The high-score table enters a score only when it is opened straight from a game over.
    comingFromGameOver = false;
    savedLevel = eng::SettingsStore::get().getInteger(eggSaved::kLevel, 0);

    common::addChalkboard(this);

    auto title = eng::LabelTTF::create("Sprinklo!", "Marker Felt", 42);
    title->setPosition(240, 270);
    addChild(title.get());

    auto start = eng::MenuItemFont::create("Start Game", this, &EGMainMenu::startGame);
    auto resume = eng::MenuItemFont::create("Continue", this, &EGMainMenu::continueMini);
    auto scores = eng::MenuItemFont::create("High Scores", this, &EGMainMenu::goToMiniHighScores);
    auto menu = eng::Menu::create({start.get(), resume.get(), scores.get()});
    menu->alignItemsVerticallyWithPadding(25);
    menu->setPosition(240, 130);
    addChild(menu.get());

    common::addBackButton(this, this, &EGMainMenu::goBackToMM);
    return true;
}

void EGMainMenu::onExit() {
    eng::Layer::onExit();
}

void EGMainMenu::startGame(eng::MenuItem*) {
    // A saved run is never overwritten without asking, however often this is tapped.
    if (savedLevel > 1) {
        nav::replace(nav::ScreenId::EGEraseSaveScreen);
        return;
    }
    // Checked after the saved-run branch, which therefore never sets the flag.
    if (isLeaving) return;
    isLeaving = true;
    setNewEggRunValues();
    nav::replace(nav::ScreenId::EGHowTo);
}

void EGMainMenu::continueMini(eng::MenuItem*) {
    if (isLeaving) return;
    // Covers a missing key too, which reads as 0. The flag stays false because play is not being
    // entered.
    if (savedLevel <= 0) {
        nav::replace(nav::ScreenId::EGNoSaveScreen);
        return;
    }
    isLeaving = true;
    // The globals must hold the saved run before the play field is requested, since they carry its
    // state.
    loadSavedEggRun();
    nav::replace(nav::ScreenId::EGGameplayScene);
    BrowserLauncher::showMoPub();
}

void EGMainMenu::goToMiniHighScores(eng::MenuItem*) {
    nav::replace(nav::ScreenId::EGHighScores);
}

void EGMainMenu::goBackToMM(eng::MenuItem*) {
    nav::replace(nav::ScreenId::MainMenu);
}

// Once a run has been asked for, the way back is closed as the other buttons are.
bool EGMainMenu::onBack() {
    if (!isLeaving) goBackToMM(nullptr);
    return true;
}
