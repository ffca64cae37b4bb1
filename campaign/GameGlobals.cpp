/*
 * Gives the run state and the chooser's two globals their single definitions, zero or false from
 * process start.
 */
#include "campaign/GameGlobals.h"

int score = 0;
int goalScore = 0;
int goalIncrease = 0;
int currentLevel = 0;
int newLevel = 0;
float timeLeft = 0.0f;
float gameTimer = 0.0f;
float spawnRate = 0.0f;
float patience = 0.0f;
float movementSpeed = 0.0f;
int multiplier = 0;
bool isHard = false;
int bottles = 0;
int containers = 0;

int lvl = 0;
bool isTapped = false;
