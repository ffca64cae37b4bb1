#include "minigame/EGHowTo.h"

#include "bridge/BrowserLauncher.h"
#include "common/Navigation.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"

bool EGHowTo::init() {
    if (!eng::Layer::init()) return false;
    isLeaving = false;

    // The instructions' text is part of the picture.
    auto picture = eng::Sprite::create("coffeecatch_howto.png");
    // With the anchor in the lower-left corner, position (0, 0) puts the picture's corner on the
    // layer's origin.
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    addChild(picture.get());

    const float width = eng::SceneManager::get().getWinSize().width;
    auto start = eng::MenuItemFont::create("Start", this, &EGHowTo::start);
    auto menu = eng::Menu::create({start.get()});
    menu->setPosition(float(0.88 * width), 38);
    addChild(menu.get());
    return true;
}

void EGHowTo::onExit() {
    removeAllChildren(true);
    eng::Layer::onExit();
}

void EGHowTo::start(eng::MenuItem*) {
    if (isLeaving) return;
    // Set before the replacement is requested, so a second tap cannot request another.
    isLeaving = true;
    nav::replace(nav::ScreenId::EGGameplayScene);
    BrowserLauncher::centerMoPub();
    BrowserLauncher::showMoPub();
}

// The instructions have no button back; Back returns to the mini-game menu they came from, unless
// Start was chosen.
bool EGHowTo::onBack() {
    if (!isLeaving) nav::replace(nav::ScreenId::EGMainMenu);
    return true;
}
