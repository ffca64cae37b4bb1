#include "campaign/EraseSaveScreen.h"

#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "campaign/SavedRun.h"
#include "common/Navigation.h"
#include "common/QuestionBoard.h"

bool EraseSaveScreen::init() {
    if (!eng::Layer::init()) return false;
    common::addQuestionBoard(
        this, kQuestion, [this](eng::MenuItem* sender) { startGame(sender); },
        [this](eng::MenuItem* sender) { goBack(sender); });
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

// Back is "NO": the saved run stays.
bool EraseSaveScreen::onBack() {
    goBack(nullptr);
    return true;
}
