#include "minigame/EGEraseSaveScreen.h"

#include "common/Navigation.h"
#include "common/QuestionBoard.h"
#include "minigame/EGGlobals.h"

bool EGEraseSaveScreen::init() {
    if (!eng::Layer::init()) return false;

    common::addQuestionBoard(
        this, common::kOverwriteQuestion, [this](eng::MenuItem* sender) { startGame(sender); },
        [this](eng::MenuItem* sender) { goBack(sender); });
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

// Back is "NO": the saved run stays.
bool EGEraseSaveScreen::onBack() {
    goBack(nullptr);
    return true;
}
