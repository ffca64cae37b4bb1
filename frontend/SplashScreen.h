// The first screen: the studio logo for one second, then the sound preload and the hand-over to
// the title menu.
#pragma once

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

class SplashScreen : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "SplashScreen";
    // The logo shows this long before the title menu.
    static constexpr float kMainMenuDelay = 1.0f;
    static eng::Ref<SplashScreen> create() { return createScreen<SplashScreen>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<SplashScreen>(); }
    ~SplashScreen() override = default;

    bool init() override;
    bool onBack() override;
    double movesOnAfter() const override;
    // Scheduled once a second; the scene replacement takes the splash off the stage before the
    // second tick, so it runs once.
    virtual void goToMainMenu(float dt);
    virtual void preloadSounds();

    // Every sound effect of both games, in the order they are loaded.
    static constexpr int kPreloadCount = 28;
    static const char* const kPreloadedEffects[kPreloadCount];
};
