// Run state of the main game (the coffee shop). Process-lifetime globals, zero at start.
// The shop reads and changes them during a level; GameEngine sets them when a run starts or a
// level changes.
#pragma once

extern int score;            // points of the whole run
extern int goalScore;        // cumulative score that passes the current level
extern int goalIncrease;     // added to goalScore at each level change
extern int currentLevel;     // 1 for the first level
extern int newLevel;         // shop type 1 to 8: background and results banner
extern float timeLeft;       // length of a level in seconds (180)
extern float gameTimer;      // seconds left in the running level
extern float spawnRate;      // seconds between two attempts to bring in a customer
extern float patience;       // seconds of one patience step of a waiting customer
extern float movementSpeed;  // seconds of a customer's walk from the edge to the counter
extern int multiplier;       // serving streak factor, 1 to 6
extern bool isHard;          // the run is at hard difficulty
extern int bottles;          // hard levels: arrangement of the syrup bottles, 0 to 5
extern int containers;       // hard levels: arrangement of milk, pitchers and cream, 0 to 23

// The difficulty chooser's own state.
extern int lvl;        // "levelSave" as read when the chooser was built
extern bool isTapped;  // the chooser has started a run
