// The read-outs of a main-game level along the top of the shop (goal, score, multiplier, level,
// clock), the pause button with its overlay ("RESUME", "SAVE & QUIT") and the short-lived
// multiplier badge over the place that was just served. It holds no game state: it shows the
// main-game globals when it is built and whenever the shop asks it to refresh one read-out.
#pragma once

#include <functional>

#include "common/PauseBoard.h"
#include "common/Screen.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

class HUDLayer : public eng::Layer {
  public:
    static constexpr const char* kScreenClass = "HUDLayer";
    // The shop's factory; the HUD never runs as a scene of its own.
    static eng::Ref<HUDLayer> create() { return createScreen<HUDLayer>(); }

    static constexpr int kBadgeTag = 20;
    static constexpr int kPauseOverlayTag = common::kPauseOverlayTag;

    ~HUDLayer() override = default;
    void onEnter() override;
    void onExit() override;
    bool init() override;

    virtual void updateScore();
    virtual void updateMultiplier();
    virtual void updateTimer();
    // Shows the factor the last serve earned over customer place 1, 2 or 3.
    virtual void showMultiplier(int place);
    virtual void pause(eng::MenuItem* sender);
    virtual void resumeGame(eng::MenuItem* sender);
    virtual void toMenu(eng::MenuItem* sender);
    // The player's Back and pause key: the pause board opens, or closes when it is open.
    void togglePause();
    // Takes the oldest badge away at once. Each badge also removes itself one second of unpaused
    // time after it is shown, so overlapping badges each get their full second.
    virtual void removeMultiplier(float dt);

    // Called when the pause button has paused the level, before the overlay shows.
    std::function<void()> onPaused;

    eng::LabelTTF* levelLabel = nullptr;
    eng::LabelTTF* scoreLabel = nullptr;
    eng::LabelTTF* goalLabel = nullptr;
    eng::LabelTTF* multiplierLabel = nullptr;
    eng::LabelTTF* timerLabel = nullptr;
    char scoreText[15] = {};
    char multiplierText[3] = {};
    char timerText[6] = {};

  private:
    eng::LabelTTF* addReadout(const char* text, float x);
};
