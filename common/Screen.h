// The screen pattern every screen class follows.
//
//   class MainMenu : public eng::Layer, public ScreenInput {
//   public:
//       static constexpr const char* kScreenClass = "MainMenu";
//       static eng::Ref<MainMenu> create() { return createScreen<MainMenu>(); }
//       static eng::Ref<eng::Scene> scene() { return createScreenScene<MainMenu>(); }
//       bool init() override;  // calls eng::Layer::init() first; false if that fails
//       bool onBack() override;
//   };
//
// Members are value-initialised (every field starts at zero, false or null) before init runs.
//
// The player's Back (Android's Back button or gesture, Escape in the window and on the page)
// reaches the screen on stage through screenBack(); every screen that goes on stage says what it
// does there (docs/runner.md has the table). The pause key (Space and P in the window) reaches it
// through screenPauseKey().
#pragma once

#include <type_traits>

#include "engine/Scene.h"

class ScreenInput {
  public:
    // Does what this screen's own way back does (its "Back" item, its "NO", its pause button in a
    // level) and returns true; false when the game has no use for a Back here (the title menu),
    // so the host does its own (Android leaves the app).
    virtual bool onBack() = 0;
    // A level pauses or resumes and returns true; every other screen returns false.
    virtual bool onPauseKey() { return false; }
    // The unpaused seconds after which this screen's own timers move the game on to the next
    // screen (the splash, the results, the game overs); 0 for a screen that waits for the player.
    virtual double movesOnAfter() const { return 0; }

  protected:
    ~ScreenInput() = default;
};

// The player's Back on the screen on stage: what onBack() returned. A Back while a scene change
// is pending goes to the screen that is leaving, which must not start a second change: it does
// nothing and counts as used. Before the first frame, or on a scene without a screen, it is not
// used.
bool screenBack();
// The pause key on the screen on stage: what onPauseKey() returned; nothing while a scene change
// is pending (and false then).
bool screenPauseKey();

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
    static_assert(std::is_base_of_v<ScreenInput, T>,
                  "a screen that goes on stage says what the player's Back does there");
    eng::Ref<eng::Scene> scene = eng::Scene::create();
    eng::Ref<T> screen = createScreen<T>();
    if (screen) scene->addChild(screen.get(), 0);
    return scene;
}
