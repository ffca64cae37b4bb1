#include "minigame/EGHud.h"

#include <cstdio>

#include "common/CappedCount.h"
#include "common/PauseBoard.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "minigame/EGGlobals.h"

namespace {

constexpr const char* kCaptionFont = "Arial Rounded MT Bold";
constexpr float kCaptionSize = 18;

// A caption whose top edge touches the top of the screen.
eng::Ref<eng::LabelTTF> makeCaption(const char* text, float x, float screenHeight) {
    auto caption = eng::LabelTTF::create(text, kCaptionFont, kCaptionSize);
    caption->setColor({0, 0, 0});
    caption->setPosition(x, screenHeight - caption->getContentSize().height / 2);
    return caption;
}

// A digit label whose top edge touches the top of the screen (its anchor is its lower-left).
eng::Ref<eng::LabelAtlas> makeDigits(float x, float screenHeight) {
    auto digits = eng::LabelAtlas::create("0123456789", "numbers.png", 20, 22, '0');
    digits->setPosition(x, screenHeight - digits->getContentSize().height);
    return digits;
}

}  // namespace

bool EGHud::init() {
    if (!eng::Layer::init()) return false;

    auto pause = eng::MenuItemImage::create("button_pause_egg.png", "button_pause_egg.png", this,
                                            &EGHud::pauseGame);
    auto pauseMenu = eng::Menu::create({pause.get()});
    pauseMenu->setPosition(460, 60);
    addChild(pauseMenu.get());

    const eng::Size win = eng::SceneManager::get().getWinSize();
    auto cupcakes = makeCaption("CUPCAKES:", float(0.22 * win.width), win.height);
    cupcakesCaption = cupcakes.get();
    addChild(cupcakesCaption);
    auto combo = makeCaption("COMBO:", float(0.6 * win.width), win.height);
    comboCaption = combo.get();
    addChild(comboCaption);

    auto points = makeDigits(float(0.34 * win.width), win.height);
    pointsDigits = points.get();
    addChild(pointsDigits);
    auto comboNumber = makeDigits(float(0.68 * win.width), win.height);
    comboDigits = comboNumber.get();
    addChild(comboDigits);

    // A combo carried over from the last level may already be due its extra life.
    updateEGScore();
    updateEGCombo();

    eng::Sprite** icons[] = {&lifeIcon1, &lifeIcon2, &lifeIcon3};
    float x = float(0.85 * win.width);
    for (eng::Sprite** icon : icons) {
        auto sprite = eng::Sprite::create("cake_straw.png");
        const eng::Size image = sprite->getContentSize();
        sprite->setScale(0.5f);
        sprite->setPosition(x, image.height / 3);
        sprite->setVisible(false);
        addChild(sprite.get());
        *icon = sprite.get();
        x += image.width / 2;
    }

    // The icons follow the lives from the first tick on.
    schedule(&EGHud::checkLives, 0.1f);
    return true;
}

void EGHud::onExit() {
    removeAllChildren(true);
    eng::TextureCache::get().purge();
    eng::Layer::onExit();
}

void EGHud::increaseScore() {
    eggPoints = addCapped(eggPoints, 1);
    updateEGScore();
    eggCombo = addCapped(eggCombo, 1);
    updateEGCombo();
}

void EGHud::updateEGScore() {
    std::snprintf(pointsText, sizeof pointsText, "%i", eggPoints);
    pointsDigits->setString(pointsText);
}

void EGHud::updateEGCombo() {
    std::snprintf(comboText, sizeof comboText, "%i", eggCombo);
    comboDigits->setString(comboText);
    if (eggCombo != 0 && eggCombo % kCatchesPerExtraLife == 0 && eggLives <= 2) addEGLives();
}

void EGHud::subtractEGLives() {
    eggLives -= 1;
    if (eggLives == 2) lifeIcon3->setVisible(false);
    if (eggLives == 1) lifeIcon2->setVisible(false);
    if (eggLives == 0) lifeIcon1->setVisible(false);
}

// The icons catch up at the next checkLives.
void EGHud::addEGLives() {
    eggLives += 1;
}

void EGHud::checkLives(float) {
    lifeIcon1->setVisible(eggLives >= 1);
    lifeIcon2->setVisible(eggLives >= 2);
    lifeIcon3->setVisible(eggLives >= 3);
}

void EGHud::pauseGame(eng::MenuItem*) {
    // Freezes the spawn timers, the cupcakes and the pause after a miss.
    common::PauseBoardLook look;
    look.picture = "pause_bg.png";
    look.pictureAt = {240, 160};
    look.resume.image = "button_resume.png";
    look.quit.image = "button_quit.png";
    look.menuAt = {240, 140};
    look.padding = 25;
    common::openPauseBoard(
        this, look, [this](eng::MenuItem* sender) { resumeGame(sender); },
        [this](eng::MenuItem* sender) { quitGame(sender); });
}

void EGHud::resumeGame(eng::MenuItem*) {
    common::closePauseBoard(this);
}

void EGHud::quitGame(eng::MenuItem*) {
    // The level in progress is dropped; the run saved at the last level-up stays as it was.
    common::quitToMainMenu();
}

void EGHud::togglePause() {
    if (getChildByTag(kPauseOverlayTag))
        resumeGame(nullptr);
    else
        pauseGame(nullptr);
}
