#include "minigame/EGGlobals.h"

#include <algorithm>

#include "engine/SettingsStore.h"

int eggLevel = 0;
int eggPoints = 0;
int eggCombo = 0;
int eggLives = 0;
float eggSpawnSpeed = 0.0f;
int maxEggs = 0;
int eggGoal = 0;
int eggGoalIncrease = 0;

void setNewEggRunValues() {
    eggLives = 3;
    eggPoints = 0;
    eggCombo = 0;
    eggGoal = 10;
    eggGoalIncrease = 0;
    eggLevel = 1;
    maxEggs = 1;
    eggSpawnSpeed = kNewRunSpawnSpeed;
}

float raisedSpawnSpeed(float speed) {
    return speed > kFastestSpawnSpeed ? float(double(speed) - 0.1) : speed;
}

float shortestReachedSpawnSpeed() {
    float speed = kNewRunSpawnSpeed;
    while (raisedSpawnSpeed(speed) != speed) speed = raisedSpawnSpeed(speed);
    return speed;
}

void loadSavedEggRun() {
    eng::SettingsStore& store = eng::SettingsStore::get();
    eggLevel = store.getInteger(eggSaved::kLevel, 0);
    eggPoints = store.getInteger(eggSaved::kPoints, 0);
    eggCombo = store.getInteger(eggSaved::kCombo, 0);
    eggLives = store.getInteger(eggSaved::kLives, 0);
    eggSpawnSpeed = store.getFloat(eggSaved::kSpawnSpeed, 0.0f);
    maxEggs = store.getInteger(eggSaved::kMaxEggs, 0);
    eggGoal = store.getInteger(eggSaved::kGoal, 0);
    eggGoalIncrease = store.getInteger(eggSaved::kGoalIncrease, 0);
    // A saved run always had a life left, no more than three, at least one cupcake on the belts
    // and a spawn period the level-ups went through; anything else comes from a damaged store:
    // with no cupcake the level could never be won, with no life the first miss would take the
    // lives below zero, and with a period of 1e30 seconds no cupcake would ever come.
    if (eggLevel > 0) {
        eggLives = std::clamp(eggLives, 1, 3);
        maxEggs = std::max(maxEggs, 1);
        eggSpawnSpeed = std::clamp(eggSpawnSpeed, shortestReachedSpawnSpeed(), kNewRunSpawnSpeed);
    }
}

void saveEggRun() {
    eng::SettingsStore& store = eng::SettingsStore::get();
    store.setInteger(eggSaved::kLevel, eggLevel);
    store.setInteger(eggSaved::kPoints, eggPoints);
    store.setInteger(eggSaved::kCombo, eggCombo);
    store.setInteger(eggSaved::kLives, eggLives);
    store.setFloat(eggSaved::kSpawnSpeed, eggSpawnSpeed);
    store.setInteger(eggSaved::kMaxEggs, maxEggs);
    store.setInteger(eggSaved::kGoal, eggGoal);
    store.setInteger(eggSaved::kGoalIncrease, eggGoalIncrease);
    store.flush();
}

void forgetSavedEggLevel() {
    eng::SettingsStore& store = eng::SettingsStore::get();
    store.setInteger(eggSaved::kLevel, 0);
    store.flush();
}
