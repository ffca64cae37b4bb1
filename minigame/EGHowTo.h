// The mini-game's instructions; its Start button opens the play field.
#pragma once

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

class EGHowTo : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "EGHowTo";
    static eng::Ref<EGHowTo> create() { return createScreen<EGHowTo>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<EGHowTo>(); }
    ~EGHowTo() override = default;

    bool init() override;
    bool onBack() override;
    void onExit() override;

    virtual void start(eng::MenuItem* sender);

    // Start has been taken; later taps are ignored.
    bool isLeaving = false;
};
