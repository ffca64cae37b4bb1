/*
 * Shows one message and a Back button when DifficultySelect::continueGame finds a saved level of 0
 * or less; goBack returns to that chooser.
 */
#include "campaign/NoSaveScreen.h"

#include "common/Chalkboard.h"
#include "common/Navigation.h"
#include "engine/Label.h"

bool NoSaveScreen::init() {
    if (!eng::Layer::init()) return false;
    common::addChalkboard(this);

    eng::Ref<eng::LabelTTF> message = eng::LabelTTF::create(kMessage, "Marker Felt", 32);
    message->setPosition(240, 240);
    addChild(message.get(), 0);

    common::addBackButton(this, this, &NoSaveScreen::goBack);
    return true;
}

void NoSaveScreen::goBack(eng::MenuItem*) {
    nav::replace(nav::ScreenId::DifficultySelect);
}
