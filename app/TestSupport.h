// Puts the game's own state back to its process-start values between tests and benchmark runs.
#pragma once

// Every global of both games and the shared flags back to zero or false, the controller's order
// arrays zeroed and its shop scene forgotten. The engine has its own reset
// (eng::resetEngineForTests).
void resetGameForTests();
