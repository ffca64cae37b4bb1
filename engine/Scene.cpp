/*
 * The constructor fixes size and anchor before create() runs init().
 */
#include "engine/Scene.h"

namespace eng {

Ref<Scene> Scene::create() {
    Ref<Scene> scene = makeRef<Scene>();
    // On failure the local Ref deletes the scene.
    if (!scene->init()) return nullptr;
    return scene;
}

Scene::Scene() {
    contentSize_ = kDesignSize;
    anchor_ = {0.5f, 0.5f};
    ignoreAnchor_ = true;
}

}  // namespace eng
