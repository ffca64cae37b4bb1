// Run state of the cupcake catching mini-game. Process-lifetime globals shared by its screens.
#pragma once

extern int eggLevel;         // level being played or about to be played, from 1
extern int eggPoints;        // the run's score: one point per cupcake caught
extern int eggCombo;         // cupcakes caught in a row since the last miss
extern int eggLives;         // lives left
extern float eggSpawnSpeed;  // period of the first spawn timer, seconds
extern int maxEggs;          // most cupcakes on the belts at once
extern int eggGoal;          // catches that finish the level
extern int eggGoalIncrease;  // catches the level goal asks for beyond 10

// The keys of the saved run in the settings store; a level of 0 (or none) means there is nothing
// to continue.
namespace eggSaved {
inline constexpr const char* kLevel = "egLevelSave";
inline constexpr const char* kPoints = "egScoreSave";
inline constexpr const char* kCombo = "egComboSave";
inline constexpr const char* kLives = "egLivesSave";
inline constexpr const char* kSpawnSpeed = "egSpawnSave";
inline constexpr const char* kMaxEggs = "egMaxSave";
inline constexpr const char* kGoal = "egGoalSave";
inline constexpr const char* kGoalIncrease = "egIncreaseSave";
}  // namespace eggSaved

// The spawn period of a new run, and the one at which the level-ups stop making it shorter.
constexpr float kNewRunSpawnSpeed = 2.0f;
constexpr float kFastestSpawnSpeed = 1.0f;
// The spawn period after a won level: a tenth of a second shorter while above the fastest.
float raisedSpawnSpeed(float speed);
// The shortest period the level-ups reach from a new run (just under kFastestSpawnSpeed).
float shortestReachedSpawnSpeed();

// The start values of a new run, set in the order lives, points, combo, goal, goal increase,
// level, most cupcakes, spawn speed.
void setNewEggRunValues();
// Reads the eight keys of the saved run into the globals (the level first); a missing key
// reads as 0. Values of a saved run that the game could never have written (no life, no cupcake,
// a spawn period outside the periods a run goes through) are brought back into range.
void loadSavedEggRun();
// Writes the eight keys of the saved run from the globals and flushes the store (a failed flush is
// reported by the store).
void saveEggRun();
// Takes the saved level away: nothing is left to continue.
void forgetSavedEggLevel();
