// The screen pattern every screen class follows.
//
//   class MainMenu : public eng::Layer {
//   public:
//       static constexpr const char* kScreenClass = "MainMenu";
//       static eng::Ref<MainMenu> create() { return createScreen<MainMenu>(); }
//       static eng::Ref<eng::Scene> scene() { return createScreenScene<MainMenu>(); }
//       bool init() override;  // calls eng::Layer::init() first; false if that fails
//   };
//
// Members are value-initialised (every field starts at zero, false or null) before init runs.
#pragma once

#include "engine/Node.h"

// Constructs a T, runs its initialiser and returns it; nothing when the initialiser fails (the
// object is destroyed).
template <class T>
eng::Ref<T> createScreen() {
    eng::Ref<T> screen(new T());
    screen->setScreenClass(T::kScreenClass);
    if (!screen->init()) return nullptr;
    return screen;
}

// A new scene holding a new T at z-order 0. If T cannot be created the scene is returned empty.
template <class T>
eng::Ref<eng::Scene> createScreenScene() {
    eng::Ref<eng::Scene> scene = eng::Scene::create();
    eng::Ref<T> screen = createScreen<T>();
    if (screen) scene->addChild(screen.get(), 0);
    return scene;
}
