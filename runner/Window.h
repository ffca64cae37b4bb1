// The window mode of the runner (SDL2): runs the game in a desktop window until it is closed.
// Built only when the SDL backend is; main() calls it when --headless is not given.
#pragma once

#include "runner/Options.h"

// Returns the process exit status.
int runWindowed(const runner::Options& options);
