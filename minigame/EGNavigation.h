// The screens outside the mini-game that its screens lead to: the title menu and the mini-game's
// high-score table.
#pragma once

#include "campaign/EGHighScores.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "frontend/MainMenu.h"

namespace minigame {

inline eng::Ref<eng::Scene> titleMenuScene() {
    return MainMenu::scene();
}

inline eng::Ref<eng::Scene> miniHighScoresScene() {
    return EGHighScores::scene();
}

// Replaces the running scene; the change happens at the start of the next frame.
inline void replaceWith(const eng::Ref<eng::Scene>& scene) {
    eng::SceneManager::get().replaceScene(scene.get());
}

}  // namespace minigame
