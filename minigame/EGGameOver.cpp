#include "minigame/EGGameOver.h"

#include "bridge/BrowserLauncher.h"
#include "common/Navigation.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "minigame/EGGlobals.h"

namespace {
constexpr float kHighScoresDelay = 3.0f;
}

bool EGGameOver::init() {
    if (!eng::Layer::init()) return false;
    gameOverSoundId = eng::Audio::get().playEffect("Game_Over.mp3");

    auto picture = eng::Sprite::create("zu_game_over.png");
    picture->setPosition(240, 160);
    addChild(picture.get(), 0);

    BrowserLauncher::hideMoPub();
    schedule(&EGGameOver::goToHS, kHighScoresDelay);
    return true;
}

void EGGameOver::onExit() {
    removeAllChildren(true);
    eng::Layer::onExit();
}

double EGGameOver::movesOnAfter() const {
    return kHighScoresDelay;
}

void EGGameOver::goToHS(float) {
    // The timer repeats, so it is taken off first.
    unschedule(&EGGameOver::goToHS);
    // Dropping the level is all it takes to drop the saved run.
    forgetSavedEggLevel();
    eng::Audio::get().stopEffect(gameOverSoundId);
    nav::replace(nav::ScreenId::EGHighScores);
}

// The game over moves on to the table by itself; Back waits with it.
bool EGGameOver::onBack() {
    return true;
}
