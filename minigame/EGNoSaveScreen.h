// Tells the player that there is no mini-game run to continue.
#pragma once

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

// A layer that also takes screen input, so that the notice's menu callback and the Back key end in
// the same goBack; it keeps no state of its own.
class EGNoSaveScreen : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "EGNoSaveScreen";
    static eng::Ref<EGNoSaveScreen> create() { return createScreen<EGNoSaveScreen>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<EGNoSaveScreen>(); }
    ~EGNoSaveScreen() override = default;

    bool init() override;
    bool onBack() override;

    virtual void goBack(eng::MenuItem* sender);
};
