// The way from one screen to another. A screen asks for the next one by its id; only the router
// (app/Router.cpp) knows every screen class, so no screen depends on the screens it leads to.
//
// Each request builds the new scene at once (its initialiser runs inside the call, as the
// screen's own factory would) and hands it to the scene manager, which changes scenes at the
// start of the next frame.
#pragma once

#include "engine/Scene.h"

namespace nav {

// Every screen one screen can lead to.
enum class ScreenId {
    SplashScreen,
    MainMenu,
    About,
    Credits,
    HowToPlay,
    Privacy,
    MoreApps,
    DifficultySelect,
    EraseSaveScreen,
    NoSaveScreen,
    ResultsScreen,
    GameOver,
    HighScores,
    EGHighScores,
    GameplayScene,
    EGMainMenu,
    EGHowTo,
    EGEraseSaveScreen,
    EGNoSaveScreen,
    EGGameplayScene,
    EGResultsScene,
    EGGameOver,
};

// How many screens there are: the ids run from 0 to kScreenCount - 1.
inline constexpr int kScreenCount = static_cast<int>(ScreenId::EGGameOver) + 1;

// The class name the screen of that id carries on the stage ("Credits"), or nullptr.
const char* screenClassOf(ScreenId id);

// A new scene holding a new screen of that id.
eng::Ref<eng::Scene> makeScene(ScreenId id);

// Replaces the running scene with a new one of that screen.
void replace(ScreenId id);

// Puts a new scene of that screen over the running one; pop() returns to it.
void push(ScreenId id);

// Leaves the running scene for the one below it.
void pop();

// The running scene when it holds a screen of that id, else nothing (also while the change to
// such a scene is still pending). Lets a caller find a screen on the stage instead of keeping a
// pointer to it.
eng::Scene* runningScene(ScreenId id);

}  // namespace nav
