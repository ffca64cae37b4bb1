#include "campaign/EGHighScores.h"

#include "engine/SceneManager.h"
#include "minigame/EGGlobals.h"

#if __has_include("minigame/EGMainMenu.h")
#include "minigame/EGMainMenu.h"
#define COFFEESHOP_HAS_EG_MENU 1
#endif

const HighScoreTable::Config EGHighScores::kConfig = {
    {"egHighScore1Save", "egHighScore2Save", "egHighScore3Save", "egHighScore4Save",
     "egHighScore5Save"},
    "Sprinklo! High Scores",
};

int EGHighScores::newScore() const {
    return eggPoints;
}

void EGHighScores::goBackToAbout(eng::MenuItem*) {
#ifdef COFFEESHOP_HAS_EG_MENU
    eng::SceneManager::get().replaceScene(EGMainMenu::scene().get());
#else
    eng::SceneManager::get().replaceScene(eng::Scene::create().get());
#endif
}
