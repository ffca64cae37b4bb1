// Ends a mini-game run: the game-over picture, then after 3 s the saved run is dropped and the
// high-score table enters the run's score.
#pragma once

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

class EGGameOver : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "EGGameOver";
    static eng::Ref<EGGameOver> create() { return createScreen<EGGameOver>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<EGGameOver>(); }
    ~EGGameOver() override = default;

    bool init() override;
    bool onBack() override;
    double movesOnAfter() const override;
    void onExit() override;

    virtual void goToHS(float dt);

    unsigned gameOverSoundId = 0;
};
