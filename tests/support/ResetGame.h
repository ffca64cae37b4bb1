// Puts the game's own state back to its process-start values between tests and benchmark runs.
// Part of the testing library (game_testing), never of the shipped game.
#pragma once

// Every global of the table (app/GlobalsTable.h) back to zero or false, the controller's order
// arrays zeroed and its shop scene forgotten. The engine's state goes with its context
// (eng::EngineContext::Fresh, made by app::Launch).
void resetGameForTests();
