/*
 * Builds the no-save notice; its "Back" item and the player's own Back both end in goBack, which
 * returns to the difficulty selection.
 */
#include "campaign/NoSaveScreen.h"

#include "common/Navigation.h"
#include "common/QuestionBoard.h"

bool NoSaveScreen::init() {
    if (!eng::Layer::init()) return false;
    common::addNoticeBoard(this, kMessage, [this](eng::MenuItem* sender) { goBack(sender); });
    return true;
}

void NoSaveScreen::goBack(eng::MenuItem*) {
    nav::replace(nav::ScreenId::DifficultySelect);
}

bool NoSaveScreen::onBack() {
    goBack(nullptr);
    return true;
}
