/*
 * Gives the shared high-score table this game's keys, title and score, and watches touches for a
 * hidden way to the credits. Touches are counted across calls, and the first two positions are
 * kept until a finger lifts or its touch is cancelled.
 */
#include "campaign/HighScores.h"

#include "campaign/GameGlobals.h"
#include "campaign/SavedRun.h"
#include "common/Navigation.h"

const HighScoreTable::Config HighScores::kConfig = {
    {saved::kHighScores[0], saved::kHighScores[1], saved::kHighScores[2], saved::kHighScores[3],
     saved::kHighScores[4]},
    "High Scores",
};

void HighScores::setupScene() {
    touchCount = 0;
    firstTouch = secondTouch = eng::Point(0, 0);
    HighScoreTable::setupScene();
}

int HighScores::newScore() const {
    return score;
}

bool HighScores::cornerGestureMade() const {
    return firstTouch.x >= 460 && firstTouch.y >= 300 && secondTouch.x >= 460 &&
           secondTouch.y <= 40;
}

void HighScores::touchesBegan(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        ++touchCount;
        if (touchCount == 1) firstTouch = touch->getLocation();
        if (touchCount == 2) secondTouch = touch->getLocation();
        // One touch can't pass: the second point is still (0, 0), and both need x of at least 460.
        // A third touch changes neither point.
        if (cornerGestureMade()) {
            nav::replace(nav::ScreenId::Credits);
            return;
        }
    }
}

void HighScores::touchesEnded(const std::vector<eng::Touch*>&) {
    // Lifting any finger starts the gesture again.
    touchCount = 0;
    firstTouch = secondTouch = eng::Point(0, 0);
}

void HighScores::touchesCancelled(const std::vector<eng::Touch*>& touches) {
    touchesEnded(touches);
}

void HighScores::goBackToAbout(eng::MenuItem*) {
    nav::replace(nav::ScreenId::About);
}
