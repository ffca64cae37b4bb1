/*
 * Ties the name and declaring header of each listed global to the address of the variable itself.
 * The table holds pointers, not copies, so a write through an entry changes the value the game is
 * using and a read sees its current one. The reset walks the same array that the accessor hands
 * out, so a new row reaches both.
 */
#include "app/GlobalsTable.h"

#include <variant>

#include "bridge/BrowserLauncher.h"
#include "campaign/GameGlobals.h"
#include "common/SharedFlags.h"
#include "frontend/MainMenu.h"
#include "minigame/EGGlobals.h"

namespace app {
namespace {

constexpr const char* kCampaign = "campaign/GameGlobals.h";
constexpr const char* kMiniGame = "minigame/EGGlobals.h";
constexpr const char* kShared = "common/SharedFlags.h";
constexpr const char* kBridge = "bridge/BrowserLauncher.h";
constexpr const char* kFrontEnd = "frontend/MainMenu.h";

// The type of the address picks the variant's alternative, so a global that is no int, unsigned,
// float or bool does not compile here.
const GameGlobal kGlobals[] = {
    {"score", kCampaign, &score},
    {"goalScore", kCampaign, &goalScore},
    {"goalIncrease", kCampaign, &goalIncrease},
    {"currentLevel", kCampaign, &currentLevel},
    {"newLevel", kCampaign, &newLevel},
    {"timeLeft", kCampaign, &timeLeft},
    {"gameTimer", kCampaign, &gameTimer},
    {"spawnRate", kCampaign, &spawnRate},
    {"patience", kCampaign, &patience},
    {"movementSpeed", kCampaign, &movementSpeed},
    {"multiplier", kCampaign, &multiplier},
    {"isHard", kCampaign, &isHard},
    {"bottles", kCampaign, &bottles},
    {"containers", kCampaign, &containers},
    {"eggLevel", kMiniGame, &eggLevel},
    {"eggPoints", kMiniGame, &eggPoints},
    {"eggCombo", kMiniGame, &eggCombo},
    {"eggLives", kMiniGame, &eggLives},
    {"eggSpawnSpeed", kMiniGame, &eggSpawnSpeed},
    {"maxEggs", kMiniGame, &maxEggs},
    {"eggGoal", kMiniGame, &eggGoal},
    {"eggGoalIncrease", kMiniGame, &eggGoalIncrease},
    {"comingFromGameOver", kShared, &comingFromGameOver},
    {"isPaused", kShared, &isPaused},
    {"preloaded", kShared, &preloaded},
    {"adNumber", kBridge, &adNumber},
    {"greystripeInitialized", kBridge, &greystripeInitialized},
    {"lvl", kCampaign, &lvl},
    {"isTapped", kCampaign, &isTapped},
    {"titleTuneLeftPlaying", kFrontEnd, &titleTuneLeftPlaying},
};

}  // namespace

std::span<const GameGlobal> gameGlobals() {
    return kGlobals;
}

void setGlobalsToStartValues() {
    // The lambda is instantiated for each pointer type, so the empty braces mean 0, 0.0f or false
    // as the entry needs: a float at 2.5 goes back to 0.0f.
    for (const GameGlobal& global : kGlobals)
        std::visit([](auto* value) { *value = {}; }, global.value);
}

}  // namespace app
