// Says that there is no saved run to continue.
#pragma once

#include "common/QuestionBoard.h"
#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

// A layer that shows one fixed message and waits for the player: init builds the board, and both
// ways back lead through goBack. If init fails, create() returns nothing and scene() an empty
// scene.
class NoSaveScreen : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "NoSaveScreen";
    static eng::Ref<NoSaveScreen> create() { return createScreen<NoSaveScreen>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<NoSaveScreen>(); }
    ~NoSaveScreen() override = default;

    bool init() override;
    bool onBack() override;

    virtual void goBack(eng::MenuItem* sender);

    static constexpr const char* kMessage = common::kNoSaveMessage;
};
