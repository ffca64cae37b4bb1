// Flags shared by both games and the front end; process-lifetime, never saved.
#pragma once

// Set when a run of either game ends; the high-score tables enter a score only while it is set.
extern bool comingFromGameOver;
// True while the game is paused because the app went to the background while it was running.
extern bool isPaused;
// True once the sound effects have been preloaded in this process.
extern bool preloaded;
