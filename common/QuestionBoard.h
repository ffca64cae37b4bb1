// The two chalkboard boards both games ask from before a run: the yes/no question before a new
// game overwrites the saved run, and the notice that there is no saved run to continue.
#pragma once

#include "engine/Menu.h"
#include "engine/Node.h"

namespace common {

// The overwrite question, in both games' words.
inline constexpr const char* kOverwriteQuestion =
    "Starting a new game will delete your save. Do you wish to start a new game?";
// The notice of a missing saved run.
inline constexpr const char* kNoSaveMessage = "There is no game saved.";

// Adds the chalkboard, the question (wrapped into 300 x 200 points, centred at (240, 180)) and a
// menu of "YES" and "NO" side by side at (240, 50) to the screen, everything at z 0.
void addQuestionBoard(eng::Node* screen, const char* question, eng::MenuCallback yes,
                      eng::MenuCallback no);

// Adds the chalkboard, the message at (240, 240) and the "Back" button to the screen.
void addNoticeBoard(eng::Node* screen, const char* message, eng::MenuCallback back);

}  // namespace common
