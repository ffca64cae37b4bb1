/*
 * Builds two boards on a layer the caller passes in: the chalkboard goes on first, then a label
 * and a menu. Nothing is kept here between calls; the player's answer goes straight to the
 * callbacks given by the caller.
 */
#include "common/QuestionBoard.h"

#include "common/Chalkboard.h"
#include "engine/Label.h"

namespace common {

namespace {

eng::Ref<eng::MenuItemFont> textItem(const char* text, eng::MenuCallback callback) {
    eng::Ref<eng::MenuItemFont> item = eng::MenuItemFont::createWithText(text);
    // The callback arrives by value, so it can be moved on into the item.
    item->setCallback(std::move(callback));
    return item;
}

}  // namespace

void addQuestionBoard(eng::Node* screen, const char* question, eng::MenuCallback yes,
                      eng::MenuCallback no) {
    addChalkboard(screen);
    eng::Ref<eng::LabelTTF> label = eng::LabelTTF::create(
        question, "Marker Felt", 32, eng::Size(300, 200), eng::TextAlign::Center);
    label->setPosition(240, 180);
    screen->addChild(label.get(), 0);

    eng::Ref<eng::MenuItemFont> yesItem = textItem("YES", std::move(yes));
    eng::Ref<eng::MenuItemFont> noItem = textItem("NO", std::move(no));
    eng::Ref<eng::Menu> menu = eng::Menu::create({yesItem.get(), noItem.get()});
    menu->alignItemsHorizontallyWithPadding(35);
    menu->setPosition(240, 50);
    screen->addChild(menu.get(), 0);
}

void addNoticeBoard(eng::Node* screen, const char* message, eng::MenuCallback back) {
    addChalkboard(screen);
    eng::Ref<eng::LabelTTF> label = eng::LabelTTF::create(message, "Marker Felt", 32);
    label->setPosition(240, 240);
    screen->addChild(label.get(), 0);

    // The temporary reference from textItem lasts until this statement ends, which keeps the raw
    // pointer valid while the menu is created.
    eng::Ref<eng::Menu> menu = eng::Menu::create({textItem("Back", std::move(back)).get()});
    menu->setPosition(38, 23);
    screen->addChild(menu.get(), 0);
}

}  // namespace common
