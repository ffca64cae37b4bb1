#include "common/Screen.h"

#include "engine/SceneManager.h"

namespace {

// The screen layer of the running scene: its first child with a screen class.
ScreenInput* screenOnStage() {
    eng::Scene* scene = eng::SceneManager::get().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (child->screenClass()) return dynamic_cast<ScreenInput*>(child.get());
    return nullptr;
}

}  // namespace

bool screenBack() {
    ScreenInput* screen = screenOnStage();
    if (!screen) return false;
    // The screen on stage is leaving (a button or its own timer asked for the next one): a
    // second change would stack on the first.
    if (eng::SceneManager::get().hasPendingSceneChange()) return true;
    return screen->onBack();
}

bool screenPauseKey() {
    ScreenInput* screen = screenOnStage();
    if (!screen || eng::SceneManager::get().hasPendingSceneChange()) return false;
    return screen->onPauseKey();
}
