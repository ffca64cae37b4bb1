// Asks before a new game overwrites the saved run.
#pragma once

#include "common/QuestionBoard.h"
#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

// Stands between the chooser and a new run: startGame overwrites the saved run and starts the
// engine, while goBack and onBack return to the chooser and write nothing.
class EraseSaveScreen : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "EraseSaveScreen";
    static eng::Ref<EraseSaveScreen> create() { return createScreen<EraseSaveScreen>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<EraseSaveScreen>(); }
    ~EraseSaveScreen() override = default;

    bool init() override;
    bool onBack() override;

    virtual void goBack(eng::MenuItem* sender);
    // Takes the difficulty from isHard, which the chooser sets before opening this screen.
    virtual void startGame(eng::MenuItem* sender);

    static constexpr const char* kQuestion = common::kOverwriteQuestion;
};
