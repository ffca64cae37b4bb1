// Asks before a new mini-game run drops the saved one.
#pragma once

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

// Puts up a question before a new run: agreeing forgets the saved level, sets fresh run values and
// opens the how-to screen, while declining or pressing Back returns to the mini-game's menu with
// the save untouched.
class EGEraseSaveScreen : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "EGEraseSaveScreen";
    static eng::Ref<EGEraseSaveScreen> create() { return createScreen<EGEraseSaveScreen>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<EGEraseSaveScreen>(); }
    ~EGEraseSaveScreen() override = default;

    bool init() override;
    bool onBack() override;

    virtual void goBack(eng::MenuItem* sender);
    virtual void startGame(eng::MenuItem* sender);
};
