/*
 * Puts a one-line notice on the chalkboard with a back button, whose handler returns to the
 * mini-game's menu; it reads and changes no run state.
 */
#include "minigame/EGNoSaveScreen.h"

#include "common/Chalkboard.h"
#include "common/Navigation.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

bool EGNoSaveScreen::init() {
    if (!eng::Layer::init()) return false;

    common::addChalkboard(this);

    auto notice = eng::LabelTTF::create("There is no game saved.", "Marker Felt", 32);
    notice->setPosition(240, 240);
    addChild(notice.get());

    common::addBackButton(this, this, &EGNoSaveScreen::goBack);
    return true;
}

void EGNoSaveScreen::goBack(eng::MenuItem*) {
    nav::replace(nav::ScreenId::EGMainMenu);
}
