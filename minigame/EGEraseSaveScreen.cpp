/*
 * Warns that a new run deletes the save and lets the player answer YES or NO. NO returns to the
 * mini-game menu and changes nothing. YES forgets the saved level, sets the starting values and
 * only then opens the how-to screen. Either answer replaces this screen, so it does not stay
 * underneath.
 */
#include "minigame/EGEraseSaveScreen.h"

#include "common/Chalkboard.h"
#include "common/Navigation.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "minigame/EGGlobals.h"

bool EGEraseSaveScreen::init() {
    if (!eng::Layer::init()) return false;

    common::addChalkboard(this);

    auto warning = eng::LabelTTF::create(
        "Starting a new game will delete your save. Do you wish to start a new game?",
        "Marker Felt", 32, eng::Size(300, 200), eng::TextAlign::Center);
    warning->setPosition(240, 180);
    addChild(warning.get());

    auto yes = eng::MenuItemFont::create("YES", this, &EGEraseSaveScreen::startGame);
    auto no = eng::MenuItemFont::create("NO", this, &EGEraseSaveScreen::goBack);
    auto menu = eng::Menu::create({yes.get(), no.get()});
    menu->alignItemsHorizontallyWithPadding(35);
    menu->setPosition(240, 50);
    addChild(menu.get());
    return true;
}

void EGEraseSaveScreen::goBack(eng::MenuItem*) {
    nav::replace(nav::ScreenId::EGMainMenu);
}

void EGEraseSaveScreen::startGame(eng::MenuItem*) {
    // A saved run is recognised by its level alone; the other keys may keep stale values.
    forgetSavedEggLevel();
    // Done before the screen changes, so the next one already finds the new run's values.
    setNewEggRunValues();
    nav::replace(nav::ScreenId::EGHowTo);
}
