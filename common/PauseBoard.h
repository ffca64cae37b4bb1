// The pause board both games' HUDs open over a level: a translucent black overlay, found again by
// its tag, with a menu of two items, one that resumes and one that quits to the title menu.
// Opening it pauses the scene manager, which freezes every timer and action of the level; the
// music plays on.
#pragma once

#include "engine/Geometry.h"
#include "engine/Menu.h"
#include "engine/Node.h"

namespace common {

inline constexpr int kPauseOverlayTag = 23;

// How one game's board looks. An item shows its text in the default menu font, or its picture
// when it has no text.
struct PauseBoardLook {
    struct Item {
        const char* text = nullptr;
        const char* image = nullptr;
    };
    const char* picture = nullptr;  // a picture behind the items, or none
    eng::Point pictureAt;
    Item resume, quit;  // the menu shows them in this order, top to bottom
    eng::Point menuAt;
    float padding = 0;
};

// Pauses the game and adds the board to `hud` at z 10. Does nothing and returns false when the
// game is already paused (so there is never a second board) or when the scene manager takes no
// pause (a level that has just ended is leaving, and the next screen must arrive running).
bool openPauseBoard(eng::Node* hud, const PauseBoardLook& look, eng::MenuCallback resume,
                    eng::MenuCallback quit);

// Takes the board away and resumes the game; nothing when the game is not paused.
void closePauseBoard(eng::Node* hud);

// Leaves the level for the title menu: the game runs again so that the menu does, the textures
// are purged and the music stops. The level in progress is dropped and nothing is saved.
void quitToMainMenu();

}  // namespace common
