/*
 * Defines the shared flags; all three start false in each process.
 */
#include "common/SharedFlags.h"

bool comingFromGameOver = false;
bool isPaused = false;
bool preloaded = false;
