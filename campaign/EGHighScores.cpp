#include "campaign/EGHighScores.h"

#include "engine/SceneManager.h"
#include "minigame/EGGlobals.h"
#include "minigame/EGMainMenu.h"

const HighScoreTable::Config EGHighScores::kConfig = {
    {"egHighScore1Save", "egHighScore2Save", "egHighScore3Save", "egHighScore4Save",
     "egHighScore5Save"},
    "Sprinklo! High Scores",
};

int EGHighScores::newScore() const {
    return eggPoints;
}

void EGHighScores::goBackToAbout(eng::MenuItem*) {
    eng::SceneManager::get().replaceScene(EGMainMenu::scene().get());
}
