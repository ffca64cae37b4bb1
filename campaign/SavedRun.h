// The main game's saved run: the names of its keys in the settings store, the start values of a
// new run of each difficulty, and reading and writing the nine keys. The high-score tables' keys
// are here too. (The mini-game's keys live beside its globals, in minigame/EGGlobals.h.)
#pragma once

namespace saved {

// The run: a level of 0 (or none) means there is nothing to continue.
inline constexpr const char* kLevel = "levelSave";
inline constexpr const char* kShopType = "lvlTypeSave";
inline constexpr const char* kScore = "scoreSave";
inline constexpr const char* kGoal = "goalSave";
inline constexpr const char* kGoalIncrease = "increaseSave";
inline constexpr const char* kPatience = "patienceSave";
inline constexpr const char* kMovement = "movementSave";
inline constexpr const char* kSpawn = "spawnSave";
inline constexpr const char* kHard = "difficultySave";

// The high-score tables, best first.
inline constexpr const char* kHighScores[5] = {"highScore1Save", "highScore2Save", "highScore3Save",
                                               "highScore4Save", "highScore5Save"};
inline constexpr const char* kMiniHighScores[5] = {"egHighScore1Save", "egHighScore2Save",
                                                   "egHighScore3Save", "egHighScore4Save",
                                                   "egHighScore5Save"};

// What a run holds between levels.
struct Run {
    int level = 0;
    int shopType = 0;
    int score = 0;
    int goal = 0;
    int goalIncrease = 0;
    float patience = 0;
    float movement = 0;
    float spawn = 0;
    bool hard = false;
};

// Level 1 of a new run of that difficulty, in the first shop, with no score.
Run newRun(bool hard);

// The saved run as the store holds it; a missing key reads as 0 (false).
Run read();
// Writes the nine keys and flushes the store (a failed flush is reported by the store).
void write(const Run& run);
// Takes the saved level away: nothing is left to continue.
void forgetLevel();

}  // namespace saved
