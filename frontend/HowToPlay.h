// The instructions: three pictures turned with two arrows, pushed over the about menu.
#pragma once

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

// A pager whose state is currentPage plus the visibility of the child nodes it points to, set up
// in init and then changed by nextPage and previousPage.
class HowToPlay : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "HowToPlay";
    static eng::Ref<HowToPlay> create() { return createScreen<HowToPlay>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<HowToPlay>(); }
    ~HowToPlay() override = default;

    // Raising this takes more than the number: the page methods name each page in their own
    // branch.
    static constexpr int kPageCount = 3;

    bool init() override;
    bool onBack() override;
    void onExit() override;

    virtual void nextPage(eng::MenuItem* sender);
    virtual void previousPage(eng::MenuItem* sender);
    virtual void goBackToAbout(eng::MenuItem* sender);

    int currentPage = 0;  // 1 to 3
    // These five are children of the layer, not owned here, and null until init has run.
    eng::Sprite* orderPage = nullptr;
    eng::Sprite* servePage = nullptr;
    eng::Sprite* trashPage = nullptr;
    eng::Menu* previousMenu = nullptr;
    eng::Menu* nextMenu = nullptr;
};
