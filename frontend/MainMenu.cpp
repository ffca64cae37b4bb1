#include "frontend/MainMenu.h"

#include "bridge/BrowserLauncher.h"
#include "common/Navigation.h"
#include "common/SharedFlags.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"

unsigned titleTuneLeftPlaying = 0;

bool MainMenu::init() {
    if (!eng::Layer::init()) return false;
    isLeaving = false;
    if (!greystripeInitialized) {
        BrowserLauncher::initializeGreystripe();
        greystripeInitialized = true;
    }
    BrowserLauncher::hideMoPub();
    // A tune that the last menu left playing over the more games list stops first, so that two
    // never play at once.
    if (titleTuneLeftPlaying != 0) {
        eng::Audio::get().stopEffect(titleTuneLeftPlaying);
        titleTuneLeftPlaying = 0;
    }
    // An effect, not music: it plays once.
    titleTuneId = eng::Audio::get().playEffect("Title.mp3", false);

    eng::Ref<eng::Sprite> title = eng::Sprite::create("zu_title.png");
    title->setAnchorPoint({0, 0});
    title->setPosition(0, 0);
    addChild(title.get(), 0);

    schedule(&MainMenu::showMenu, 4.0f);
    return true;
}

void MainMenu::showMenu(float) {
    unschedule(&MainMenu::showMenu);

    eng::Ref<eng::Sprite> board = eng::Sprite::create("zu_menu_bg.png");
    board->setAnchorPoint({0, 0});
    board->setPosition(0, 0);
    addChild(board.get(), 2);

    auto start = eng::MenuItemImage::create("zu_menu_start.png", "zu_menu_start.png", this,
                                            &MainMenu::startGame);
    auto mini = eng::MenuItemImage::create("zu_menu_minigame.png", "zu_menu_minigame.png", this,
                                           &MainMenu::goToEggMenu);
    auto more = eng::MenuItemImage::create("zu_menu_more.png", "zu_menu_more.png", this,
                                           &MainMenu::goToMoreApps);
    auto about = eng::MenuItemImage::create("zu_menu_about.png", "zu_menu_about.png", this,
                                            &MainMenu::goToAbout);
    eng::Ref<eng::Menu> menu =
        eng::Menu::create({start.get(), mini.get(), more.get(), about.get()});
    menu->alignItemsVerticallyWithPadding(20);
    menu->setPosition(240, 158);
    addChild(menu.get(), 3);
}

void MainMenu::stopTitleTune() {
    eng::Audio::get().stopEffect(titleTuneId);
}

void MainMenu::startGame(eng::MenuItem*) {
    if (isLeaving) return;
    isLeaving = true;
    stopTitleTune();
    nav::replace(nav::ScreenId::DifficultySelect);
}

void MainMenu::goToEggMenu(eng::MenuItem*) {
    // The tune stops even for a repeat that goes nowhere.
    stopTitleTune();
    if (isLeaving) return;
    isLeaving = true;
    nav::replace(nav::ScreenId::EGMainMenu);
}

void MainMenu::goToMoreApps(eng::MenuItem*) {
    // The tune plays on over the list until it ends, or until the next menu starts its own.
    titleTuneLeftPlaying = titleTuneId;
    comingFromGameOver = false;
    nav::replace(nav::ScreenId::MoreApps);
}

void MainMenu::goToAbout(eng::MenuItem*) {
    stopTitleTune();
    comingFromGameOver = false;
    nav::replace(nav::ScreenId::About);
}

void MainMenu::onExit() {
    removeAllChildren(true);
    eng::Layer::onExit();
}

// The game has no screen before the title: the host decides (Android leaves the app).
bool MainMenu::onBack() {
    return false;
}
