#include "frontend/About.h"

#include "app/SharedFlags.h"
#include "campaign/HighScores.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "frontend/Chalkboard.h"
#include "frontend/HowToPlay.h"
#include "frontend/MainMenu.h"
#include "frontend/Privacy.h"

bool About::init() {
    if (!eng::Layer::init()) return false;
    // Reaching the table from here must only show it, never enter a score.
    comingFromGameOver = false;
    frontend::addChalkboard(this);

    auto scores = eng::MenuItemFont::create("High Scores", this, &About::goToHighScore);
    auto howTo = eng::MenuItemFont::create("How To Play", this, &About::goToHowToPlay);
    auto privacy = eng::MenuItemFont::create("Privacy Policy", this, &About::goToPrivacy);
    eng::Ref<eng::Menu> menu = eng::Menu::create({scores.get(), howTo.get(), privacy.get()});
    menu->alignItemsVerticallyWithPadding(30);
    menu->setPosition(240, 160);
    addChild(menu.get(), 0);

    frontend::addBackButton(this, this, &About::backToMainMenu);
    return true;
}

void About::goToHighScore(eng::MenuItem*) {
    eng::SceneManager::get().replaceScene(HighScores::scene().get());
}

void About::goToHowToPlay(eng::MenuItem*) {
    eng::SceneManager::get().pushScene(HowToPlay::scene().get());
}

void About::goToPrivacy(eng::MenuItem*) {
    eng::SceneManager::get().pushScene(Privacy::scene().get());
}

void About::backToMainMenu(eng::MenuItem*) {
    eng::SceneManager::get().replaceScene(MainMenu::scene().get());
}

void About::onExit() {
    // Also runs when a pager is pushed over the menu: the menu's own sprites keep their textures,
    // so it looks the same when the pager is popped.
    eng::TextureCache::get().purge();
    eng::Layer::onExit();
}
