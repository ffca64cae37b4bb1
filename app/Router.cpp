// The one place that knows every screen class: it turns a screen id into a new scene.
#include "campaign/DifficultySelect.h"
#include "campaign/EGHighScores.h"
#include "campaign/EraseSaveScreen.h"
#include "campaign/GameOver.h"
#include "campaign/HighScores.h"
#include "campaign/NoSaveScreen.h"
#include "campaign/ResultsScreen.h"
#include "common/Navigation.h"
#include "engine/SceneManager.h"
#include "frontend/About.h"
#include "frontend/Credits.h"
#include "frontend/HowToPlay.h"
#include "frontend/MainMenu.h"
#include "frontend/MoreApps.h"
#include "frontend/Privacy.h"
#include "frontend/SplashScreen.h"
#include "minigame/EGEraseSaveScreen.h"
#include "minigame/EGGameOver.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGHowTo.h"
#include "minigame/EGMainMenu.h"
#include "minigame/EGNoSaveScreen.h"
#include "minigame/EGResultsScene.h"

namespace nav {

// Builds a new scene on each call and puts nothing on stage itself; replace and push do that,
// while GameApp passes the splash scene to runWithScene at launch. The switch has no default
// label, so a compiler that warns about unhandled enumerators can point out an id added without a
// case.
eng::Ref<eng::Scene> makeScene(ScreenId id) {
    switch (id) {
        case ScreenId::SplashScreen:
            return SplashScreen::scene();
        case ScreenId::MainMenu:
            return MainMenu::scene();
        case ScreenId::About:
            return About::scene();
        case ScreenId::Credits:
            return Credits::scene();
        case ScreenId::HowToPlay:
            return HowToPlay::scene();
        case ScreenId::Privacy:
            return Privacy::scene();
        case ScreenId::MoreApps:
            return MoreApps::scene();
        case ScreenId::DifficultySelect:
            return DifficultySelect::scene();
        case ScreenId::EraseSaveScreen:
            return EraseSaveScreen::scene();
        case ScreenId::NoSaveScreen:
            return NoSaveScreen::scene();
        case ScreenId::ResultsScreen:
            return ResultsScreen::scene();
        case ScreenId::GameOver:
            return GameOver::scene();
        case ScreenId::HighScores:
            return HighScores::scene();
        // This class comes from campaign/, unlike the EG screens below, whose headers are in
        // minigame/.
        case ScreenId::EGHighScores:
            return EGHighScores::scene();
        case ScreenId::EGMainMenu:
            return EGMainMenu::scene();
        case ScreenId::EGHowTo:
            return EGHowTo::scene();
        case ScreenId::EGEraseSaveScreen:
            return EGEraseSaveScreen::scene();
        case ScreenId::EGNoSaveScreen:
            return EGNoSaveScreen::scene();
        case ScreenId::EGGameplayScene:
            return EGGameplayScene::scene();
        case ScreenId::EGResultsScene:
            return EGResultsScene::scene();
        case ScreenId::EGGameOver:
            return EGGameOver::scene();
    }
    // Reached by an id without a case: the caller gets a plain scene instead of running off the
    // end of the function.
    return eng::Scene::create();
}

// The new scene is built before replaceScene is entered, so its set-up code runs before the
// manager starts the switch and sees the globals as the old screen left them. The temporary Ref
// holds the scene only until the call returns; after that it lives on only through references held
// elsewhere.
void replace(ScreenId id) {
    eng::SceneManager::get().replaceScene(makeScene(id).get());
}

// The same temporary Ref applies here: it covers the pushScene call and no longer.
void push(ScreenId id) {
    eng::SceneManager::get().pushScene(makeScene(id).get());
}

// Takes no id, because no scene is built: it undoes a push rather than a replace.
void pop() {
    eng::SceneManager::get().popScene();
}

}  // namespace nav
