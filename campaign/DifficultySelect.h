// The difficulty chooser: a new normal or hard run, or the saved run continued.
#pragma once

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

// Offers three choices and a way back. init reads the saved level, and the start handlers go by
// it: above 1 they open the erase question, otherwise they start the run at once.
class DifficultySelect : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "DifficultySelect";
    static eng::Ref<DifficultySelect> create() { return createScreen<DifficultySelect>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<DifficultySelect>(); }
    ~DifficultySelect() override = default;

    void onExit() override;
    bool init() override;
    // Returns true even when isTapped keeps the chooser from leaving.
    bool onBack() override;

    void startNormalGame(eng::MenuItem* sender);
    void startHardGame(eng::MenuItem* sender);
    void continueGame(eng::MenuItem* sender);
    void goBackToMainMenu(eng::MenuItem* sender);
};
