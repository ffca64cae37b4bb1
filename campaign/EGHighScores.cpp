#include "campaign/EGHighScores.h"

#include "common/Navigation.h"
#include "minigame/EGGlobals.h"

const HighScoreTable::Config EGHighScores::kConfig = {
    {"egHighScore1Save", "egHighScore2Save", "egHighScore3Save", "egHighScore4Save",
     "egHighScore5Save"},
    "Sprinklo! High Scores",
};

int EGHighScores::newScore() const {
    return eggPoints;
}

void EGHighScores::goBackToAbout(eng::MenuItem*) {
    nav::replace(nav::ScreenId::EGMainMenu);
}
