// The mini-game's level-up screen: a banner, then the next level's values and the saved run after
// 2 s, then the next level after 7 s.
#pragma once

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

class EGResultsScene : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "EGResultsScene";
    static eng::Ref<EGResultsScene> create() { return createScreen<EGResultsScene>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<EGResultsScene>(); }
    ~EGResultsScene() override = default;

    bool init() override;
    bool onBack() override;
    double movesOnAfter() const override;
    void onExit() override;

    virtual void updateValues(float dt);
    virtual void nextEggLevel(float dt);
    // One step of the interstitial rotation shared with the coffee shop's results.
    void showInterstitial();

    unsigned levelUpSoundId = 0;
};
