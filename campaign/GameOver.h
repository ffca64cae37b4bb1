// The game-over picture: three seconds, then the saved run is cleared and the high-score table
// enters the run's score.
#pragma once

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

class GameOver : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "GameOver";
    // The game over shows this long before the high scores.
    static constexpr float kHighScoresDelay = 3.0f;
    static eng::Ref<GameOver> create() { return createScreen<GameOver>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<GameOver>(); }
    ~GameOver() override = default;

    void onExit() override;
    bool init() override;
    bool onBack() override;
    double movesOnAfter() const override;
    // Leads to the high-score table, not the title menu.
    virtual void goToMainMenu(float dt);

    unsigned gameOverSoundId = 0;
};
