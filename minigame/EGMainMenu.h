// The mini-game's own menu: start a new run, continue the saved one, the high-score table, back to
// the title menu.
#pragma once

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

class EGMainMenu : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "EGMainMenu";
    static eng::Ref<EGMainMenu> create() { return createScreen<EGMainMenu>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<EGMainMenu>(); }
    ~EGMainMenu() override = default;

    bool init() override;
    bool onBack() override;
    void onExit() override;

    virtual void startGame(eng::MenuItem* sender);
    virtual void continueMini(eng::MenuItem* sender);
    virtual void goToMiniHighScores(eng::MenuItem* sender);
    virtual void goBackToMM(eng::MenuItem* sender);

    // A command that leaves for play has been taken; later taps on it are ignored.
    bool isLeaving = false;
    // "egLevelSave" as read when the menu was built.
    int savedLevel = 0;
};
