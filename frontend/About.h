// The about menu: high scores, the instructions and the privacy policy, and back to the title.
#pragma once

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

class About : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "About";
    static eng::Ref<About> create() { return createScreen<About>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<About>(); }
    ~About() override = default;

    bool init() override;
    bool onBack() override;
    void onExit() override;

    virtual void goToHighScore(eng::MenuItem* sender);
    virtual void goToHowToPlay(eng::MenuItem* sender);
    virtual void goToPrivacy(eng::MenuItem* sender);
    virtual void backToMainMenu(eng::MenuItem* sender);
};
