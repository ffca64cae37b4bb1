#include "campaign/GameOver.h"

#include "campaign/SavedRun.h"
#include "common/Navigation.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

bool GameOver::init() {
    if (!eng::Layer::init()) return false;
    gameOverSoundId = eng::Audio::get().playEffect("Game_Over.mp3", false);
    eng::Ref<eng::Sprite> picture = eng::Sprite::create("zu_game_over.png");
    picture->setPosition(240, 160);
    addChild(picture.get(), 0);
    schedule(&GameOver::goToMainMenu, kHighScoresDelay);
    return true;
}

double GameOver::movesOnAfter() const {
    return kHighScoresDelay;
}

void GameOver::goToMainMenu(float) {
    unschedule(&GameOver::goToMainMenu);
    // Level 0: the chooser finds nothing to continue. The other saved keys stay as they are.
    saved::forgetLevel();
    // A longer sound is cut off when the table comes.
    eng::Audio::get().stopEffect(gameOverSoundId);
    nav::replace(nav::ScreenId::HighScores);
}

void GameOver::onExit() {
    removeAllChildren(true);
    eng::TextureCache::get().purge();
    eng::Layer::onExit();
}

// The game over moves on to the table by itself; Back waits with it.
bool GameOver::onBack() {
    return true;
}
