#include "minigame/EGNoSaveScreen.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "minigame/EGMainMenu.h"
#include "minigame/EGNavigation.h"

bool EGNoSaveScreen::init() {
    if (!eng::Layer::init()) return false;

    auto board = eng::Sprite::create("ob_chalkboard_blank.png");
    board->setScale(1.36f);
    board->setAnchorPoint({0, 0});
    board->setPosition(0, 0);
    addChild(board.get());

    auto notice = eng::LabelTTF::create("There is no game saved.", "Marker Felt", 32);
    notice->setPosition(240, 240);
    addChild(notice.get());

    auto back = eng::MenuItemFont::create("Back", this, &EGNoSaveScreen::goBack);
    auto menu = eng::Menu::create({back.get()});
    menu->setPosition(38, 23);
    addChild(menu.get());
    return true;
}

void EGNoSaveScreen::goBack(eng::MenuItem*) {
    minigame::replaceWith(EGMainMenu::scene());
}
