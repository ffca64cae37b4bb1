/*
 * Supplies the mini-game's five settings keys, heading and score to HighScoreTable, which loads
 * the keys at set-up and writes them back when a finished run is entered.
 */
#include "campaign/EGHighScores.h"

#include "campaign/SavedRun.h"
#include "common/Navigation.h"
#include "minigame/EGGlobals.h"

const HighScoreTable::Config EGHighScores::kConfig = {
    {saved::kMiniHighScores[0], saved::kMiniHighScores[1], saved::kMiniHighScores[2],
     saved::kMiniHighScores[3], saved::kMiniHighScores[4]},
    "Sprinklo! High Scores",
};

int EGHighScores::newScore() const {
    return eggPoints;
}

void EGHighScores::goBackToAbout(eng::MenuItem*) {
    nav::replace(nav::ScreenId::EGMainMenu);
}
