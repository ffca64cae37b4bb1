/*
 * Puts up a notice board; its menu callback and Back both go through goBack, which replaces this
 * screen with the mini-game menu.
 */
#include "minigame/EGNoSaveScreen.h"

#include "common/Navigation.h"
#include "common/QuestionBoard.h"

bool EGNoSaveScreen::init() {
    if (!eng::Layer::init()) return false;

    common::addNoticeBoard(this, common::kNoSaveMessage,
                           [this](eng::MenuItem* sender) { goBack(sender); });
    return true;
}

void EGNoSaveScreen::goBack(eng::MenuItem*) {
    nav::replace(nav::ScreenId::EGMainMenu);
}

bool EGNoSaveScreen::onBack() {
    goBack(nullptr);
    return true;
}
