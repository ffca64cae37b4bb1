// The screens outside the mini-game that its screens lead to: the title menu and the mini-game's
// high-score table.
#pragma once

#include "engine/Node.h"
#include "engine/SceneManager.h"

#if __has_include("frontend/MainMenu.h")
#include "frontend/MainMenu.h"
#endif
#if __has_include("campaign/EGHighScores.h")
#include "campaign/EGHighScores.h"
#endif

namespace minigame {

inline eng::Ref<eng::Scene> titleMenuScene() {
#if __has_include("frontend/MainMenu.h")
    return MainMenu::scene();
#else
    return eng::Scene::create();
#endif
}

inline eng::Ref<eng::Scene> miniHighScoresScene() {
#if __has_include("campaign/EGHighScores.h")
    return EGHighScores::scene();
#else
    return eng::Scene::create();
#endif
}

// Replaces the running scene; the change happens at the start of the next frame.
inline void replaceWith(const eng::Ref<eng::Scene>& scene) {
    eng::SceneManager::get().replaceScene(scene.get());
}

}  // namespace minigame
