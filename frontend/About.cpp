#include "frontend/About.h"

#include "common/Chalkboard.h"
#include "common/Navigation.h"
#include "common/SharedFlags.h"
#include "engine/TextureCache.h"

bool About::init() {
    if (!eng::Layer::init()) return false;
    // Reaching the table from here must only show it, never enter a score.
    comingFromGameOver = false;
    common::addChalkboard(this);

    auto scores = eng::MenuItemFont::create("High Scores", this, &About::goToHighScore);
    auto howTo = eng::MenuItemFont::create("How To Play", this, &About::goToHowToPlay);
    auto privacy = eng::MenuItemFont::create("Privacy Policy", this, &About::goToPrivacy);
    eng::Ref<eng::Menu> menu = eng::Menu::create({scores.get(), howTo.get(), privacy.get()});
    menu->alignItemsVerticallyWithPadding(30);
    menu->setPosition(240, 160);
    addChild(menu.get(), 0);

    common::addBackButton(this, this, &About::backToMainMenu);
    return true;
}

void About::goToHighScore(eng::MenuItem*) {
    nav::replace(nav::ScreenId::HighScores);
}

void About::goToHowToPlay(eng::MenuItem*) {
    nav::push(nav::ScreenId::HowToPlay);
}

void About::goToPrivacy(eng::MenuItem*) {
    nav::push(nav::ScreenId::Privacy);
}

void About::backToMainMenu(eng::MenuItem*) {
    nav::replace(nav::ScreenId::MainMenu);
}

void About::onExit() {
    // Also runs when a pager is pushed over the menu: the menu's own sprites keep their textures,
    // so it looks the same when the pager is popped.
    eng::TextureCache::get().purge();
    eng::Layer::onExit();
}

bool About::onBack() {
    backToMainMenu(nullptr);
    return true;
}
