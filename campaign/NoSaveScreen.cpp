#include "campaign/NoSaveScreen.h"

#include "campaign/DifficultySelect.h"
#include "engine/Label.h"
#include "engine/SceneManager.h"
#include "frontend/Chalkboard.h"

bool NoSaveScreen::init() {
    if (!eng::Layer::init()) return false;
    frontend::addChalkboard(this);

    eng::Ref<eng::LabelTTF> message = eng::LabelTTF::create(kMessage, "Marker Felt", 32);
    message->setPosition(240, 240);
    addChild(message.get(), 0);

    frontend::addBackButton(this, this, &NoSaveScreen::goBack);
    return true;
}

void NoSaveScreen::goBack(eng::MenuItem*) {
    eng::SceneManager::get().replaceScene(DifficultySelect::scene().get());
}
