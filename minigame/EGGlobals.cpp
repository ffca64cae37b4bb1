#include "minigame/EGGlobals.h"

int eggLevel = 0;
int eggPoints = 0;
int eggCombo = 0;
int eggLives = 0;
float eggSpawnSpeed = 0.0f;
int maxEggs = 0;
int eggGoal = 0;
int eggGoalIncrease = 0;
