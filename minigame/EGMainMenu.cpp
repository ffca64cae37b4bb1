#include "minigame/EGMainMenu.h"

#include "app/SharedFlags.h"
#include "bridge/BrowserLauncher.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "minigame/EGEraseSaveScreen.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "minigame/EGHowTo.h"
#include "minigame/EGNavigation.h"
#include "minigame/EGNoSaveScreen.h"

bool EGMainMenu::init() {
    if (!eng::Layer::init()) return false;
    isLeaving = false;
    // The high-score table enters a score only when it is opened straight from a game over.
    comingFromGameOver = false;
    savedLevel = eng::SettingsStore::get().getInteger("egLevelSave", 0);

    auto board = eng::Sprite::create("ob_chalkboard_blank.png");
    board->setScale(1.36f);
    board->setAnchorPoint({0, 0});
    board->setPosition(0, 0);
    addChild(board.get());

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

    auto back = eng::MenuItemFont::create("Back", this, &EGMainMenu::goBackToMM);
    auto backMenu = eng::Menu::create({back.get()});
    backMenu->setPosition(38, 23);
    addChild(backMenu.get());
    return true;
}

void EGMainMenu::onExit() {
    eng::Layer::onExit();
}

void EGMainMenu::startGame(eng::MenuItem*) {
    // A saved run is never overwritten without asking, however often this is tapped.
    if (savedLevel > 1) {
        minigame::replaceWith(EGEraseSaveScreen::scene());
        return;
    }
    if (isLeaving) return;
    isLeaving = true;
    setNewEggRunValues();
    minigame::replaceWith(EGHowTo::scene());
}

void EGMainMenu::continueMini(eng::MenuItem*) {
    if (isLeaving) return;
    if (savedLevel <= 0) {
        minigame::replaceWith(EGNoSaveScreen::scene());
        return;
    }
    isLeaving = true;
    loadSavedEggRun();
    minigame::replaceWith(EGGameplayScene::scene());
    BrowserLauncher::showMoPub();
}

void EGMainMenu::goToMiniHighScores(eng::MenuItem*) {
    minigame::replaceWith(minigame::miniHighScoresScene());
}

void EGMainMenu::goBackToMM(eng::MenuItem*) {
    minigame::replaceWith(minigame::titleMenuScene());
}
