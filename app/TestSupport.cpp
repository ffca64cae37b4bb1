/*
 * Assigns the globals by name, then resets the shared GameEngine. A new global needs its own
 * assignment here, since the function does not walk gameGlobals().
 */
#include "app/TestSupport.h"

#include "bridge/BrowserLauncher.h"
#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "common/SharedFlags.h"
#include "minigame/EGGlobals.h"

void resetGameForTests() {
    score = goalScore = goalIncrease = currentLevel = newLevel = 0;
    timeLeft = gameTimer = spawnRate = patience = movementSpeed = 0;
    multiplier = 0;
    isHard = false;
    bottles = containers = 0;
    lvl = 0;
    isTapped = false;
    eggLevel = eggPoints = eggCombo = eggLives = maxEggs = eggGoal = eggGoalIncrease = 0;
    eggSpawnSpeed = 0;
    comingFromGameOver = isPaused = preloaded = false;
    adNumber = 0;
    greystripeInitialized = false;
    // Comes after the assignments, so setupEngine runs with the globals already cleared.
    GameEngine::sharedEngine()->setupEngine();
    GameEngine::sharedEngine()->shopScene = nullptr;
}
