// The privacy policy: seven pages of text turned with two arrows, pushed over the about menu.
#pragma once

#include <array>
#include <string>

#include "common/Screen.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

// Loads every page into pageTexts during init, so turning a page only changes the string of one
// label. currentPage counts from 1 while the array counts from 0: page 3 is pageTexts[2]. Each
// arrow's handler stops at its own end of the range and hides the arrow that has nowhere left to
// go.
class Privacy : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "Privacy";
    static eng::Ref<Privacy> create() { return createScreen<Privacy>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<Privacy>(); }
    ~Privacy() override = default;

    static constexpr int kPageCount = 7;

    bool init() override;
    bool onBack() override;
    void onExit() override;

    virtual void goBackToAbout(eng::MenuItem* sender);
    virtual void nextPage(eng::MenuItem* sender);
    virtual void previousPage(eng::MenuItem* sender);

    int currentPage = 0;  // 1 to 7
    // These pointers are set in init and own nothing: the layer's child list keeps the nodes
    // alive.
    eng::Menu* nextMenu = nullptr;
    eng::Menu* previousMenu = nullptr;
    eng::LabelTTF* headingLabel = nullptr;
    eng::LabelTTF* pageLabel = nullptr;
    std::array<std::string, kPageCount> pageTexts;

  private:
    void showCurrentPage();
};
