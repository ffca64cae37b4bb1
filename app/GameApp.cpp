#include "app/GameApp.h"

#include "common/Navigation.h"
#include "common/SharedFlags.h"
#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/View.h"

bool GameApp::applicationDidFinishLaunching() {
    eng::SceneManager& manager = eng::SceneManager::get();
    manager.setView(&eng::View::shared());
    manager.setDisplayStats(false);
    manager.setAnimationInterval(1.0 / 60);
    manager.runWithScene(nav::makeScene(nav::ScreenId::SplashScreen));
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::SceneManager& manager = eng::SceneManager::get();
    // A game the player has already paused stays in the player's hands: isPaused stays false, so
    // coming back leaves the pause menu up.
    if (!manager.isPaused()) {
        manager.pauseApplication();
        isPaused = true;
    }
    // Nothing sounds in the background: the music and every effect still playing (the title
    // tune, a jingle) hold until the app comes back.
    eng::Audio::get().pauseBackgroundMusic();
    eng::Audio::get().pauseAllEffects();
}

void GameApp::applicationWillEnterForeground() {
    if (isPaused) {
        eng::SceneManager::get().resumeApplication();
        isPaused = false;
    }
    eng::Audio::get().resumeBackgroundMusic();
    eng::Audio::get().resumeAllEffects();
}
