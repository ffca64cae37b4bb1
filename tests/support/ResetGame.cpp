/*
 * Clears each global through its typed pointer, then has the game controller set itself up again.
 */
#include "tests/support/ResetGame.h"

#include <variant>

#include "app/GlobalsTable.h"
#include "campaign/GameEngine.h"

void resetGameForTests() {
    for (const app::GameGlobal& global : app::gameGlobals())
        std::visit([](auto* value) { *value = {}; }, global.value);
    GameEngine::sharedEngine()->setupEngine();
}
