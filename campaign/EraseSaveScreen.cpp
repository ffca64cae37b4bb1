/*
 * Asks whether the saved run may be overwritten and acts on the answer. DifficultySelect sets
 * isHard before coming here, and startGame uses it both for the values it stores and for the run
 * it starts. NO returns to the chooser with the store untouched.
 */
#include "campaign/EraseSaveScreen.h"

#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "campaign/SavedRun.h"
#include "common/Chalkboard.h"
#include "common/Navigation.h"
#include "engine/Label.h"

bool EraseSaveScreen::init() {
    if (!eng::Layer::init()) return false;
    common::addChalkboard(this);

    eng::Ref<eng::LabelTTF> question = eng::LabelTTF::create(
        kQuestion, "Marker Felt", 32, eng::Size(300, 200), eng::TextAlign::Center);
    question->setPosition(240, 180);
    addChild(question.get(), 0);

    auto yes = eng::MenuItemFont::create("YES", this, &EraseSaveScreen::startGame);
    auto no = eng::MenuItemFont::create("NO", this, &EraseSaveScreen::goBack);
    eng::Ref<eng::Menu> menu = eng::Menu::create({yes.get(), no.get()});
    menu->alignItemsHorizontallyWithPadding(35);
    menu->setPosition(240, 50);
    addChild(menu.get(), 0);
    return true;
}

void EraseSaveScreen::goBack(eng::MenuItem*) {
    nav::replace(nav::ScreenId::DifficultySelect);
}

void EraseSaveScreen::startGame(eng::MenuItem*) {
    // The starting values of a run of the chosen difficulty, with level 0: nothing can be
    // continued until the first level change is saved.
    saved::Run run = saved::newRun(isHard);
    run.level = 0;
    // Written here because GameEngine::startNew saves nothing itself; the store keeps this level 0
    // until nextLevel saves the run.
    saved::write(run);
    if (isHard)
        GameEngine::sharedEngine()->startHard();
    else
        GameEngine::sharedEngine()->start();
}
