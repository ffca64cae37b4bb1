#include "app/GameApp.h"

#include "app/SharedFlags.h"
#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"

#if __has_include("frontend/SplashScreen.h")
#include "frontend/SplashScreen.h"
#define COFFEESHOP_HAS_SPLASH 1
#endif

namespace {

eng::Ref<eng::Scene> firstScene() {
#ifdef COFFEESHOP_HAS_SPLASH
    return SplashScreen::scene();
#else
    return eng::Scene::create();
#endif
}

}  // namespace

bool GameApp::applicationDidFinishLaunching() {
    eng::SceneManager& manager = eng::SceneManager::get();
    manager.setView(&eng::View::shared());
    manager.setDisplayStats(false);
    manager.setAnimationInterval(1.0 / 60);
    manager.runWithScene(firstScene());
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
    eng::Audio::get().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    if (isPaused) {
        eng::SceneManager::get().resumeApplication();
        isPaused = false;
    }
    eng::Audio::get().resumeBackgroundMusic();
}
